#include "air_quality_service.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>
#include <QTimeZone>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

const QStringList& pollen_types()
{
    static const QStringList t = {"alder", "birch", "grass", "mugwort", "olive", "ragweed"};
    return t;
}

bool known(const QString& variable)
{
    if (variable == "european_aqi") return true;
    return variable.endsWith("_pollen") && pollen_types().contains(variable.chopped(7));
}

HttpResponse error(const QString& reason)
{
    return HttpResponse::json(400, QJsonObject{{"error", true}, {"reason", reason}});
}

// Day of the year (1..366) and the local hour of a moment, by UTC: the pollen's season
// and its afternoon peak need no more.
std::pair<int, double> day_and_hour(qint64 t, double longitude)
{
    const qint64 local = t + static_cast<qint64>(longitude / 15.0 * 3600);
    const QDateTime d = QDateTime::fromSecsSinceEpoch(local, QTimeZone::utc());
    return {d.date().dayOfYear(), d.time().hour() + d.time().minute() / 60.0};
}

// A place's own strength, 0.5..1.5, from its coordinates.
double place_factor(double latitude, double longitude)
{
    const double s = std::sin(latitude * 12.9898 + longitude * 78.233) * 43758.5453;
    return 0.5 + (s - std::floor(s));
}

struct Season {
    int peak_day;      // day of the year of the season's height
    int half_width;    // days either side with pollen in the air
    double peak_count; // grains/m³ at the height, a strong place's afternoon
};

Season season_of(const QString& type)
{
    if (type == "alder") return {50, 35, 180};
    if (type == "birch") return {110, 30, 700};
    if (type == "grass") return {165, 45, 220};
    if (type == "mugwort") return {215, 25, 60};
    if (type == "olive") return {135, 25, 450};
    return {240, 25, 80}; // ragweed
}

QJsonValue time_value(qint64 t, qint64 offset, bool unixtime)
{
    if (unixtime) return t;
    return QDateTime::fromSecsSinceEpoch(t + offset, QTimeZone::utc()).toString("yyyy-MM-ddTHH:mm");
}

QJsonValue value_at(const QString& variable, double lat, double lon, qint64 t)
{
    if (variable == "european_aqi") return std::round(AirQualityService::european_aqi(lat, lon, t));
    const auto p = AirQualityService::pollen(variable.chopped(7), lat, lon, t);
    if (!p) return QJsonValue(QJsonValue::Null);
    return std::round(*p * 10) / 10;
}

} // namespace

AirQualityService::AirQualityService(const CityCatalogue& catalogue, const WeatherModel& model, qint64 shift_seconds)
    : catalogue_(catalogue), model_(model), shift_seconds_(shift_seconds)
{
}

bool AirQualityService::in_europe(double latitude, double longitude)
{
    return latitude >= 30 && latitude <= 72 && longitude >= -25 && longitude <= 45;
}

std::optional<double> AirQualityService::pollen(const QString& type, double latitude, double longitude,
                                                qint64 unix_seconds)
{
    if (!in_europe(latitude, longitude)) return std::nullopt;
    const Season s = season_of(type);
    // Olive grows in the south; the north's seasons come a little later.
    if (type == "olive" && latitude > 45) return 0.0;
    const auto [day, hour] = day_and_hour(unix_seconds, longitude);
    const int shift = static_cast<int>((latitude - 45) * 1.5);
    int from_peak = std::abs(day - (s.peak_day + shift));
    from_peak = std::min(from_peak, 366 - from_peak);
    if (from_peak >= s.half_width) return 0.0;
    const double season = std::cos(from_peak / static_cast<double>(s.half_width) * std::numbers::pi / 2);
    const double daily = 0.25 + 0.75 * std::max(0.0, std::sin((hour - 6) / 24 * 2 * std::numbers::pi));
    return s.peak_count * season * season * daily * place_factor(latitude, longitude);
}

double AirQualityService::european_aqi(double latitude, double longitude, qint64 unix_seconds)
{
    const auto [day, hour] = day_and_hour(unix_seconds, longitude);
    const double rush = std::exp(-std::pow(hour - 8.5, 2) / 4) + std::exp(-std::pow(hour - 18, 2) / 4);
    return std::max(1.0, 14 + 22 * place_factor(latitude, longitude) + 12 * rush + 4 * std::sin(day * 0.7));
}

