#pragma once
// What the user is told when a service lets the app down: a refused key (401), a used-up
// allowance (429), a service that cannot be reached (no answer) or one that answers with
// a fault of its own (a 5xx: the connection is fine, the service is not). Each kind is
// said once per service, until that service answers well again; answers handed out again
// from recent ones do not count either way. The texts never hold the key.

#include "platform/http_client.h"
#include "weather/weather_service.h"

#include <array>
#include <string>

namespace sky::weather {

inline constexpr const char* kNoticeWeatherKeyRefused =
    "The weather service refused the key. Check the weather key in Settings.";
inline constexpr const char* kNoticeWeatherAllowance =
    "The weather service's allowance for this key is used up. Try again later.";
inline constexpr const char* kNoticeWeatherUnreachable =
    "The weather service cannot be reached. Check the connection or try again later.";
inline constexpr const char* kNoticeWeatherTrouble = "The weather service is having problems. Try again later.";
// The keyless service: no key to blame; a refusal of its own is news to nobody.
inline constexpr const char* kNoticeKeylessWeatherAllowance =
    "The weather service (Open-Meteo) is busy or its daily allowance is used up. Try again later.";
inline constexpr const char* kNoticeCityRefused =
    "The city service refused the request. Check city_base_url in services.ini.";
inline constexpr const char* kNoticeCityAllowance = "The city service is busy. Try again later.";
inline constexpr const char* kNoticeCityUnreachable =
    "The city service cannot be reached. Check the connection or try again later.";
inline constexpr const char* kNoticeCityTrouble = "The city service is having problems. Try again later.";

class ServiceNotices {
public:
    // The text to show for this answer from service s, or "" when there is nothing (new) to say.
    std::string note(Service s, const HttpResponse& r);
    // A fresh answer saying the service refused the request's credentials (401, 403).
    static bool refusal(const HttpResponse& r);

private:
    enum Kind { refused, allowance, unreachable, trouble, kinds };
    std::array<std::array<bool, kinds>, 3> said_{}; // by Service
};

} // namespace sky::weather
