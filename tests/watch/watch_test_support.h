#pragma once
// A watcher's world for tests: a data and config folder of its own, a clock, an HTTP
// client that answers by address, a notifier that records what it was told, and forecast
// bodies in the weather service's wire form with the pressures a test names.

#include "platform/clock.h"
#include "platform/desktop_notifier.h"
#include "platform/http_client.h"
#include "watch/watch_run.h"
#include "weather/builtin_city_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace sky::watch::test {

inline constexpr const char* kWeatherBase = "http://weather.test";
inline constexpr const char* kBrighton = "Brighton, England, United Kingdom";

inline std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string fixture(const std::string& name) { return read_all(std::string(SKYEASE_FIXTURES_DIR) + "/" + name); }

// Answers each GET by the first route whose text the address contains; an address no
// route names fails as unreachable. Every address asked is recorded.
class RoutedHttpClient final : public HttpClient {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        bool unreachable = false;
    };
    std::map<std::string, Answer> routes;
    std::vector<std::string> asked;

    int get(const std::string& url) override
    {
        asked.push_back(url);
        HttpResponse r;
        r.id = next_id_++;
        for (const auto& [part, a] : routes)
            if (url.find(part) != std::string::npos && !a.unreachable) {
                r.client_status = HttpClientStatus::ok;
                r.http_status = a.status;
                r.body = a.body;
                break;
            }
        done_.push_back(std::move(r));
        return done_.back().id;
    }
    std::vector<HttpResponse> take_completed() override
    {
        std::vector<HttpResponse> out(done_.begin(), done_.end());
        done_.clear();
        return out;
    }

  private:
    int next_id_ = 1;
    std::deque<HttpResponse> done_;
};

class RecordingNotifier final : public DesktopNotifier {
  public:
    std::vector<DesktopNotification> told;
    bool refuse = false;
    bool notify(const DesktopNotification& n) override
    {
        if (refuse) return false;
        told.push_back(n);
        return true;
    }
};

// A forecast in three-hour steps from `first` (Unix seconds), one pressure a step.
inline std::string forecast_body(std::int64_t first, const std::vector<double>& hpa)
{
    std::string list;
    for (std::size_t i = 0; i < hpa.size(); ++i) {
        const std::int64_t t = first + static_cast<std::int64_t>(i) * 3 * 3600;
        const DateTime at = utc_date_time(t);
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", at.year, at.month, at.day, at.hour, at.minute,
                      at.second);
        char step[512];
        std::snprintf(step, sizeof step,
                      R"({"dt":%lld,"main":{"temp":283.15,"pressure":%g,"sea_level":%g,"humidity":70},)"
                      R"("weather":[{"id":803,"main":"Clouds","description":"broken clouds","icon":"04d"}],)"
                      R"("clouds":{"all":75},"wind":{"speed":4.1,"deg":220},"dt_txt":"%s"})",
                      static_cast<long long>(t), hpa[i], hpa[i], when);
        if (!list.empty()) list += ",";
        list += step;
    }
    return R"({"cod":"200","message":0,"cnt":)" + std::to_string(hpa.size()) + R"(,"list":[)" + list +
           R"(],"city":{"id":2654710,"name":"Brighton","country":"GB","timezone":0}})";
}

// The keyless service's forecast (its hourly wire form), hour by hour from `first` (Unix
// seconds, a full hour), the pressure of each hour read off the three-hour steps `hpa`
// between which it lies.
inline std::string open_meteo_forecast_body(std::int64_t first, const std::vector<double>& hpa)
{
    std::string time, temp, humidity, pressure, clouds, wind, direction, code;
    const std::size_t hours = (hpa.size() - 1) * 3 + 1;
    for (std::size_t h = 0; h < hours; ++h) {
        const std::size_t i = h / 3;
        const double p = i + 1 < hpa.size() ? hpa[i] + (hpa[i + 1] - hpa[i]) * static_cast<double>(h % 3) / 3 : hpa[i];
        const char* sep = h == 0 ? "" : ",";
        time += sep + std::to_string(first + static_cast<std::int64_t>(h) * 3600);
        temp += std::string(sep) + "10.5";
        humidity += std::string(sep) + "70";
        char v[32];
        std::snprintf(v, sizeof v, "%s%.2f", sep, p);
        pressure += v;
        clouds += std::string(sep) + "75";
        wind += std::string(sep) + "4.1";
        direction += std::string(sep) + "220";
        code += std::string(sep) + "3";
    }
    return R"({"latitude":50.83,"longitude":-0.14,"utc_offset_seconds":0,"timezone":"Europe/London","hourly":{"time":[)" +
           time + "],\"temperature_2m\":[" + temp + "],\"relative_humidity_2m\":[" + humidity +
           "],\"pressure_msl\":[" + pressure + "],\"cloud_cover\":[" + clouds + "],\"wind_speed_10m\":[" + wind +
           "],\"wind_direction_10m\":[" + direction + "],\"weather_code\":[" + code + "]}}";
}

