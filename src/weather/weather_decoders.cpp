#include "weather/weather_decoders.h"

#include "platform/key_mask.h"
#include "weather/json_body.h"
#include "weather/weather_text.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace sky::weather {

namespace {

// A JSON value written as text, for the log line of a forecast step that is not an object.
std::string value_text(const QJsonValue& v)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString(); // drop "[" and "]"
}

std::optional<int> condition_code(const QJsonObject& condition)
{
    const auto id = integer_at(condition, "id");
    if (!id || *id < std::numeric_limits<int>::min() || *id > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*id);
}

weather_report decode_answer(const QJsonObject& answer, std::string_view icon_base_url)
{
    weather_report r;
    r.status = 0;
    if (has_object(answer, "main")) {
        const QJsonObject main = object_at(answer, "main");
        r.temp = number_at(main, "temp");
        r.pressure = number_at(main, "pressure");
        r.humidity = number_at(main, "humidity");
        r.status = 1;
    }
    if (has_object(answer, "wind")) {
        const QJsonObject wind = object_at(answer, "wind");
        r.wind_speed = number_at(wind, "speed");
        r.wind_deg = number_at(wind, "deg");
        r.clouds = number_at(object_at(answer, "clouds"), "all");
    }
    const QJsonArray conditions = member(answer, "weather").toArray();
    r.codes.reserve(static_cast<std::size_t>(conditions.size()));
    for (qsizetype k = 0; k < conditions.size(); ++k) {
        const QJsonObject condition = conditions.at(k).toObject();
        const auto code = condition_code(condition);
        if (code) {
            condition_intensities(r, *code);
            r.codes.push_back(*code);
        }
        if (k == 0) {
            r.first_code = code;
            if (const auto icon = text_at(condition, "icon")) {
                std::string url(icon_base_url);
                while (!url.empty() && url.back() == '/') url.pop_back();
                r.iconurl = url + "/img/w/" + percent_encode(*icon) + ".png";
            }
        }
    }
    return r;
}

// What the atmosphere allows, with room for records: a decoded value outside it (or not a
// finite number) is no weather but a broken or hostile answer, and the whole answer fails.
struct plausible_range {
    const char* member;
    double lowest, highest;
};
constexpr plausible_range kTemperatureK{"temp", 150, 350};
constexpr plausible_range kPressureHpa{"pressure", 800, 1100}; // at sea level, as the service gives it
constexpr plausible_range kHumidity{"humidity", 0, 100};
constexpr plausible_range kClouds{"clouds", 0, 100};
constexpr plausible_range kWindMs{"wind_speed", 0, 150};

bool outside(const std::optional<double>& v, const plausible_range& r)
{
    return v && !(std::isfinite(*v) && *v >= r.lowest && *v <= r.highest);
}

} // namespace

// Condition code -> intensities. Each assignment replaces the member's value.
void condition_intensities(weather_report& r, int code)
{
    if (code == 701) {
        r.mist = 1;
        return;
    }
    const int g = code / 100;
    const int t = code % 100 / 10;
    int u = code % 10;
    switch (g) {
    case 2:
        if (t == 0) {
            r.thunderstorm = 0.7;
            r.rain = (u + 1) / 3.0;
        } else if (t == 1 || t == 2) {
            r.thunderstorm = (u + 1) / 3.0;
        } else if (t == 3) {
            r.thunderstorm = 0.7;
            r.drizzle = (u + 1) / 3.0;
        }
        break;
    case 3:
        r.drizzle = (t + 1) / 2.0;
        r.rain = (u + 1) / 5.0;
        break;
    case 5:
        r.rain = (u + 1) / 5.0;
        break;
    case 6:
        if (t == 0 || t == 2) {
            r.snow = (u + 1) / 3.0;
        } else if (t == 1) {
            if (u >= 5) u -= 2;
            r.rain = u / 4.0;
            r.snow = 0.6;
        }
        break;
    default:
        break;
    }
}

const char* implausible_value(const weather_report& r)
{
    const std::pair<const std::optional<double>*, const plausible_range*> checks[] = {
        {&r.temp, &kTemperatureK}, {&r.pressure, &kPressureHpa}, {&r.humidity, &kHumidity},
        {&r.clouds, &kClouds},     {&r.wind_speed, &kWindMs},
    };
    for (const auto& [value, range] : checks)
        if (outside(*value, *range)) return range->member;
    if (r.wind_deg && !std::isfinite(*r.wind_deg)) return "wind_deg";
    return nullptr;
}

