// City-search answers: any body decodes without a fault; every match has its link.
#include "log_check.h"
#include "weather/weather_decoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto matches = sky::weather::geoid_searchbyname_decode(body);
    if (!matches) return 0;
    for (const auto& m : *matches)
        if (m.geoid.size() > m.url.size()) std::abort();
    return 0;
}
