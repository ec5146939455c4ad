// Air-quality answers: any body decodes without a fault; a good report's hours rise, its
// values lie within their bounds, and what the screens and the diary take from it too.
#include "log_check.h"
#include "weather/air_quality_decoder.h"
#include "weather/pollen_outlook.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(const sky::weather::AirQualityValues& v)
{
    using sky::weather::kMaxAqi;
    using sky::weather::kMaxPollen;
    if (v.aqi && !(*v.aqi >= 0 && *v.aqi <= kMaxAqi)) std::abort();
    for (const auto& p : v.pollen)
        if (p && !(*p >= 0 && *p <= kMaxPollen)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sky::weather;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const AirQualityReport r = air_quality_decode(body);
    if (!r.ok) {
        if (!r.hours.empty() || r.current) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < r.hours.size(); ++i) {
        if (i > 0 && r.hours[i].time <= r.hours[i - 1].time) std::abort();
        check(r.hours[i].values);
    }
    if (r.current) check(r.current->values);
    const std::int64_t now = r.hours.empty() ? 0 : r.hours.front().time + 3600 * 13;
    check(today_maxima(r, now));
    const auto days = pollen_days(r, now);
    if (days.size() > r.hours.size()) std::abort();
    for (const PollenDay& d : days) {
        check(d.mean);
        if (d.highest.has_value() != d.highest_type.has_value()) std::abort();
    }
    (void)pollen_line(r, now).joined();
    return 0;
}
