#pragma once
// What the weather service's answer to a key check says about the key, in plain words.

#include "platform/http_client.h"

#include <string_view>

namespace sky::weather {

enum class KeyVerdict { accepted, refused, allowance, unreachable, no_weather };

// The verdict of the service's answer to the check's weather request.
KeyVerdict key_verdict(const HttpResponse& r, std::string_view icon_base_url);
// What the settings row says for it, in plain words.
const char* key_verdict_text(KeyVerdict v);
// Whether the key is kept (stored and used): all but a refusal.
inline bool key_kept(KeyVerdict v) { return v != KeyVerdict::refused; }

inline constexpr const char* kKeyChecking = "Checking the key\u2026";
inline constexpr const char* kKeyAcceptedNotSaved =
    "Key accepted, but it could not be saved in services.ini: it is used until Skyease ends.";
inline constexpr const char* kKeyNotSaved =
    "The key could not be saved in services.ini: it is used until Skyease ends, and tried with the next request.";
// GeoNames id of London, asked about when there is no home place.
inline constexpr const char* kKeyCheckGeoid = "2643743";

} // namespace sky::weather
