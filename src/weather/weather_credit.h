#pragma once
// The one credit line for the data the app shows, as the keyless service's licence (CC BY
// 4.0) asks wherever its data appears: on the home screen's foot and the forecast panels.
// Every credit the app owes goes into this one line, never a second one.

#include "platform/service_config.h"

#include <string>

namespace sky::weather {

inline constexpr const char* kOpenMeteoCredit = "Weather: Open-Meteo.com (CC BY 4.0)";
// While the home place's pollen and air quality are shown too: the same line, extended.
inline constexpr const char* kOpenMeteoAirCredit =
    "Weather, air quality and pollen: Open-Meteo.com (CC BY 4.0), CAMS European air quality forecasts (Copernicus)";
// The same with the keyed service's weather, whose data needs no credit.
inline constexpr const char* kAirQualityCredit =
    "Air quality and pollen: Open-Meteo.com (CC BY 4.0), CAMS European air quality forecasts (Copernicus)";

// The line for the services in use now; "" when nothing shown needs one (the keyed
// service's data carries no such licence). air_quality_shown: pollen or air-quality
// figures are on the screen.
std::string weather_credit_text(const ServiceConfig& config, bool air_quality_shown = false);

} // namespace sky::weather
