#include "sample_services.h"

#include <QRegularExpression>

SampleServices::SampleServices(const CityCatalogue& catalogue, const WeatherModel& model,
                               QString base_url, QByteArray key, qint64 shift_seconds, Clock clock)
    : cities_(catalogue, std::move(base_url)),
      weather_(catalogue, model, key, shift_seconds),
      open_meteo_(catalogue, model, shift_seconds),
      air_(catalogue, model, shift_seconds),
      geoip_(catalogue, key),
      clock_(std::move(clock)) {}

HttpResponse SampleServices::handle(const HttpRequest& request)
{
    static const QRegularExpression city_info(QStringLiteral("^/api/cities/geonameid:([^/]*)/$"));
    static const QRegularExpression icon(QStringLiteral("^/img/w/([^/]*)\\.png$"));

    if (request.method != "GET") {
        HttpResponse r = HttpResponse::json(405, QJsonObject{{"message", "Method Not Allowed"},
                                                             {"status_code", 405}});
        r.headers.emplace_back("Allow", "GET");
        return r;
    }
    const QString path = QString::fromLatin1(request.path);
    if (path == "/api/cities/")
        return cities_.search(request);
    if (const auto m = city_info.match(path); m.hasMatch())
        return cities_.info(m.captured(1));
    if (path == "/data/2.5/weather")
        return weather_.current(request, clock_());
    if (path == "/data/2.5/forecast")
        return weather_.forecast(request, clock_());
    if (path == "/v1/forecast")
        return open_meteo_.forecast(request, clock_());
    if (path == "/v1/air-quality")
        return air_.answer(request, clock_());
    if (path == "/check")
        return geoip_.check(request);
    if (path.startsWith("/data/"))
        return WeatherService::not_found();
    if (const auto m = icon.match(path); m.hasMatch()) {
        HttpResponse r;
        r.body = icons_.png(m.captured(1));
        if (r.body.isEmpty())
            return CityService::not_found();
        r.content_type = "image/png";
        return r;
    }
    return CityService::not_found();
}
