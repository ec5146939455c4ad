#include "weather/open_meteo_decoders.h"

#include "weather/json_body.h"
#include "weather/weather_decoders.h"
#include "weather/wmo_weather_codes.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QString>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace sky::weather {

namespace {

constexpr double kCelsiusToKelvin = 273.15;

// The seven series, as named in the request and in both answer forms.
struct Series {
    QJsonValue temperature, humidity, pressure, clouds, wind_speed, wind_direction, code;
};

// One series' value at a step: a number, or absent (null, missing, wrong type).
std::optional<double> value_at(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    return v.toDouble();
}

std::optional<int> wmo_code(const std::optional<double>& v)
{
    if (!v || std::trunc(*v) != *v || std::fabs(*v) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

// A report from one step's values; status 0 when a value the judgement needs is missing.
weather_report report_of(const Series& s)
{
    weather_report r;
    r.status = 0;
    const auto temperature = value_at(s.temperature);
    const auto pressure = value_at(s.pressure);
    const auto humidity = value_at(s.humidity);
    if (!temperature || !pressure || !humidity) return r;
    r.status = 1;
    r.temp = *temperature + kCelsiusToKelvin;
    r.pressure = pressure;
    r.humidity = humidity;
    r.clouds = value_at(s.clouds);
    r.wind_speed = value_at(s.wind_speed);
    r.wind_deg = value_at(s.wind_direction);
    if (const auto wmo = wmo_code(value_at(s.code))) {
        if (const auto code = condition_code_of_wmo(*wmo)) {
            condition_intensities(r, *code);
            r.codes.push_back(*code);
            r.first_code = *code;
        }
    }
    return r;
}

Series current_series(const QJsonObject& current)
{
    return {member(current, "temperature_2m"), member(current, "relative_humidity_2m"),
            member(current, "pressure_msl"),   member(current, "cloud_cover"),
            member(current, "wind_speed_10m"), member(current, "wind_direction_10m"),
            member(current, "weather_code")};
}

struct HourlyArrays {
    QJsonArray temperature, humidity, pressure, clouds, wind_speed, wind_direction, code;

    Series at(qsizetype i) const
    {
        const auto get = [i](const QJsonArray& a) { return i < a.size() ? a.at(i) : QJsonValue(); };
        return {get(temperature), get(humidity),       get(pressure), get(clouds),
                get(wind_speed),  get(wind_direction), get(code)};
    }
};

HourlyArrays hourly_arrays(const QJsonObject& hourly)
{
    const auto array = [&hourly](const char* key) { return member(hourly, key).toArray(); };
    return {array("temperature_2m"), array("relative_humidity_2m"), array("pressure_msl"), array("cloud_cover"),
            array("wind_speed_10m"), array("wind_direction_10m"),   array("weather_code")};
}

std::string utc_text(std::int64_t unix_seconds)
{
    return QDateTime::fromSecsSinceEpoch(unix_seconds, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// Seconds east of UTC; anything beyond 18 hours is no offset.
std::int64_t utc_offset(const QJsonObject& answer) { return utc_offset_at(answer, "utc_offset_seconds").value_or(0); }

void log_implausible(const char* decoder, const char* member, const std::string& where = {})
{
    qDebug().noquote() << QString::fromStdString(std::string(decoder) + ": implausible " + member + where);
}

} // namespace

weather_report open_meteo_current_decode(std::string_view body)
{
    const auto answer = parse_answer_object(body);
    if (!answer) {
        log_parse_failure("open_meteo_current_decode", body);
        return {};
    }
    if (!has_object(*answer, "current")) {
        weather_report failed;
        failed.status = 0;
        return failed;
    }
    weather_report r = report_of(current_series(object_at(*answer, "current")));
    if (const char* bad = implausible_value(r)) {
        log_implausible("open_meteo_current_decode", bad);
        return {};
    }
    return r;
}

forecast_report open_meteo_forecast_decode(std::string_view body, std::int64_t now_unix)
{
    const auto answer = parse_answer_object(body);
    if (!answer) {
        log_parse_failure("open_meteo_forecast_decode", body);
        return {};
    }
    const QJsonObject hourly = object_at(*answer, "hourly");
    const QJsonValue times_value = member(hourly, "time");
    if (!times_value.isArray()) return {};
    const QJsonArray times = times_value.toArray();
    const HourlyArrays arrays = hourly_arrays(hourly);
    const std::int64_t offset = utc_offset(*answer);

    forecast_report out;
    out.reserve(kOpenMeteoForecastSteps);
    std::int64_t last = now_unix; // steps strictly later, in order, each once
    for (qsizetype i = 0; i < times.size() && static_cast<int>(out.size()) < kOpenMeteoForecastSteps; ++i) {
        const auto t = value_at(times.at(i));
        if (!t || std::trunc(*t) != *t || std::fabs(*t) > 9e15) continue;
        const auto time = static_cast<std::int64_t>(*t);
        if (time <= last || time % kForecastStepSeconds != 0) continue;
        last = time;
        weather_report r = report_of(arrays.at(i));
        // One implausible step and the whole forecast is suspect, as with the keyed one.
        if (const char* bad = implausible_value(r)) {
            log_implausible("open_meteo_forecast_decode", bad, " in step " + std::to_string(out.size()));
            return {};
        }
        r.time = time;
        r.time_local = time + offset;
        r.time_string = utc_text(time);
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace sky::weather
