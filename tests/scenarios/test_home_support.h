#pragma once
// Shared by the home screen's tests: a returning user's save file holding a home place,
// and the way onto the home screen.

#include "harness/harness.h"
#include "model/app_state.h"
#include "storage/save_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>

#include <string>

namespace sky::app::home_test {

// The weather a home slot holds: °C, hPa, per cent, per cent, m/s, then the flags.
struct SlotWeather {
    double temperature = 0, pressure = 0, clouds = 0, humidity = 0, wind_speed = 0;
    int rain = 0, snow = 0, thunderstorm = 0, drizzle = 0, mist = 0;
};

inline constexpr SlotWeather kGoodDay{20, 1013, 10, 9, 3.1};
inline constexpr SlotWeather kNormalDay{14, 1005, 60, 70, 6};
inline constexpr SlotWeather kTrickyDay{26.5, 1000, 90, 96, 11.3, 1, 0, 1, 0, 0};

inline const char* kBrighton = "Brighton, England, United Kingdom";

inline void put_slot(LocationTable& t, int i, const SlotWeather& w)
{
    t[i].location_temperature = w.temperature;
    t[i].location_pressure = w.pressure;
    t[i].location_clouds = w.clouds;
    t[i].location_humidity = w.humidity;
    t[i].location_wind_speed = w.wind_speed;
    t[i].location_rain = w.rain;
    t[i].location_snow = w.snow;
    t[i].location_thunderstorm = w.thunderstorm;
    t[i].location_drizzle = w.drizzle;
    t[i].location_mist = w.mist;
}

// The save file a returning user has after choosing a home place, written by the app's
// own save operation; `updated` is the time of the home place's last good answer (Unix
// seconds, 0 for never).
inline std::string returning_savefile(const SlotWeather& w, const std::string& fullname = kBrighton,
                                      const std::string& shortname = "Brighton", const std::string& temp_units = "c",
                                      const std::string& wind_units = "mph", std::int64_t updated = 0)
{
    QTemporaryDir dir;
    AppState s;
    s.location_table[0].location_name = fullname;
    s.location_table[0].location_shortname = shortname;
    put_slot(s.location_table, 0, w);
    s.location_table[0].location_updated = updated;
    s.temperature_units = temp_units;
    s.windspeed_units = wind_units;
    EXPECT_TRUE(storage::ini_locations_save(dir.path().toStdString(), s));
    QFile f(QString::fromStdString(storage::savefile_path(dir.path().toStdString())));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

// Its weather answered just now, as a user who opens the app sees it, or (answered false)
// never: no good answer has come for the home place yet.
inline test::HarnessOptions returning(const SlotWeather& w, DateTime t = {2026, 6, 15, 12, 0, 0}, bool answered = true)
{
    return {.time = t,
            .savefile = returning_savefile(w, kBrighton, "Brighton", "c", "mph", answered ? FixedClock(t).unix_now() : 0)};
}

// Runs frames until the home screen has been entered; the controller was created at the
// end of the last frame run, so the next step is the home screen's first frame.
inline void enter_home(test::Harness& h)
{
    for (int i = 0; i < 60 && h.rt().screen() != "rm_main"; ++i) h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
}

} // namespace sky::app::home_test
