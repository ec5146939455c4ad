#pragma once
// What an air-quality answer says for the days it covers: each local day's mean count and
// level per pollen type (published scales are daily means), today's maxima for the diary,
// and the home screen's words.

#include "weather/air_quality.h"
#include "weather/pollen_levels.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky::weather {

struct PollenDay {
    std::int64_t local_day = 0; // days since 1 January 1970 in the place's local time
    AirQualityValues mean;      // each type's mean over the day's hours that have data
    // The day's highest level of any type, and that type; absent when no type has data.
    std::optional<PollenLevel> highest;
    std::optional<PollenType> highest_type;
};

// The place's local day of a moment (Unix seconds).
std::int64_t local_day_of(std::int64_t unix_seconds, std::int64_t utc_offset);

// Today (the local day of `now`) and the days after it that the answer covers, in order;
// empty for a failed answer or one that ends before today.
std::vector<PollenDay> pollen_days(const AirQualityReport& r, std::int64_t now);

// For the diary: the maxima of today's hourly values up to the hour of `now`; a type
// without any value is absent.
AirQualityValues today_maxima(const AirQualityReport& r, std::int64_t now);

// The air-quality index of the moment: "current" within its hour, else the hour of `now`.
std::optional<double> aqi_now(const AirQualityReport& r, std::int64_t now);

struct PollenLine {
    std::string pollen; // "Grass pollen high today, moderate tomorrow", "No pollen data for this place"
    std::string air;    // "Air quality fair"; "" without an index
    bool high = false;  // a type is high or very high today
    // Both parts as one line; "" when the answer says nothing.
    std::string joined() const;
};

// The home screen's words for a good answer; both empty for a failed one.
PollenLine pollen_line(const AirQualityReport& r, std::int64_t now);

} // namespace sky::weather
