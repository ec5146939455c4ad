#include "devtools/console_text.h"

#include "weather/weather_text.h"

#include <optional>

namespace sky::devtools {

namespace {

constexpr const char* kAbsent = "-";

std::string text(const std::optional<std::string>& v) { return v ? *v : kAbsent; }
std::string number(const std::optional<double>& v) { return v ? weather::decimal_text(*v) : kAbsent; }

} // namespace

std::string city_info_text(const weather::city_info& info)
{
    std::string out;
    out += "name: " + text(info.name) + "\n";
    out += "full name: " + text(info.fullname) + "\n";
    out += "region: " + text(info.region) + "\n";
    out += "country: " + text(info.country) + "\n";
    out += "timezone: " + text(info.timezone) + "\n";
    out += "population: " + number(info.population) + "\n";
    out += "geohash: " + text(info.geohash) + "\n";
    out += "latitude: " + number(info.lat) + "\n";
    out += "longitude: " + number(info.lon);
    return out;
}

std::string weather_report_text(const weather::weather_report& r, bool with_codes)
{
    const std::optional<double> celsius =
        r.temp ? std::optional<double>(weather::celsius_from_kelvin(*r.temp)) : std::nullopt;
    std::string out;
    out += "clouds: " + number(r.clouds) + "%\n";
    out += "temperature: " + number(celsius) + " C\n";
    out += "pressure: " + number(r.pressure) + " pH\n";
    out += "humidity: " + number(r.humidity) + "%\n";
    out += "wind speed: " + number(r.wind_speed) + " m/sec\n";
    out += "rain: " + weather::decimal_text(r.rain) + " \n";
    out += "snow: " + weather::decimal_text(r.snow) + " \n";
    out += "thunderstorm: " + weather::decimal_text(r.thunderstorm) + " \n";
    out += "drizzle: " + weather::decimal_text(r.drizzle) + " \n";
    out += "mist: " + weather::decimal_text(r.mist) + " ";
    if (with_codes) {
        std::string codes;
        for (const int c : r.codes)
            codes += (codes.empty() ? "" : ",") + std::to_string(c);
        out += "\ncodes: " + codes + " ";
    }
    return out;
}

} // namespace sky::devtools
