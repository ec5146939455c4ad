#pragma once
// The weather consoles' texts, built from the decoded answers: pure functions of the
// records. A member the answer lacked is written "-".

#include "weather/weather_records.h"

#include <string>

namespace sky::devtools {

// "name: ", "full name: ", "region: ", "country: ", "timezone: ", "population: ",
// "geohash: ", "latitude: ", "longitude: ", each with its field, one a line.
std::string city_info_text(const weather::city_info& info);

// "clouds: 75%", "temperature: 9.55 C" (kelvin minus 273), "pressure: 1012 pH",
// "humidity: 87%", "wind speed: 4.10 m/sec", then the five intensities and, with_codes,
// the condition codes, each followed by a space. One a line.
std::string weather_report_text(const weather::weather_report& report, bool with_codes);

} // namespace sky::devtools
