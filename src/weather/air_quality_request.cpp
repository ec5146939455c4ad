#include "weather/air_quality_request.h"

#include "weather/city_catalogue.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace sky::weather {

namespace {

constexpr std::string_view kSeries =
    "european_aqi,alder_pollen,birch_pollen,grass_pollen,mugwort_pollen,olive_pollen,ragweed_pollen";

struct LatLon {
    double latitude = 0, longitude = 0;
};

std::optional<LatLon> coordinates_of(std::string_view geoid)
{
    std::uint32_t id = 0;
    if (geoid.empty() || geoid.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(geoid.data(), geoid.data() + geoid.size(), id);
    if (error != std::errc() || end != geoid.data() + geoid.size() || id == 0) return std::nullopt;
    const auto place = CityCatalogue::builtin().find(id);
    if (!place) return std::nullopt;
    return LatLon{place->latitude, place->longitude};
}

// Four decimals (about 10 m): the same place always gives the same address, so its
// answer is reused.
std::string degrees(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", d);
    return text;
}

} // namespace

std::string air_quality_url(std::string_view base, std::string_view geoid)
{
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    const auto at = coordinates_of(geoid);
    if (base.empty() || !at) return {};
    std::string url(base);
    url += "/v1/air-quality?latitude=" + degrees(at->latitude) + "&longitude=" + degrees(at->longitude);
    url += "&current=";
    url += kSeries;
    url += "&hourly=";
    url += kSeries;
    url += "&timeformat=unixtime&timezone=auto&forecast_days=4";
    return url;
}

} // namespace sky::weather
