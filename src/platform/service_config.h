#pragma once
// The outside services' addresses and keys, read from services.ini in the config
// directory ([services] section). Never built into the code; a missing file or key
// leaves the setting empty and the app still runs. An installed app also has a file of
// default addresses beside its binary (share/skyease/services.ini); the user's own file
// overrides it key by key.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The city catalogue built into the app answers the city requests sent under this
// address; an empty or missing city_base_url means it too.
inline constexpr std::string_view kBuiltinCityBaseUrl = "builtin://cities";

// Longest weather key taken; the service's own keys are 32 characters.
inline constexpr std::size_t kWeatherKeyMaxLength = 128;

struct ServiceConfig {
    std::string weather_base_url;
    std::string city_base_url; // after load(): never empty
    std::string weather_icon_base_url;
    std::string weather_key; // secret: never logged or shown
    // Which weather service answers: "auto" (the keyed one while a key is set, else the
    // keyless one), "openweathermap" or "open-meteo"; anything else counts as "auto".
    std::string weather_provider = "auto";
    std::string open_meteo_base_url; // scheme and host of the keyless forecast API
    std::string open_meteo_air_base_url; // scheme and host of the keyless air-quality API
    std::string geoip_base_url;
    std::string geoip_key; // secret: never logged or shown

    // defaults_file: the installed defaults, read first; empty or missing: none.
    static ServiceConfig load(const std::string& config_dir, const std::string& defaults_file = {});
    // The secrets above, for masking wherever text from outside is logged or shown.
    std::vector<std::string> keys() const { return {weather_key, geoip_key}; }
};

// The installed defaults for a binary in <prefix>/bin: <prefix>/share/skyease/services.ini;
// for a binary in a build folder, the copy the build puts in <build>/share/skyease; or ""
// when there is no such file.
std::string installed_service_defaults(const std::string& binary_dir);

// A typed or pasted key as it is stored: spaces, tabs and line breaks around it dropped,
// then any printable characters (UTF-8) up to kWeatherKeyMaxLength taken.
struct CleanedKey {
    enum Verdict { ok, empty, too_long, not_printable } verdict = empty;
    std::string key; // when ok
};
CleanedKey weather_key_cleaned(std::string_view typed);

enum class KeyStoreResult { stored, unreadable, not_written };

// Stores the key in <config_dir>/services.ini by replacing the weather_key line of the
// [services] section (the last one, which is the one read) or adding one, keeping every
// other line byte for byte; the file is written whole (a temporary renamed over it) with
// permissions 0600. A file that exists but cannot be read is left alone.
KeyStoreResult store_weather_key(const std::string& config_dir, std::string_view key);

} // namespace sky
