#pragma once
// The home screen's assessment of its place: everything its refresh step applies, computed
// without touching any widget.

#include "platform/types.h"
#include "weather/day_type.h"
#include "weather/weather_class.h"
#include "weather/weather_values.h"

#include <string>

namespace sky::weather {

struct weather_determination {
    day_type type = day_type::normal_day;
    weather_class cls = weather_class::clear;
    std::string icon;              // image of main_icon_weather
    std::string backdrop_picture;  // picture of main_background
    Color backdrop_colour;         // for background_tween_weather
    std::string title;             // day card title: the day type's text
    std::string advice;            // day card body
};

// values: the home slot; timeofday: 0 by day, 1 at night; hour_of_year: whole hours since
// 1 January 00:00 local time, which rotates the advice.
weather_determination weather_determine(const weather_values& values, int timeofday, int hour_of_year);

} // namespace sky::weather
