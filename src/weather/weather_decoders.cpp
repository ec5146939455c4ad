#include "weather/weather_decoders.h"

#include "platform/log_guard.h"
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

// A 40-step forecast, the largest answer the services send, is about 16 KB; a body beyond
// 1 MiB is no answer of theirs and is refused before parsing, as a parse failure.
constexpr std::size_t kMaxBodyBytes = std::size_t(1) << 20;
// Bytes of the body in its debug line: enough to recognise an error page.
constexpr std::size_t kMaxLoggedBodyBytes = 2000;
constexpr std::size_t kMaskedBodyBytes = 64 * 1024;

QJsonValue member(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)); }

QJsonObject object_at(const QJsonObject& o, const char* key) { return member(o, key).toObject(); }

bool has_object(const QJsonObject& o, const char* key) { return member(o, key).isObject(); }

std::optional<double> number_at(const QJsonObject& o, const char* key)
{
    const QJsonValue v = member(o, key);
    if (!v.isDouble()) return std::nullopt;
    return v.toDouble();
}

// No place keeps a time more than 18 hours from UTC (ISO 8601's widest offset).
constexpr std::int64_t kMostUtcOffsetSeconds = 18 * 3600;

// Whole numbers within +-9e15 (exact in a double); anything else counts as absent.
std::optional<std::int64_t> integer_at(const QJsonObject& o, const char* key)
{
    const auto d = number_at(o, key);
    if (!d || std::trunc(*d) != *d || std::fabs(*d) > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(*d);
}

std::optional<std::string> text_at(const QJsonObject& o, const char* key)
{
    const QJsonValue v = member(o, key);
    if (!v.isString()) return std::nullopt;
    return v.toString().toStdString();
}

std::optional<QJsonObject> parse_object(std::string_view body)
{
    if (body.size() > kMaxBodyBytes) return std::nullopt; // refused unread
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

// Drops a UTF-8 sequence cut short at the end of `s` (escapes are plain ASCII, so only a
// body's own multi-byte character can be cut).
void drop_cut_character(std::string& s)
{
    for (std::size_t back = 1; back <= 4 && back <= s.size(); ++back) {
        const auto c = static_cast<unsigned char>(s[s.size() - back]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) s.resize(s.size() - back);
        return;
    }
}

// The logged body stays on one line (control characters and the Unicode line breaks
// U+0085, U+2028 and U+2029 escaped), never shows a key parameter's value, and holds at
// most kMaxLoggedBodyBytes of the body, cut at a character boundary and marked "…".
std::string log_safe(std::string_view whole_body)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // Masked before the cut, so a value running past it is hidden whole; far more of the
    // body than is logged, so no value can start in the logged part and end unmasked. The
    // configured keys go first, whole: a key holding "key=" is never half hidden.
    const std::string body = log_guard_mask(whole_body.substr(0, kMaskedBodyBytes));
    std::string out;
    out.reserve(std::min(body.size(), kMaxLoggedBodyBytes) + 16);
    std::size_t i = 0;
    while (i < body.size()) {
        if (out.size() >= kMaxLoggedBodyBytes) break;
        const auto c = static_cast<unsigned char>(body[i]);
        const std::string_view rest = std::string_view(body).substr(i);
        if (rest.substr(0, 2) == "\xC2\x85") { out += "\\u0085"; i += 2; continue; }
        if (rest.substr(0, 3) == "\xE2\x80\xA8") { out += "\\u2028"; i += 3; continue; }
        if (rest.substr(0, 3) == "\xE2\x80\xA9") { out += "\\u2029"; i += 3; continue; }
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) { out += "\\x"; out += hex[c >> 4]; out += hex[c & 0x0F]; }
        else out += body[i];
        ++i;
    }
    if (i < body.size() || whole_body.size() > kMaskedBodyBytes) {
        drop_cut_character(out);
        out += "\xE2\x80\xA6 (" + std::to_string(whole_body.size()) + " bytes)";
    }
    return out;
}

void log_parse_failure(const char* decoder, std::string_view body)
{
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    const std::string line = std::string(decoder) + ": json parsing failed: " + log_safe(body);
    qDebug().noquote() << QString::fromStdString(line);
}

// A JSON value written as text, for the log line of a forecast step that is not an object.
std::string value_text(const QJsonValue& v)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString(); // drop "[" and "]"
}

// Condition code -> intensities. Each assignment replaces the member's value.
void apply_condition_code(weather_report& r, int code)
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
            apply_condition_code(r, *code);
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

// The first member of the answer outside its range, or null. The sea-level pressure is
// read for this alone; the ground-level one, far lower in the mountains, is not judged.
const char* implausible_member(const weather_report& r, const QJsonObject& answer)
{
    const std::pair<const std::optional<double>*, const plausible_range*> checks[] = {
        {&r.temp, &kTemperatureK}, {&r.pressure, &kPressureHpa}, {&r.humidity, &kHumidity},
        {&r.clouds, &kClouds},     {&r.wind_speed, &kWindMs},
    };
    for (const auto& [value, range] : checks)
        if (outside(*value, *range)) return range->member;
    if (outside(number_at(object_at(answer, "main"), "sea_level"), kPressureHpa)) return "sea_level";
    if (r.wind_deg && !std::isfinite(*r.wind_deg)) return "wind_deg";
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
    const auto answer = parse_object(body);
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
    const auto answer = parse_object(body);
    if (!answer) {
        log_parse_failure("weather_forecast_decode", body);
        return {};
    }
    const QJsonValue list = member(*answer, "list");
    if (!list.isArray()) return {};
    std::int64_t offset = integer_at(object_at(*answer, "city"), "timezone").value_or(0); // s
    if (offset < -kMostUtcOffsetSeconds || offset > kMostUtcOffsetSeconds) offset = 0;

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
    const auto answer = parse_object(body);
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
    const auto answer = parse_object(body);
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
