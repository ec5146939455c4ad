#pragma once
// One sentence of advice for a day type and the weather, rotating hour by hour.

#include "weather/day_type.h"

#include <string>

namespace sky::weather {

// T °C, H per cent, W m/s, P hPa; R, Th, S, D flags (non-zero = set). hour_of_year is the
// number of whole hours since 1 January 00:00 local time: a case with k texts shows text
// hour_of_year mod k. Temperatures in a text are whole degrees Celsius, halves rounded
// away from zero (21.5 -> 22, -3.5 -> -4).
std::string daytype_get_message(day_type type, double T, double H, int R, int Th, int S, double W,
                                double P, int D, int hour_of_year);

} // namespace sky::weather
