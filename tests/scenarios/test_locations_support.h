#pragma once
// Shared by the saved-locations scenario tests: places, their save file, the way in.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "screens/locations/locations_card_location.h"
#include "storage/save_file.h"
#include "support/must.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::app::locations_test {

using test::Harness;

struct Place {
    std::string name, shortname;
    double temperature = 0, pressure = 1013, clouds = 0, humidity = 0, wind_speed = 0;
    int rain = 0, snow = 0, thunderstorm = 0;
};

// The save file that the app itself would write for these places.
inline std::string savefile_with(const std::vector<Place>& places, int home)
{
    AppState s;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        LocationTable& t = s.location_table;
        t[i].location_name = p.name;
        t[i].location_shortname = p.shortname;
        t[i].location_temperature = p.temperature;
        t[i].location_pressure = p.pressure;
        t[i].location_clouds = p.clouds;
        t[i].location_humidity = p.humidity;
        t[i].location_wind_speed = p.wind_speed;
        t[i].location_rain = p.rain;
        t[i].location_snow = p.snow;
        t[i].location_thunderstorm = p.thunderstorm;
    }
    s.locations_count = static_cast<int>(places.size()) - 1;
    s.location_home = home;
    QTemporaryDir dir;
    storage::ini_locations_save(dir.path().toStdString(), s);
    QFile f(QString::fromStdString(storage::savefile_path(dir.path().toStdString())));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

// What a fresh start would read back from the harness's save file.
inline AppState reloaded(const Harness& h)
{
    AppState s;
    storage::ini_locations_load(h.data_dir(), s);
    return s;
}

// Boots a returning user and closes the home screen towards the saved places.
inline void enter_locations(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
}

inline LocationsCardLocation* card_of(Harness& h, int slot)
{
    for (auto* c : h.rt().all_of<LocationsCardLocation>())
        if (c->temp_num == slot && !c->deleted) return c;
    return nullptr;
}

// The same, for a test that goes on with the card: a missing one fails that test alone.
inline LocationsCardLocation& card_at(Harness& h, int slot)
{
    return test::must(card_of(h, slot), "the card of slot " + std::to_string(slot));
}

} // namespace sky::app::locations_test
