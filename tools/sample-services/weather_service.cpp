/*
 * Builds the JSON answers for current weather and forecast. Both handlers first call city_for,
 * which checks the key and finds the city or fills in a refusal, then ask the model for Conditions
 * and lay these out as JSON. Weather is read at the requested time plus shift_seconds_, whereas
 * timestamps, sun times, day or night icons and the UTC offset use the unshifted time. Absent rain
 * or snow is left out of the body instead of being sent as zero.
 */
#include "weather_service.h"

#include "key_check.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

namespace {

double round2(double v) { return std::round(v * 100) / 100; }
// Adds 273.15 while assess_weather takes off 273, so 20 °C goes out as 293.15 and is judged as
// 20.15. Limits on the temperature need that margin.
double kelvin(double celsius) { return round2(celsius + 273.15); }

HttpResponse refused_key()
{
    return HttpResponse::json(401, QJsonObject{
        {"cod", 401},
        {"message", "Invalid API key. Please see https://openweathermap.org/faq#error401 for more info."},
    });
}

// Keeps the order of the codes, so the most important condition comes first in the array.
QJsonArray weather_array(const Conditions& c, bool daylight)
{
    QJsonArray out;
    for (int code : c.codes)
        out.append(QJsonObject{
            {"id", code},
            {"main", WeatherService::main_text(code)},
            {"description", WeatherService::description(code)},
            {"icon", WeatherService::icon(code, daylight)},
        });
    return out;
}

QJsonObject wind(const Conditions& c)
{
    return QJsonObject{{"speed", c.wind_speed}, {"deg", c.wind_deg}, {"gust", c.wind_gust}};
}

} // namespace

// Catalogue and model are kept by reference and must outlive the service. The model has to be
// built on this same catalogue object, because it locates a city by its address there.
WeatherService::WeatherService(const CityCatalogue& catalogue, const WeatherModel& model,
                               QByteArray key, qint64 shift_seconds)
    : catalogue_(catalogue), model_(model), key_(std::move(key)), shift_seconds_(shift_seconds) {}

HttpResponse WeatherService::not_found()
{
    return HttpResponse::json(404, QJsonObject{{"cod", "404"}, {"message", "Internal error"}});
}

// Codes outside the listed groups, apart from 800, come out as "Clouds"; description falls back on
// this text in lower case, so 502 becomes "rain".
QString WeatherService::main_text(int code)
{
    switch (code / 100) {
    case 2: return "Thunderstorm";
    case 3: return "Drizzle";
    case 5: return "Rain";
    case 6: return "Snow";
    case 7: return "Mist";
    default: return code == 800 ? "Clear" : "Clouds";
    }
}

QString WeatherService::description(int code)
{
    switch (code) {
    case 211: return "thunderstorm";
    case 212: return "heavy thunderstorm";
    case 300: return "light intensity drizzle";
    case 500: return "light rain";
    case 501: return "moderate rain";
    case 600: return "light snow";
    case 601: return "snow";
    case 602: return "heavy snow";
    case 701: return "mist";
    case 800: return "clear sky";
    case 801: return "few clouds";
    case 802: return "scattered clouds";
    case 803: return "broken clouds";
    case 804: return "overcast clouds";
    default: return main_text(code).toLower();
    }
}

QString WeatherService::icon(int code, bool daylight)
{
    QString base;
    // The exceptions inside group 5 must come before its general case: 520 to 531 take the drizzle
    // icon and 511 the snow icon, leaving 10 for the other rain codes. For example, 501 by day
    // gives "10d".
    if (code / 100 == 2) base = "11";
    else if (code / 100 == 3 || (code >= 520 && code <= 531)) base = "09";
    else if (code == 511 || code / 100 == 6) base = "13";
    else if (code / 100 == 5) base = "10";
    else if (code / 100 == 7) base = "50";
    else if (code == 800) base = "01";
    else if (code == 801) base = "02";
    else if (code == 802) base = "03";
    else base = "04";
    return base + (daylight ? "d" : "n");
}

// Returns null exactly when it has filled in refusal, so callers must test the pointer first. The
// key is checked before the id: a request with a wrong key gets 401 whatever its id, and learns
// nothing about which cities exist.
const City* WeatherService::city_for(const HttpRequest& request, HttpResponse& refusal) const
{
    // Twelve digits at most, so the conversion to a 64-bit number below can't overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    bool malformed = false;
    const auto key = request.query_value("appid", &malformed);
    if (!key || !key_matches(key_, *key)) {
        refusal = refused_key();
        return nullptr;
    }
    // A missing, malformed or non-numeric id is answered with 400; a well-formed id that the
    // catalogue lacks gets 404.
    const auto id = request.query_value("id", &malformed);
    if (malformed || !id || !digits.match(*id).hasMatch()) {
        refusal = HttpResponse::json(400, QJsonObject{{"cod", "400"}, {"message", "invalid city id"}});
        return nullptr;
    }
    const City* city = catalogue_.find(id->toLongLong());
    if (!city)
        refusal = HttpResponse::json(404, QJsonObject{{"cod", "404"}, {"message", "city not found"}});
    return city;
}

