#pragma once
// Answers of the sample air-quality service in the wire form of Open-Meteo's air-quality
// API (GET /v1/air-quality): the European air-quality index everywhere, and made-up counts
// of the six European pollen types, each in its own season, inside a European box
// (30..72° N, 25° W..45° E) only: outside it every pollen value is null, as the real
// service has no data there. The local time is that of the catalogue's nearest city.

#include "city_catalogue.h"
#include "http_message.h"
#include "weather_model.h"

class AirQualityService {
  public:
    AirQualityService(const CityCatalogue& catalogue, const WeatherModel& model, qint64 shift_seconds);

    // GET /v1/air-quality?latitude=..&longitude=..[&current=..][&hourly=..][&forecast_days=N]
    //   [&timezone=auto|GMT][&timeformat=unixtime|iso8601]
    HttpResponse answer(const HttpRequest& request, qint64 now) const;

    static bool in_europe(double latitude, double longitude);
    // grains/m³ of a type ("grass") at a place and moment; nothing outside Europe.
    static std::optional<double> pollen(const QString& type, double latitude, double longitude, qint64 unix_seconds);
    static double european_aqi(double latitude, double longitude, qint64 unix_seconds);

  private:
    const City* nearest(double latitude, double longitude) const;

    const CityCatalogue& catalogue_;
    const WeatherModel& model_;
    qint64 shift_seconds_;
};
