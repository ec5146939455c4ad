#pragma once
// Answers of the sample weather service (current weather, five-day forecast) in the
// wire form of the OpenWeatherMap API, standard units: kelvin, hPa, per cent, m/s.

#include "city_catalogue.h"
#include "http_message.h"
#include "weather_model.h"

class WeatherService {
public:
    static constexpr int k_forecast_steps = 40; // five days of three-hour steps

    // `key` is the one application key accepted; `shift_seconds` moves the weather (not
    // the timestamps) forwards or back in time.
    WeatherService(const CityCatalogue& catalogue, const WeatherModel& model, QByteArray key,
                   qint64 shift_seconds);

    // GET /data/2.5/weather?id=...&appid=...
    HttpResponse current(const HttpRequest& request, qint64 now) const;
    // GET /data/2.5/forecast?id=...&appid=...
    HttpResponse forecast(const HttpRequest& request, qint64 now) const;

    static HttpResponse not_found(); // an unknown path under the weather service

    // Condition text and icon code ("10d") of a condition code.
    static QString main_text(int code);
    static QString description(int code);
    static QString icon(int code, bool daylight);

private:
    // The city asked for, or the refusal to send instead.
    const City* city_for(const HttpRequest& request, HttpResponse& refusal) const;

    const CityCatalogue& catalogue_;
    const WeatherModel& model_;
    QByteArray key_;
    qint64 shift_seconds_;
};
