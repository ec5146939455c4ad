#include "weather/air_quality_request.h"

#include "weather/place_coordinates.h"

#include <cstdio>

namespace sky::weather {

namespace {

constexpr std::string_view kSeries =
    "european_aqi,alder_pollen,birch_pollen,grass_pollen,mugwort_pollen,olive_pollen,ragweed_pollen";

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
    const auto at = place_coordinates(geoid);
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
