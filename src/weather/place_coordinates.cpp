#include "weather/place_coordinates.h"

#include "weather/city_catalogue.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace sky::weather {

std::optional<Coordinates> place_coordinates(std::string_view geoid)
{
    std::uint32_t id = 0;
    if (geoid.empty() || geoid.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(geoid.data(), geoid.data() + geoid.size(), id);
    if (error != std::errc() || end != geoid.data() + geoid.size() || id == 0) return std::nullopt;
    const auto place = CityCatalogue::builtin().find(id);
    if (!place) return std::nullopt;
    return Coordinates{place->latitude, place->longitude};
}

std::string coordinates_query(const Coordinates& at)
{
    char text[96];
    std::snprintf(text, sizeof text, "latitude=%.4f&longitude=%.4f", at.latitude, at.longitude);
    return text;
}

} // namespace sky::weather
