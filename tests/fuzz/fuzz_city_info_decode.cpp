// City-info answers: any body decodes without a fault.
#include "log_check.h"
#include "weather/weather_decoders.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto info = sky::weather::geoid_info_decode(body);
    (void)info;
    return 0;
}
