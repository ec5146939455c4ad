#pragma once
// The request layer of the weather and city services: each operation builds the address,
// hands it to the HTTP client and returns the request id at once.
//
// Addresses carry the weather key, so they are never logged or shown.

#include "platform/http_client.h"
#include "platform/service_config.h"

#include <string>
#include <string_view>

namespace sky::weather {

class WeatherService {
public:
    // Both are referenced, not copied; they must outlive the service.
    WeatherService(HttpClient& http, const ServiceConfig& config);
    WeatherService(HttpClient& http, const ServiceConfig&& config) = delete;

    // From now on every weather request ends in "&appid=" + key.
    void weather_init(std::string_view key);

    // City search by name; the name is sent percent-encoded.
    int geoid_searchbyname(std::string_view name);
    int geoid_searchbyname_limit(std::string_view name, int limit);
    // The city's own link from a search answer, sent unchanged. A link that does not lie
    // under city_base_url is not followed: nothing is sent and the id is -1.
    int geoid_info(std::string_view url);
    // Current weather and five-day forecast by geoid (sent percent-encoded).
    int weather_bygeoid(std::string_view geoid);
    int weather_forecast_bygeoid(std::string_view geoid);

    const ServiceConfig& config() const { return config_; }

private:
    std::string weather_url(std::string_view path, std::string_view geoid) const;

    HttpClient& http_;
    const ServiceConfig& config_;
    std::string weather_add_; // empty until weather_init; holds the key
};

} // namespace sky::weather
