#include "weather/air_quality_decoder.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLatin1String>
#include <cmath>

namespace sky::weather {

namespace {

// A four-day hourly answer of seven series is about 10 KB; anything past 1 MiB is no
// answer of the service's and is refused unread.
constexpr std::size_t kMaxBodyBytes = std::size_t(1) << 20;
constexpr const char* kAqi = "european_aqi";

constexpr PollenType kAll[kPollenTypes] = {PollenType::alder,   PollenType::birch, PollenType::grass,
                                           PollenType::mugwort, PollenType::olive, PollenType::ragweed};

// One value: absent for a null or a missing member, false for anything that is no value.
bool take_value(const QJsonValue& v, double max, std::optional<double>& out)
{
    if (v.isNull() || v.isUndefined()) return true;
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < 0 || d > max) return false;
    out = d;
    return true;
}

bool take_values(const QJsonObject& o, AirQualityValues& out)
{
    if (!take_value(o.value(QLatin1String(kAqi)), kMaxAqi, out.aqi)) return false;
    for (PollenType t : kAll) {
        const std::string name = pollen_series_name(t);
        if (!take_value(o.value(QLatin1String(name.c_str())), kMaxPollen, out.pollen[static_cast<std::size_t>(t)]))
            return false;
    }
    return true;
}

std::optional<std::int64_t> whole_time(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < 0 || d > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// One series: absent (all hours no data), or exactly one value an hour.
bool take_series(const QJsonObject& hourly, const char* name, double max, std::vector<AirQualityHour>& hours,
                 std::optional<double> AirQualityValues::*aqi, PollenType type)
{
    const QJsonValue v = hourly.value(QLatin1String(name));
    if (v.isUndefined() || v.isNull()) return true;
    if (!v.isArray()) return false;
    const QJsonArray a = v.toArray();
    if (static_cast<std::size_t>(a.size()) != hours.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        AirQualityValues& values = hours[static_cast<std::size_t>(i)].values;
        std::optional<double>& slot = aqi ? values.*aqi : values.pollen[static_cast<std::size_t>(type)];
        if (!take_value(a.at(i), max, slot)) return false;
    }
    return true;
}

AirQualityReport failed(const char* why)
{
    qDebug().noquote() << "air_quality_decode: failed answer:" << why;
    return {};
}

} // namespace

AirQualityReport air_quality_decode(std::string_view body)
{
    if (body.size() > kMaxBodyBytes) return failed("body too large");
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return failed("not a JSON object");
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("error")).toBool(false)) return failed("an error answer");

    AirQualityReport r;
    const QJsonValue offset = root.value(QLatin1String("utc_offset_seconds"));
    if (!offset.isUndefined()) {
        const double d = offset.toDouble(NAN);
        // Local time zones lie within -12 h and +14 h.
        if (!offset.isDouble() || std::trunc(d) != d || d < -14 * 3600 || d > 14 * 3600)
            return failed("utc_offset_seconds");
        r.utc_offset = static_cast<std::int64_t>(d);
    }

    const QJsonValue hourly_v = root.value(QLatin1String("hourly"));
    if (!hourly_v.isObject()) return failed("no hourly");
    const QJsonObject hourly = hourly_v.toObject();
    const QJsonValue times_v = hourly.value(QLatin1String("time"));
    if (!times_v.isArray()) return failed("no hourly.time");
    const QJsonArray times = times_v.toArray();
    r.hours.resize(static_cast<std::size_t>(times.size()));
    for (qsizetype i = 0; i < times.size(); ++i) {
        const auto t = whole_time(times.at(i));
        if (!t || (i > 0 && *t <= r.hours[static_cast<std::size_t>(i - 1)].time)) return failed("hourly.time");
        r.hours[static_cast<std::size_t>(i)].time = *t;
    }
    if (!take_series(hourly, kAqi, kMaxAqi, r.hours, &AirQualityValues::aqi, PollenType::alder)) return failed(kAqi);
    for (PollenType t : kAll) {
        const std::string name = pollen_series_name(t);
        if (!take_series(hourly, name.c_str(), kMaxPollen, r.hours, nullptr, t)) return failed("a pollen series");
    }

    const QJsonValue current_v = root.value(QLatin1String("current"));
    if (current_v.isObject()) {
        const QJsonObject current = current_v.toObject();
        const auto t = whole_time(current.value(QLatin1String("time")));
        if (!t) return failed("current.time");
        AirQualityHour now;
        now.time = *t;
        if (!take_values(current, now.values)) return failed("a current value");
        r.current = now;
    } else if (!current_v.isUndefined() && !current_v.isNull()) {
        return failed("current");
    }
    r.ok = true;
    return r;
}

} // namespace sky::weather
