#pragma once
// How the home screen's gauges grade and show their values. The grades always work on
// degrees Celsius, per cent, metres per second and hPa, whatever units are shown.

#include "app/shown_units.h"
#include "model/app_state.h"

#include <string>

namespace sky::app {

// A gauge's step: 0 mild (green), 1 moderate, 2 severe (red). Also the image frame of the
// humidity and pressure gauges.
enum class GaugeLevel { low = 0, medium = 1, high = 2 };

// A gauge's disc while the home place has no weather yet: no step at all.
inline Color gauge_no_weather_colour(const Palette& pal) { return pal.col_base; }

// The colour of a step. The middle step is yellow until the gauge's first 15-frame
// refresh and amber from then on (settled).
Color gauge_level_colour(GaugeLevel level, bool settled, const Palette& pal);

// --- temperature ------------------------------------------------------------------------
// 12..20 green, 3..11 and 21..24 amber, 2 and below or 25 and above red.
Color temperature_colour(int whole_celsius, const Palette& pal);

// --- humidity, per cent -------------------------------------------------------------------
// 75 or more high, below 35 low.
GaugeLevel humidity_level(double humidity);
// "64%", the value to the nearest whole per cent.
std::string humidity_text(double humidity);

// --- wind speed, m/s ----------------------------------------------------------------------
// 10 or more high, below 5 low.
GaugeLevel windspeed_level(double metres_per_second);

// --- pressure, hPa ------------------------------------------------------------------------
// Above 1010 high, below 980 low, 980 to 1010 inclusive medium. High pressure is the
// severe step, low pressure the mild one.
GaugeLevel pressure_level(double hpa);
// "LOW", "MED" or "HIGH".
const char* pressure_text(GaugeLevel level);

} // namespace sky::app
