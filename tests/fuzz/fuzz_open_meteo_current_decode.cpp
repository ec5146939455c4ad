// Keyless current-weather answers: any body decodes without a fault; a good report holds
// the three values the judgement needs, each plausible.
#include "log_check.h"
#include "weather/open_meteo_decoders.h"
#include "weather/weather_decoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto r = sky::weather::open_meteo_current_decode(body);
    if (r.ok() && (!r.temp || !r.pressure || !r.humidity)) std::abort();
    if (r.ok() && sky::weather::implausible_value(r)) std::abort();
    if (r.codes.size() > 1) std::abort(); // one weather code at most
    return 0;
}
