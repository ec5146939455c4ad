#pragma once
// The two sample services behind one server: routes each request to the city service,
// the weather service or the condition icons.

#include "city_service.h"
#include "icon_painter.h"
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
    IconPainter icons_;
    Clock clock_;
};