const City* AirQualityService::nearest(double latitude, double longitude) const
{
    const City* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (const City& c : catalogue_.cities()) {
        const double dlat = c.latitude - latitude;
        const double dlon = (c.longitude - longitude) * std::cos(latitude * std::numbers::pi / 180);
        const double d = dlat * dlat + dlon * dlon;
        if (d < best_d) {
            best_d = d;
            best = &c;
        }
    }
    return best;
}

HttpResponse AirQualityService::answer(const HttpRequest& request, qint64 now) const
{
    bool bad = false;
    const auto lat_text = request.query_value("latitude", &bad);
    const auto lon_text = request.query_value("longitude", &bad);
    if (!lat_text || !lon_text || bad) return error("Parameter 'latitude' and 'longitude' must be set.");
    bool ok_lat = false, ok_lon = false;
    const double lat = lat_text->toDouble(&ok_lat), lon = lon_text->toDouble(&ok_lon);
    if (!ok_lat || lat < -90 || lat > 90)
        return error("Latitude must be in range of -90 to 90°. Given: " + *lat_text + ".");
    if (!ok_lon || lon < -180 || lon > 180)
        return error("Longitude must be in range of -180 to 180°. Given: " + *lon_text + ".");

    auto variables = [&](const char* name, QStringList& out) -> std::optional<HttpResponse> {
        const auto v = request.query_value(name);
        if (!v || v->isEmpty()) return std::nullopt;
        for (const QString& s : v->split(',')) {
            if (!known(s)) return error("Cannot initialize WeatherVariable from invalid String value " + s + ".");
            out << s;
        }
        return std::nullopt;
    };
    QStringList current, hourly;
    if (auto e = variables("current", current)) return *e;
    if (auto e = variables("hourly", hourly)) return *e;
    int days = 5;
    if (const auto d = request.query_value("forecast_days")) {
        bool ok = false;
        days = d->toInt(&ok);
        if (!ok || days < 0 || days > 7) return error("Forecast days is invalid. Allowed range 0 to 7.");
    }
    const bool unixtime = request.query_value("timeformat").value_or("iso8601") == "unixtime";
    const bool auto_zone = request.query_value("timezone").value_or("GMT") == "auto";

    const City* city = nearest(lat, lon);
    qint64 offset = 0;
    QString zone = "GMT", abbreviation = "GMT";
    if (auto_zone && city) {
        offset = model_.utc_offset(*city, now);
        zone = city->timezone;
        abbreviation = QTimeZone(city->timezone.toUtf8()).abbreviation(QDateTime::fromSecsSinceEpoch(now));
    }
    const double round_lat = std::round(lat * 10) / 10, round_lon = std::round(lon * 10) / 10;
    QJsonObject root{{"latitude", round_lat},        {"longitude", round_lon}, {"generationtime_ms", 0.25},
                     {"utc_offset_seconds", offset}, {"timezone", zone},       {"timezone_abbreviation", abbreviation}};
    auto unit = [](const QString& v) { return v == "european_aqi" ? QString("EAQI") : QString("grains/m³"); };
    const qint64 shifted = now + shift_seconds_;
    if (!current.isEmpty()) {
        const qint64 t = now - ((now % 3600) + 3600) % 3600;
        QJsonObject units{{"time", unixtime ? "unixtime" : "iso8601"}, {"interval", "seconds"}};
        QJsonObject values{{"time", time_value(t, offset, unixtime)}, {"interval", 3600}};
        for (const QString& v : current) {
            units[v] = unit(v);
            values[v] = value_at(v, lat, lon, shifted - (now - t));
        }
        root["current_units"] = units;
        root["current"] = values;
    }
    if (!hourly.isEmpty()) {
        // From the place's local midnight of today, as the real service starts its days.
        const qint64 local = now + offset;
        const qint64 start = local - ((local % 86400) + 86400) % 86400 - offset;
        QJsonObject units{{"time", unixtime ? "unixtime" : "iso8601"}};
        QJsonArray times;
        std::vector<QJsonArray> series(static_cast<std::size_t>(hourly.size()));
        for (int i = 0; i < days * 24; ++i) {
            const qint64 t = start + i * 3600;
            times.append(time_value(t, offset, unixtime));
            for (int k = 0; k < hourly.size(); ++k)
                series[static_cast<std::size_t>(k)].append(value_at(hourly[k], lat, lon, t + shift_seconds_));
        }
        QJsonObject h{{"time", times}};
        for (int k = 0; k < hourly.size(); ++k) {
            units[hourly[k]] = unit(hourly[k]);
            h[hourly[k]] = series[static_cast<std::size_t>(k)];
        }
        root["hourly_units"] = units;
        root["hourly"] = h;
    }
    return HttpResponse::json(200, root);
}
