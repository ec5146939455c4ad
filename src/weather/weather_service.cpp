#include "weather/weather_service.h"

#include "weather/air_quality_request.h"
#include "weather/open_meteo_decoders.h"
#include "weather/place_coordinates.h"
#include "weather/weather_decoders.h"
#include "weather/weather_text.h"

#include <QDebug>

#include <algorithm>

namespace sky::weather {

namespace {

// Base addresses are scheme and host; a trailing slash in the settings would double up.
std::string_view trimmed_base(std::string_view base)
{
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return base;
}

std::string search_url(std::string_view city_base, std::string_view name)
{
    std::string url(trimmed_base(city_base));
    url += "/api/cities/?search=";
    url += percent_encode(name);
    return url;
}

// The seven values every keyless request asks for, current or hourly.
constexpr std::string_view kKeylessVariables =
    "temperature_2m,relative_humidity_2m,pressure_msl,cloud_cover,wind_speed_10m,wind_direction_10m,weather_code";
constexpr std::string_view kKeylessCurrent = "&current=";
constexpr std::string_view kKeylessForecast = "&hourly=";
constexpr std::string_view kKeylessForecastDays = "&forecast_days=6"; // 40 three-hour steps from any hour

// One line, whatever the link holds.
std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text) out += static_cast<unsigned char>(c) < ' ' || c == 0x7F ? '?' : c;
    return out;
}

} // namespace

std::vector<HttpReuseRule> answer_reuse_rules(const ServiceConfig& config)
{
    std::vector<HttpReuseRule> rules;
    if (const auto weather = trimmed_base(config.weather_base_url); !weather.empty()) {
        rules.push_back({std::string(weather) + "/data/2.5/weather?", kWeatherKeepSeconds});
        rules.push_back({std::string(weather) + "/data/2.5/forecast?", kWeatherKeepSeconds});
    }
    if (const auto keyless = trimmed_base(config.open_meteo_base_url); !keyless.empty())
        rules.push_back({std::string(keyless) + "/v1/forecast?", kWeatherKeepSeconds}); // current and forecast
    if (const auto air = trimmed_base(config.open_meteo_air_base_url); !air.empty())
        rules.push_back({std::string(air) + "/v1/air-quality?", kAirQualityKeepSeconds});
    if (const auto city = trimmed_base(config.city_base_url); !city.empty())
        rules.push_back({std::string(city) + "/", kCityKeepSeconds, true}); // searches and city links; no key
    return rules;
}

WeatherService::WeatherService(HttpClient& http, const ServiceConfig& config)
    : http_(http), config_(config)
{
}

void WeatherService::weather_init(std::string_view key)
{
    weather_add_ = "&appid=" + percent_encode(key);
}

int WeatherService::send(const std::string& url, Fetch f, Service to)
{
    const int id = f == Fetch::fresh ? http_.get_fresh(url) : http_.get(url);
    if (outstanding_.size() >= kMaxOutstanding) outstanding_.erase(outstanding_.begin());
    outstanding_[id] = to;
    if (on_sent_) on_sent_(id);
    return id;
}

std::optional<Service> WeatherService::answered(int id)
{
    const auto it = outstanding_.find(id);
    if (it == outstanding_.end()) return std::nullopt;
    const Service s = it->second;
    outstanding_.erase(it);
    return s;
}

int WeatherService::geoid_searchbyname(std::string_view name, Fetch f)
{
    return send(search_url(config_.city_base_url, name), f, Service::city);
}

int WeatherService::geoid_searchbyname_limit(std::string_view name, int limit, Fetch f)
{
    return send(search_url(config_.city_base_url, name) + "&limit=" + std::to_string(limit), f, Service::city);
}

int WeatherService::geoid_info(std::string_view url, Fetch f)
{
    // The link comes from the service's answer: follow it only to the city service itself.
    const std::string_view base = trimmed_base(config_.city_base_url);
    const bool under_base = !base.empty() && url.size() > base.size() && url.starts_with(base) && url[base.size()] == '/';
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
    if (!under_base || !clean) {
        qDebug().noquote() << QString::fromStdString("geoid_info: not following a link outside city_base_url: " +
                                                     printable(url));
        return -1;
    }
    return send(std::string(url), f, Service::city);
}

int WeatherService::weather_bygeoid(std::string_view geoid, Fetch f)
{
    return send_weather("/data/2.5/weather?id=", kKeylessCurrent, geoid, f);
}

int WeatherService::weather_forecast_bygeoid(std::string_view geoid, Fetch f)
{
    return send_weather("/data/2.5/forecast?id=", kKeylessForecast, geoid, f);
}

bool WeatherService::no_weather_for(std::string_view geoid) const
{
    return weather_provider_in_use(config_) == WeatherProvider::open_meteo && !place_coordinates(geoid);
}

int WeatherService::send_weather(std::string_view keyed_path, std::string_view keyless_what, std::string_view geoid,
                                 Fetch f)
{
    const WeatherProvider p = weather_provider_in_use(config_);
    std::string url;
    if (p == WeatherProvider::openweathermap) {
        if (config_.weather_key.empty()) return -1; // it refuses every request without one
        url = weather_url(keyed_path, geoid);
    } else {
        url = keyless_url(geoid, keyless_what);
        if (url.empty()) return -1;
    }
    const int id = send(url, f, p == WeatherProvider::open_meteo ? Service::keyless_weather : Service::weather);
    if (sent_to_.size() >= kMaxOutstanding) sent_to_.erase(sent_to_.begin());
    sent_to_[id] = p;
    return id;
}

int WeatherService::air_quality_bygeoid(std::string_view geoid)
{
    const std::string url = air_quality_url(config_.open_meteo_air_base_url, geoid);
    if (url.empty()) return -1;
    return send(url, Fetch::reuse, Service::air_quality);
}

std::string WeatherService::weather_url(std::string_view path, std::string_view geoid) const
{
    std::string url(trimmed_base(config_.weather_base_url));
    url += path;
    url += percent_encode(geoid); // digits stay as they are
    url += weather_add_;
    return url;
}

std::string WeatherService::keyless_url(std::string_view geoid, std::string_view what) const
{
    const std::string_view base = trimmed_base(config_.open_meteo_base_url);
    const auto at = place_coordinates(geoid);
    if (base.empty() || !at) return {};
    std::string url(base);
    url += "/v1/forecast?" + coordinates_query(*at);
    url += "&wind_speed_unit=ms&timeformat=unixtime&timezone=auto";
    url += what;
    url += kKeylessVariables;
    if (what == kKeylessForecast) url += kKeylessForecastDays;
    return url;
}

weather_report WeatherService::current_decoded(const HttpResponse& r) const
{
    const auto it = sent_to_.find(r.id);
    if (it != sent_to_.end() && it->second == WeatherProvider::open_meteo) return open_meteo_current_decode(r.body);
    return weather_decode(r.body, config_.weather_icon_base_url);
}

forecast_report WeatherService::forecast_decoded(const HttpResponse& r, std::int64_t now_unix) const
{
    const auto it = sent_to_.find(r.id);
    if (it != sent_to_.end() && it->second == WeatherProvider::open_meteo)
        return open_meteo_forecast_decode(r.body, now_unix);
    return weather_forecast_decode(r.body, config_.weather_icon_base_url);
}

} // namespace sky::weather
