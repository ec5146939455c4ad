#pragma once
// The air-quality service's answer (Open-Meteo's wire form with timeformat=unixtime): a pure
// function of the body. A null is no data. Failed answers, decoded to a report whose `ok`
// is false: a body that is not a JSON object or is larger than 1 MiB, an error answer
// ({"error":true,...}), no "hourly" object or no "hourly.time" array, a series whose length
// differs from "time"'s, times not whole or not rising, a value that is neither a number
// nor null, a pollen count below 0 or above kMaxPollen, an index below 0 or above kMaxAqi.
// A series the answer lacks is no data for that type; so is a missing "current".

#include "weather/air_quality.h"

#include <string_view>

namespace sky::weather {

inline constexpr double kMaxPollen = 100000; // grains/m³: ten times the worst birch days seen
inline constexpr double kMaxAqi = 1000;      // the European index tops out in the hundreds

AirQualityReport air_quality_decode(std::string_view body);

} // namespace sky::weather
