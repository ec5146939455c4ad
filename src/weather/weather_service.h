#pragma once
// The request layer of the weather and city services: each operation builds the address,
// hands it to the HTTP client and returns the request id at once.
//
// Addresses carry the weather key, so they are never logged or shown.

#include "platform/caching_http_client.h"
#include "platform/http_client.h"
#include "platform/service_config.h"
#include "weather/weather_provider.h"
#include "weather/weather_records.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::weather {

// Whether a request may be answered from a recent answer (and waits out a back-off), or
// goes to the service now because the user asked for it.
enum class Fetch { reuse, fresh };

// The service a request went to: the keyed weather service, the city service, the
// keyless weather service, or the keyless air-quality service.
enum class Service { weather, city, keyless_weather, air_quality };

// How long the HTTP layer reuses good answers: the weather service updates a place's
// current weather about every 10 minutes, and a city's name and link do not change in a
// day, so the city answers are kept across starts as well (their addresses hold no key).
// The weather rules come first: with one base for both services, weather addresses
// still follow them. A setting left empty gives no rule.
std::vector<HttpReuseRule> answer_reuse_rules(const ServiceConfig& config);
inline constexpr int kWeatherKeepSeconds = 10 * 60;
inline constexpr int kCityKeepSeconds = 24 * 60 * 60;

class WeatherService {
public:
    // Both are referenced, not copied; they must outlive the service.
    WeatherService(HttpClient& http, const ServiceConfig& config);
    WeatherService(HttpClient& http, const ServiceConfig&& config) = delete;

    // From now on every weather request ends in "&appid=" + key.
    void weather_init(std::string_view key);

    // City search by name; the name is sent percent-encoded.
    int geoid_searchbyname(std::string_view name, Fetch f = Fetch::reuse);
    int geoid_searchbyname_limit(std::string_view name, int limit, Fetch f = Fetch::reuse);
    // The city's own link from a search answer, sent unchanged. A link that does not lie
    // under city_base_url is not followed: nothing is sent, one debug line says so (links
    // carry no key) and the id is -1.
    int geoid_info(std::string_view url, Fetch f = Fetch::reuse);
    // Current weather and five-day forecast by geoid, from the service in use at this
    // moment (weather_provider.h). The keyed service is asked by id (sent percent-encoded),
    // with the key; the keyless one by the place's coordinates from the built-in catalogue,
    // without any key. -1, nothing sent: no key for the keyed service, no address for the
    // keyless one, or a place the catalogue lacks (no_weather_for() then holds).
    int weather_bygeoid(std::string_view geoid, Fetch f = Fetch::reuse);
    int weather_forecast_bygeoid(std::string_view geoid, Fetch f = Fetch::reuse);
    // Whether the service in use has no weather for this place at all: the keyless one
    // for a city id the catalogue lacks.
    bool no_weather_for(std::string_view geoid) const;

    // An answer to one of this layer's weather requests, decoded as the service it went
    // to answers (an id it did not send: as the keyed service's). now_unix places the
    // keyless forecast's three-hour steps.
    weather_report current_decoded(const HttpResponse& r) const;
    forecast_report forecast_decoded(const HttpResponse& r, std::int64_t now_unix) const;
    // Pollen and air quality by the place's coordinates (air_quality_request.h), keyless;
    // -1, nothing sent, without an address or for a place the catalogue lacks.
    int air_quality_bygeoid(std::string_view geoid);

    const ServiceConfig& config() const { return config_; }
    // Runs with the id of every request sent from now on: its owner has the answer routed
    // to itself.
    void on_sent(std::function<void(int id)> sent) { on_sent_ = std::move(sent); }

    // The service of a request this layer sent, once, when its answer comes; nullopt for
    // ids it did not send.
    std::optional<Service> answered(int id);

private:
    std::string weather_url(std::string_view path, std::string_view geoid) const;
    std::string keyless_url(std::string_view geoid, std::string_view what) const;
    int send_weather(std::string_view keyed_path, std::string_view keyless_what, std::string_view geoid, Fetch f);
    int send(const std::string& url, Fetch f, Service to);
    static constexpr std::size_t kMaxOutstanding = 1024; // every request ends, at worst timed out

    std::map<int, Service> outstanding_;
    // Which service each weather request went to, for decoding its answer (several
    // widgets may decode one answer, so this outlives answered()); the newest kept.
    std::map<int, WeatherProvider> sent_to_;

    HttpClient& http_;
    const ServiceConfig& config_;
    std::string weather_add_; // empty until weather_init; holds the key
    std::function<void(int)> on_sent_;
};

} // namespace sky::weather
