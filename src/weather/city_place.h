#pragma once
// A place of the city catalogue, as the app shows and stores it.

#include <cstdint>
#include <string>

namespace sky::weather {

struct CityPlace {
    std::uint32_t geoname_id = 0;
    std::string name;         // "Brighton"
    std::string region;       // first-level division, "England"; empty when unknown
    std::string region_code;  // GeoNames' code of the division, "ENG"
    std::string country;      // "United Kingdom"
    std::string country_code; // ISO 3166-1 alpha-2, "GB"
    std::string timezone;     // IANA name, "Europe/London"; empty when unknown
    std::uint32_t population = 0;
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east

    // "City, Region, Country", or "City, Country" for a place without a region.
    std::string full_name() const;
};

} // namespace sky::weather
