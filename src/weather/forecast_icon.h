#pragma once
// The weather icon of one forecast row.

#include "weather/weather_values.h"

#include <string_view>

namespace sky::weather {

// By the weather classes with windy from 5 m/s and never a night icon. Pressure and
// humidity play no part.
std::string_view weather_determine_icon_daily(const weather_values& row);

} // namespace sky::weather
