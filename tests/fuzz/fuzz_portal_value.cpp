// The settings portal's answers: any nest of variants around any value (each byte picks a
// wrapping or a value's type, the rest of the input is the value) is read without a fault
// into no setting or a setting of the asked type; a text size is always one of the three.
#include "fuzz_files.h"
#include "platform/desktop_settings.h"
#include "platform/portal_settings.h"

#include <QDBusVariant>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using sky::fuzz::check;

QVariant value_of(std::uint8_t kind, const std::uint8_t* data, std::size_t size)
{
    double d = 0;
    std::uint32_t u = 0;
    if (size >= sizeof d) std::memcpy(&d, data, sizeof d);
    if (size >= sizeof u) std::memcpy(&u, data, sizeof u);
    switch (kind % 6) {
    case 0:
        return size > 0 && (data[0] & 1);
    case 1:
        return u;
    case 2:
        return d;
    case 3:
        return static_cast<int>(u);
    case 4:
        return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    default:
        return QVariant();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qInstallMessageHandler(sky::fuzz::quiet);
    std::size_t wraps = 0;
    while (wraps < size && wraps < 8 && (data[wraps] & 0x80))
        ++wraps;
    const std::uint8_t kind = wraps < size ? data[wraps] : 0;
    const std::size_t rest = wraps < size ? wraps + 1 : size;
    QVariant v = value_of(kind, data + rest, size - rest);
    for (std::size_t i = 0; i < wraps; ++i)
        v = QVariant::fromValue(QDBusVariant(v));

    sky::portal_bool(v);
    sky::portal_uint(v);
    if (const std::optional<double> f = sky::portal_double(v)) {
        const std::optional<double> step = sky::text_scale_step(*f);
        check(!step || *step == 1.0 || *step == 1.25 || *step == 1.5, "a text size outside the three");
    }
    return 0;
}
