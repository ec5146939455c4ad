#pragma once
// Temperatures and wind speeds as every screen shows them, in the units chosen in
// Settings. Values are kept in degrees Celsius and metres per second; they are turned
// into the chosen unit once, here, and rounded as the home gauges round them.

#include <string>

namespace sky::app {

// Nearest whole degree Celsius, halves away from zero.
int temperature_whole(double celsius);
// The number shown for a whole Celsius value: itself with "c", else whole Fahrenheit.
int temperature_shown(int whole_celsius, const std::string& temperature_units);
// "14°" for a whole Celsius value.
std::string temperature_text(int whole_celsius, const std::string& temperature_units);
// "14°" for any Celsius value: rounded to a whole degree first, as the gauge does.
std::string temperature_text_of(double celsius, const std::string& temperature_units);
// "14 degrees" ("1 degree"), as a screen reader says it, for any Celsius value.
std::string temperature_words_of(double celsius, const std::string& temperature_units);
// "14°/14°"
std::string temperature_range_text(int whole_max, int whole_min, const std::string& temperature_units);

struct WindspeedShown {
    int number;
    const char* unit; // "mph" or "kph"
};
// "mph": whole mph; any other setting: whole kph.
WindspeedShown windspeed_shown(double metres_per_second, const std::string& windspeed_units);
// "11mph", the number with its unit.
std::string windspeed_text(double metres_per_second, const std::string& windspeed_units);

} // namespace sky::app
