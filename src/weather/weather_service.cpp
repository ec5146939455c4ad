#include "weather/weather_service.h"

#include "weather/weather_text.h"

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

} // namespace

WeatherService::WeatherService(HttpClient& http, const ServiceConfig& config)
    : http_(http), config_(config)
{
}

void WeatherService::weather_init(std::string_view key)
{
    weather_add_ = "&appid=" + percent_encode(key);
}

int WeatherService::geoid_searchbyname(std::string_view name)
{
    return http_.get(search_url(config_.city_base_url, name));
}

int WeatherService::geoid_searchbyname_limit(std::string_view name, int limit)
{
    return http_.get(search_url(config_.city_base_url, name) + "&limit=" + std::to_string(limit));
}

int WeatherService::geoid_info(std::string_view url)
{
    // The link comes from the service's answer: follow it only to the city service itself.
    const std::string_view base = trimmed_base(config_.city_base_url);
    if (base.empty() || url.size() <= base.size() || !url.starts_with(base) || url[base.size()] != '/')
        return -1;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return -1;
    return http_.get(std::string(url));
}

int WeatherService::weather_bygeoid(std::string_view geoid)
{
    return http_.get(weather_url("/data/2.5/weather?id=", geoid));
}

int WeatherService::weather_forecast_bygeoid(std::string_view geoid)
{
    return http_.get(weather_url("/data/2.5/forecast?id=", geoid));
}

std::string WeatherService::weather_url(std::string_view path, std::string_view geoid) const
{
    std::string url(trimmed_base(config_.weather_base_url));
    url += path;
    url += percent_encode(geoid); // digits stay as they are
    url += weather_add_;
    return url;
}

} // namespace sky::weather
