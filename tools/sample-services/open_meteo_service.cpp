#include "open_meteo_service.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace {

// The variables this service knows; others are refused as Open-Meteo refuses them.
const QStringList& known_variables()
{
    static const QStringList v = {"temperature_2m", "relative_humidity_2m", "pressure_msl", "cloud_cover",
                                  "wind_speed_10m", "wind_direction_10m", "weather_code"};
    return v;
}

QString unit_of(const QString& variable, bool ms)
{
    if (variable == "temperature_2m") return "°C";
    if (variable == "relative_humidity_2m" || variable == "cloud_cover") return "%";
    if (variable == "pressure_msl") return "hPa";
    if (variable == "wind_speed_10m") return ms ? "m/s" : "km/h";
    if (variable == "wind_direction_10m") return "°";
    return "wmo code";
}

double round1(double v) { return std::round(v * 10) / 10; }

QJsonValue value_of(const QString& variable, const Conditions& c, bool ms)
{
    if (variable == "temperature_2m") return round1(c.temp_c);
    if (variable == "relative_humidity_2m") return c.humidity;
    if (variable == "pressure_msl") return round1(c.pressure);
    if (variable == "cloud_cover") return c.clouds;
    if (variable == "wind_speed_10m") return ms ? round1(c.wind_speed) : round1(c.wind_speed * 3.6);
    if (variable == "wind_direction_10m") return c.wind_deg;
    return OpenMeteoService::wmo_code(c.codes.empty() ? 800 : c.codes.front());
}

HttpResponse error(const QString& reason)
{
    return HttpResponse::json(400, QJsonObject{{"error", true}, {"reason", reason}});
}

QJsonValue time_value(qint64 t, qint64 offset, bool unixtime)
{
    if (unixtime) return t;
    return QDateTime::fromSecsSinceEpoch(t + offset, QTimeZone::utc()).toString("yyyy-MM-ddTHH:mm");
}

} // namespace

OpenMeteoService::OpenMeteoService(const CityCatalogue& catalogue, const WeatherModel& model, qint64 shift_seconds)
    : catalogue_(catalogue), model_(model), shift_seconds_(shift_seconds) {}

int OpenMeteoService::wmo_code(int code)
{
    switch (code) {
    case 800: return 0;
    case 801: return 1;
    case 802: return 2;
    case 803: case 804: return 3;
    case 741: return 45;
    case 300: return 51;
    case 301: return 53;
    case 302: return 55;
    case 500: return 61;
    case 501: return 63;
    case 502: return 65;
    case 511: return 66;
    case 600: return 71;
    case 601: return 73;
    case 602: return 75;
    case 520: return 80;
    case 521: return 81;
    case 522: return 82;
    case 620: return 85;
    case 622: return 86;
    case 201: return 96;
    case 212: return 99;
    default: break;
    }
    switch (code / 100) {
    case 2: return 95;
    case 3: return 53;
    case 5: return 63;
    case 6: return 73;
    case 7: return 45;
    default: return 3;
    }
}

const City* OpenMeteoService::nearest(double latitude, double longitude) const
{
    const City* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    const double rad = M_PI / 180;
    for (const City& c : catalogue_.cities()) {
        // Great-circle distance on the unit sphere (haversine).
        const double dlat = (c.latitude - latitude) * rad, dlon = (c.longitude - longitude) * rad;
        const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                         std::cos(latitude * rad) * std::cos(c.latitude * rad) * std::sin(dlon / 2) * std::sin(dlon / 2);
        if (a < best_d) {
            best_d = a;
            best = &c;
        }
    }
    return best;
}

