// Keyless forecast answers: any body decodes without a fault, into at most 40 steps on
// rising three-hour marks after the given moment.
#include "log_check.h"
#include "weather/open_meteo_decoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    constexpr std::int64_t now = 1766404800;
    const auto steps = sky::weather::open_meteo_forecast_decode(body, now);
    if (steps.size() > sky::weather::kOpenMeteoForecastSteps) std::abort();
    std::int64_t last = now;
    for (const auto& s : steps) {
        if (!s.time || !s.time_local || *s.time <= last || *s.time % (3 * 3600) != 0) std::abort();
        if (s.ok() && (!s.temp || !s.pressure || !s.humidity)) std::abort();
        last = *s.time;
    }
    return 0;
}