inline std::string open_meteo_current_body(std::int64_t at, double hpa)
{
    return R"({"latitude":50.83,"longitude":-0.14,"utc_offset_seconds":0,"current":{"time":)" + std::to_string(at) +
           R"(,"interval":900,"temperature_2m":10.5,"relative_humidity_2m":70,"pressure_msl":)" + std::to_string(hpa) +
           R"(,"cloud_cover":75,"wind_speed_10m":4.1,"wind_direction_10m":220,"weather_code":3}})";
}

// The current weather of Brighton with the given pressure.
inline std::string current_body(double hpa)
{
    std::string body = fixture("weather_2654710_good_day.json");
    const std::string from = "\"pressure\": 1015";
    const auto at = body.find(from);
    if (at != std::string::npos) body.replace(at, from.size(), "\"pressure\": " + std::to_string(hpa));
    return body;
}

// A data folder with a save file naming Brighton as home, a config folder with a key.
class WatchWorld {
  public:
    QTemporaryDir dir;
    WatchPaths paths;
    FixedClock clock{DateTime{2027, 1, 4, 10, 0, 0}};
    RoutedHttpClient* routes = nullptr; // inside the catalogue's client, which owns it
    RecordingNotifier notifier;
    bool app_is_open = false;

    WatchWorld()
    {
        auto inner = std::make_unique<RoutedHttpClient>();
        routes = inner.get();
        http_ = std::make_unique<weather::BuiltinCityClient>(std::move(inner));
        paths.data_dir = (dir.path() + "/data").toStdString();
        paths.config_dir = (dir.path() + "/config").toStdString();
        QDir().mkpath(QString::fromStdString(paths.data_dir));
        QDir().mkpath(QString::fromStdString(paths.config_dir));
        write(paths.config_dir + "/services.ini", std::string("[services]\nweather_base_url=") + kWeatherBase +
                                                      "\nweather_icon_base_url=http://icons.test\nweather_key=k3y\n");
        save_file("5");
    }

    void save_file(const std::string& alert)
    {
        write(paths.data_dir + "/savefile.ini",
              std::string("[General]\nHaveUsed=\"true\"\n[Location]\nLocation Home=0\nLocations Count=0\n"
                          "Location Name 0=\"") +
                  kBrighton + "\"\nLocation Shortname 0=\"Brighton\"\n[Preferences]\nBackground Warning=\"true\"\n"
                          "Pressure Alert=\"" +
                  alert + "\"\n");
    }

    static void write(const std::string& path, const std::string& text)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::int64_t now() const { return clock.unix_now(); }

    // Answers for the next runs: the current weather and a forecast from an hour ago.
    void answer(double current_hpa, const std::vector<double>& forecast_hpa)
    {
        routes->routes["/data/2.5/weather?"] = {200, current_body(current_hpa)};
        routes->routes["/data/2.5/forecast?"] = {200, forecast_body(now() - 3600, forecast_hpa)};
    }

    WatchEnd run()
    {
        WatchDevices d{clock, *http_, nullptr, notifier, [this] { return app_is_open; }};
        return watch_run(paths, d);
    }

    std::string state_path() const { return paths.data_dir + "/watch.ini"; }
    HttpClient* http_client() { return http_.get(); }

  private:
    std::unique_ptr<weather::BuiltinCityClient> http_;
};

} // namespace sky::watch::test
