#include "weather/weather_credit.h"

#include "weather/weather_provider.h"

namespace sky::weather {

std::string weather_credit_text(const ServiceConfig& config, bool air_quality_shown)
{
    if (air_quality_shown) return keyless_weather(config) ? kOpenMeteoAirCredit : kAirQualityCredit;
    return keyless_weather(config) ? kOpenMeteoCredit : "";
}

} // namespace sky::weather
