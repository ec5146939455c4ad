/*
 * Joins name, region and country with commas, skipping an empty region.
 */
#include "weather/city_place.h"

namespace sky::weather {

std::string CityPlace::full_name() const
{
    std::string s = name;
    if (!region.empty()) s += ", " + region;
    s += ", " + country;
    return s;
}

} // namespace sky::weather
