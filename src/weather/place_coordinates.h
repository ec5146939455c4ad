#pragma once
// A place's coordinates from its city id (a GeoNames id, digits only), read from the city
// catalogue built into the app, whatever city service found the place: the keyless
// weather service asks by latitude and longitude, not by id. Nothing for an id the
// catalogue lacks, or text that is no id.

#include <optional>
#include <string_view>

namespace sky::weather {

struct Coordinates {
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east
};

std::optional<Coordinates> place_coordinates(std::string_view geoid);

} // namespace sky::weather
