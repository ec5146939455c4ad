#include "weather/weather_credit.h"

#include "weather/weather_provider.h"

namespace sky::weather {

std::string weather_credit_text(const ServiceConfig& config) { return keyless_weather(config) ? kOpenMeteoCredit : ""; }

} // namespace sky::weather