HttpResponse OpenMeteoService::forecast(const HttpRequest& request, qint64 now) const
{
    bool malformed = false;
    const auto lat_text = request.query_value("latitude", &malformed);
    const auto lon_text = request.query_value("longitude", &malformed);
    if (malformed) return error("Cannot parse the request's parameters.");
    if (!lat_text || !lon_text) return error("Parameter 'latitude' and 'longitude' must be set.");
    bool lat_ok = false, lon_ok = false;
    const double latitude = lat_text->toDouble(&lat_ok), longitude = lon_text->toDouble(&lon_ok);
    if (!lat_ok || !lon_ok || !std::isfinite(latitude) || !std::isfinite(longitude))
        return error("Floating point number expected for 'latitude' and 'longitude'.");
    if (latitude < -90 || latitude > 90) return error("Latitude must be in range of -90 to 90°.");
    if (longitude < -180 || longitude > 180) return error("Longitude must be in range of -180 to 180°.");

    const bool ms = request.query_value("wind_speed_unit").value_or("kmh") == "ms";
    const bool unixtime = request.query_value("timeformat").value_or("iso8601") == "unixtime";
    const bool local = request.query_value("timezone").value_or("GMT") == "auto";
    int days = 7;
    if (const auto d = request.query_value("forecast_days")) {
        bool ok = false;
        days = d->toInt(&ok);
        if (!ok || days < 0 || days > 16) return error("Forecast days is invalid. Allowed range 0 to 16.");
    }
    const auto variables = [&](const char* name, QStringList& out) -> bool {
        const auto text = request.query_value(name);
        if (!text || text->isEmpty()) return true;
        out = text->split(',');
        for (const QString& v : out)
            if (!known_variables().contains(v)) return false;
        return true;
    };
    QStringList current, hourly;
    if (!variables("current", current) || !variables("hourly", hourly))
        return error("Cannot initialize WeatherVariable from invalid String value.");

    const City* city = nearest(latitude, longitude);
    if (!city) return error("No data is available for this location.");
    const qint64 offset = local ? model_.utc_offset(*city, now) : 0;
    QJsonObject body{
        {"latitude", std::round(city->latitude * 1e4) / 1e4},
        {"longitude", std::round(city->longitude * 1e4) / 1e4},
        {"generationtime_ms", 0.05},
        {"utc_offset_seconds", offset},
        {"timezone", local && !city->timezone.isEmpty() ? city->timezone : "GMT"},
        {"timezone_abbreviation", local ? QDateTime::fromSecsSinceEpoch(now, QTimeZone(city->timezone.toUtf8()))
                                              .timeZoneAbbreviation()
                                        : "GMT"},
        {"elevation", 20.0},
    };
    if (!current.isEmpty()) {
        const qint64 quarter = now / 900 * 900; // the model's value of the latest quarter hour
        const Conditions c = model_.at(*city, now + shift_seconds_);
        QJsonObject units{{"time", unixtime ? "unixtime" : "iso8601"}, {"interval", "seconds"}};
        QJsonObject values{{"time", time_value(quarter, offset, unixtime)}, {"interval", 900}};
        for (const QString& v : current) {
            units.insert(v, unit_of(v, ms));
            values.insert(v, value_of(v, c, ms));
        }
        body.insert("current_units", units);
        body.insert("current", values);
    }
    if (!hourly.isEmpty()) {
        // From local midnight of today, one value an hour, as Open-Meteo sends them.
        const qint64 first = (now + offset) / 86400 * 86400 - offset;
        QJsonObject units{{"time", unixtime ? "unixtime" : "iso8601"}};
        QJsonArray times;
        std::vector<QJsonArray> series(static_cast<size_t>(hourly.size()));
        for (qint64 h = 0; h < qint64(days) * 24; ++h) {
            const qint64 t = first + h * 3600;
            times.append(time_value(t, offset, unixtime));
            const Conditions c = model_.at(*city, t + shift_seconds_);
            for (qsizetype k = 0; k < hourly.size(); ++k)
                series[static_cast<size_t>(k)].append(value_of(hourly[k], c, ms));
        }
        QJsonObject values{{"time", times}};
        for (qsizetype k = 0; k < hourly.size(); ++k) {
            units.insert(hourly[k], unit_of(hourly[k], ms));
            values.insert(hourly[k], series[static_cast<size_t>(k)]);
        }
        body.insert("hourly_units", units);
        body.insert("hourly", values);
    }
    return HttpResponse::json(200, body);
}