HttpResponse WeatherService::current(const HttpRequest& request, qint64 now) const
{
    HttpResponse refusal;
    const City* city = city_for(request, refusal);
    if (!city)
        return refusal;
    // Only the weather is shifted. Sunrise, sunset and the icon's day or night stay tied to the
    // real time, so they agree with dt.
    const Conditions c = model_.at(*city, now + shift_seconds_);
    const auto [rise, set] = model_.sun_times(*city, now);
    // Here cod is the number 200, while forecast sends it as a string; a client that reads it by
    // type depends on the difference. Minimum and maximum are fixed offsets around the one
    // modelled temperature.
    QJsonObject body{
        {"coord", QJsonObject{{"lon", std::round(city->longitude * 1e4) / 1e4},
                              {"lat", std::round(city->latitude * 1e4) / 1e4}}},
        {"weather", weather_array(c, model_.is_daylight(*city, now))},
        {"base", "stations"},
        {"main", QJsonObject{
            {"temp", kelvin(c.temp_c)},
            {"feels_like", kelvin(c.feels_like_c)},
            {"temp_min", kelvin(c.temp_c - 1.07)},
            {"temp_max", kelvin(c.temp_c + 1.16)},
            {"pressure", c.pressure},
            {"humidity", c.humidity},
            {"sea_level", c.pressure},
            {"grnd_level", c.pressure - 2},
        }},
        {"visibility", c.visibility},
        {"wind", wind(c)},
        {"clouds", QJsonObject{{"all", c.clouds}}},
        {"dt", now},
        {"sys", QJsonObject{{"type", 2}, {"id", 2000000 + static_cast<int>(city->geonameid % 100000)},
                            {"country", city->country_code}, {"sunrise", rise}, {"sunset", set}}},
        {"timezone", model_.utc_offset(*city, now)},
        {"id", city->geonameid},
        {"name", city->name},
        {"cod", 200},
    };
    // The model gives millimetres per three hours and this field is per hour, so 3 mm is sent as
    // 1.
    if (c.rain_mm > 0)
        body.insert("rain", QJsonObject{{"1h", round2(c.rain_mm / 3)}});
    if (c.snow_mm > 0)
        body.insert("snow", QJsonObject{{"1h", round2(c.snow_mm / 3)}});
    return HttpResponse::json(200, body);
}

HttpResponse WeatherService::forecast(const HttpRequest& request, qint64 now) const
{
    HttpResponse refusal;
    const City* city = city_for(request, refusal);
    if (!city)
        return refusal;
    const qint64 step = WeatherModel::k_slot_seconds;
    // Strictly later than now: a request at exactly 10800 starts at 21600, not at 10800.
    const qint64 first = (now / step + 1) * step; // the next three-hour mark, UTC
    QJsonArray list;
    for (int i = 0; i < k_forecast_steps; ++i) {
        const qint64 dt = first + i * step;
        // Steps are as long as the model's slots, so each entry falls in a slot of its own,
        // whatever the shift.
        const Conditions c = model_.at(*city, dt + shift_seconds_);
        const bool day = model_.is_daylight(*city, dt);
        QJsonObject entry{
            {"dt", dt},
            {"main", QJsonObject{
                {"temp", kelvin(c.temp_c)},
                {"feels_like", kelvin(c.feels_like_c)},
                {"temp_min", kelvin(c.temp_c - 0.6)},
                {"temp_max", kelvin(c.temp_c + 0.4)},
                {"pressure", c.pressure},
                {"sea_level", c.pressure},
                {"grnd_level", c.pressure - 2},
                {"humidity", c.humidity},
                {"temp_kf", 0.5},
            }},
            {"weather", weather_array(c, day)},
            {"clouds", QJsonObject{{"all", c.clouds}}},
            {"wind", wind(c)},
            {"visibility", c.visibility},
            {"pop", c.pop},
            {"sys", QJsonObject{{"pod", day ? "d" : "n"}}},
            {"dt_txt", QDateTime::fromSecsSinceEpoch(dt, QTimeZone::utc()).toString("yyyy-MM-dd HH:mm:ss")},
        };
        // The entry covers three hours like the model's amount, so it is sent undivided, unlike in
        // current.
        if (c.rain_mm > 0)
            entry.insert("rain", QJsonObject{{"3h", c.rain_mm}});
        if (c.snow_mm > 0)
            entry.insert("snow", QJsonObject{{"3h", c.snow_mm}});
        list.append(entry);
    }
    // The city block describes the time of the request, not the forecast steps: one sunrise,
    // sunset and UTC offset serve the whole list.
    const auto [rise, set] = model_.sun_times(*city, now);
    return HttpResponse::json(200, QJsonObject{
        {"cod", "200"},
        {"message", 0},
        {"cnt", k_forecast_steps},
        {"list", list},
        {"city", QJsonObject{
            {"id", city->geonameid},
            {"name", city->name},
            {"coord", QJsonObject{{"lat", std::round(city->latitude * 1e4) / 1e4},
                                  {"lon", std::round(city->longitude * 1e4) / 1e4}}},
            {"country", city->country_code},
            {"population", city->population},
            {"timezone", model_.utc_offset(*city, now)},
            {"sunrise", rise},
            {"sunset", set},
        }},
    });
}
