#pragma once
// The sample services behind one server: routes each request to the city service, the
// weather service (keyed and keyless), the air-quality service, the condition icons or the IP-geolocation service.

#include "air_quality_service.h"
#include "city_service.h"
#include "geoip_service.h"
#include "icon_painter.h"
#include "open_meteo_service.h"
#include "weather_service.h"

#include <functional>

class SampleServices {
public:
    using Clock = std::function<qint64()>; // Unix seconds

    SampleServices(const CityCatalogue& catalogue, const WeatherModel& model, QString base_url,
                   QByteArray key, qint64 shift_seconds, Clock clock);

    HttpResponse handle(const HttpRequest& request);

private:
    CityService cities_;
    WeatherService weather_;
    OpenMeteoService open_meteo_;
    AirQualityService air_;
    GeoipService geoip_;
    IconPainter icons_;
    Clock clock_;
};