namespace {

// The first member of the answer outside its range, or null. The sea-level pressure is
// read for this alone; the ground-level one, far lower in the mountains, is not judged.
const char* implausible_member(const weather_report& r, const QJsonObject& answer)
{
    if (const char* member = implausible_value(r)) return member;
    if (outside(number_at(object_at(answer, "main"), "sea_level"), kPressureHpa)) return "sea_level";
    return nullptr;
}

// An answer with an implausible value decodes as a failed one, with one debug line naming
// the member (never the body: the line must stay short whatever the answer).
weather_report checked_answer(const QJsonObject& answer, std::string_view icon_base_url)
{
    weather_report r = decode_answer(answer, icon_base_url);
    if (const char* member = implausible_member(r, answer)) {
        qDebug().noquote() << QString::fromStdString(std::string("weather_decode: implausible ") + member);
        return {};
    }
    return r;
}

} // namespace

weather_report weather_decode(std::string_view body, std::string_view icon_base_url)
{
    const auto answer = parse_answer_object(body);
    if (!answer) {
        log_parse_failure("weather_decode", body);
        return {};
    }
    return checked_answer(*answer, icon_base_url);
}

weather_report weather_decode(const QJsonObject& answer, std::string_view icon_base_url)
{
    return checked_answer(answer, icon_base_url);
}

forecast_report weather_forecast_decode(std::string_view body, std::string_view icon_base_url)
{
    const auto answer = parse_answer_object(body);
    if (!answer) {
        log_parse_failure("weather_forecast_decode", body);
        return {};
    }
    const QJsonValue list = member(*answer, "list");
    if (!list.isArray()) return {};
    const std::int64_t offset = utc_offset_at(object_at(*answer, "city"), "timezone").value_or(0); // s

    const QJsonArray steps = list.toArray();
    forecast_report out;
    out.reserve(static_cast<std::size_t>(steps.size()));
    for (const QJsonValue& value : steps) {
        if (!value.isObject()) {
            log_parse_failure("weather_decode", value_text(value));
            out.emplace_back();
            continue;
        }
        const QJsonObject step = value.toObject();
        weather_report r = decode_answer(step, icon_base_url);
        // One implausible step and the whole forecast is suspect: it fails as a whole.
        if (const char* member = implausible_member(r, step)) {
            qDebug().noquote() << QString::fromStdString("weather_forecast_decode: implausible " + std::string(member) +
                                                         " in step " + std::to_string(out.size()));
            return {};
        }
        r.time = integer_at(step, "dt");
        if (r.time) r.time_local = *r.time + offset;
        r.time_string = text_at(step, "dt_txt");
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<city_match_list> geoid_searchbyname_decode(std::string_view body)
{
    const auto answer = parse_answer_object(body);
    if (!answer) return std::nullopt;
    const QJsonValue hits = member(object_at(*answer, "_embedded"), "city:search-results");
    if (!hits.isArray()) return std::nullopt;

    city_match_list out;
    for (const QJsonValue& value : hits.toArray()) {
        const QJsonObject hit = value.toObject();
        const auto link = text_at(object_at(object_at(hit, "_links"), "city:item"), "href");
        if (!link) continue;
        out.push_back({*link, geoid_byurl(*link), text_at(hit, "matching_full_name")});
    }
    return out;
}

std::optional<city_info> geoid_info_decode(std::string_view body)
{
    const auto answer = parse_answer_object(body);
    if (!answer || !has_object(*answer, "_links")) return std::nullopt;
    const QJsonObject links = object_at(*answer, "_links");
    const QJsonObject location = object_at(*answer, "location");
    const QJsonObject latlon = object_at(location, "latlon");

    city_info info;
    info.name = text_at(*answer, "name");
    info.fullname = text_at(*answer, "full_name");
    info.region = text_at(object_at(links, "city:admin1_division"), "name");
    info.country = text_at(object_at(links, "city:country"), "name");
    info.timezone = text_at(object_at(links, "city:timezone"), "name");
    info.population = number_at(*answer, "population");
    info.geohash = text_at(location, "geohash");
    info.lat = number_at(latlon, "latitude");
    info.lon = number_at(latlon, "longitude");
    return info;
}

} // namespace sky::weather
