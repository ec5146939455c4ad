#pragma once
// Answers of the sample keyless weather service in the wire form of Open-Meteo's forecast
// API (GET /v1/forecast), from the same made-up weather as the keyed one: a place is the
// catalogue's city nearest to the coordinates asked about. Units as Open-Meteo's with
// wind_speed_unit=ms: °C, hPa (mean sea level), per cent, m/s, degrees, WMO codes.

#include "city_catalogue.h"
#include "http_message.h"
#include "weather_model.h"

class OpenMeteoService {
public:
    OpenMeteoService(const CityCatalogue& catalogue, const WeatherModel& model, qint64 shift_seconds);

    // GET /v1/forecast?latitude=..&longitude=..[&current=..][&hourly=..][&forecast_days=N]
    //   [&timezone=auto|GMT][&timeformat=unixtime|iso8601][&wind_speed_unit=ms|kmh]
    HttpResponse forecast(const HttpRequest& request, qint64 now) const;

    // The WMO code Open-Meteo would give for a condition code of the keyed service.
    static int wmo_code(int condition_code);

private:
    const City* nearest(double latitude, double longitude) const;

    const CityCatalogue& catalogue_;
    const WeatherModel& model_;
    qint64 shift_seconds_;
};
