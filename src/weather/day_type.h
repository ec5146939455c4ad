#pragma once
// The app's judgement of a day's weather for people whose health reacts to it.

#include "weather/weather_values.h"

#include <string_view>

namespace sky::weather {

enum class day_type { good_day, normal_day, tricky_day, normal_night };

// "Good Day", "Normal Day", "Tricky Day" or "Normal Night".
std::string_view day_type_text(day_type type);

// The day rules, at any hour: what a daily forecast row shows.
day_type weather_determine_daily(const weather_values& values);

// A saved place or a route stop: "Normal Night" when timeofday is 1, else the day rules.
day_type weather_determine_general(const weather_values& values, int timeofday);

} // namespace sky::weather
