#pragma once
// The one credit line for the data the app shows, as the keyless service's licence (CC BY
// 4.0) asks wherever its data appears: on the home screen's foot and the forecast panels.
// Every credit the app owes goes into this one line, never a second one.

#include "platform/service_config.h"

#include <string>

namespace sky::weather {

inline constexpr const char* kOpenMeteoCredit = "Weather: Open-Meteo.com (CC BY 4.0)";

// The line for the services in use now; "" when nothing shown needs one (the keyed
// service's data carries no such licence).
std::string weather_credit_text(const ServiceConfig& config);

} // namespace sky::weather
