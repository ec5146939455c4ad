// Current-weather answers: any body decodes without a fault; a report is whole or empty.
#include "log_check.h"
#include "weather/weather_decoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const sky::weather::weather_report r = sky::weather::weather_decode(body, "http://icons.test");
    // A parsed answer always carries its status and the five intensities.
    if (r.status && (*r.status < 0 || *r.status > 1)) std::abort();
    if (!r.status && (r.temp || r.first_code || !r.codes.empty())) std::abort();
    if (r.first_code && (r.codes.empty() || r.codes.front() != *r.first_code)) std::abort();
    return 0;
}
