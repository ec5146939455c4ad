// Forecast answers: any body decodes without a fault, into at most one step per element.
#include "log_check.h"
#include "weather/weather_decoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto steps = sky::weather::weather_forecast_decode(body, "http://icons.test");
    if (steps.size() > size) std::abort(); // each step takes at least one byte of the body
    for (const auto& s : steps)
        if (s.time_local && !s.time) std::abort();
    return 0;
}
