#include "weather/place_coordinates.h"

#include "weather/city_catalogue.h"

#include <charconv>
#include <cstdint>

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

} // namespace sky::weather
