#pragma once
// The outside services' addresses and keys, read from services.ini in the config
// directory ([services] section). Never built into the code; a missing file or key
// leaves the setting empty and the app still runs.

#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The city catalogue built into the app answers the city requests sent under this
// address; an empty or missing city_base_url means it too.
inline constexpr std::string_view kBuiltinCityBaseUrl = "builtin://cities";

struct ServiceConfig {
    std::string weather_base_url;
    std::string city_base_url; // after load(): never empty
    std::string weather_icon_base_url;
    std::string weather_key; // secret: never logged or shown
    std::string geoip_base_url;
    std::string geoip_key;   // secret: never logged or shown

    static ServiceConfig load(const std::string& config_dir);
    // The secrets above, for masking wherever text from outside is logged or shown.
    std::vector<std::string> keys() const { return {weather_key, geoip_key}; }
};

} // namespace sky
