// The temperature gauge's second line: today's highest and lowest at the home place, from
// the forecast the home screen keeps (today's steps at the place, with the current value),
// else the current value twice; never a value from before the weather came.

#include "screens/home/main_icon_temperature.h"
#include "screens/locations/locations_add_popup.h"
#include "support/drawn_text.h"
#include "test_forecast_support.h"

#include <gtest/gtest.h>
#include <string>

namespace sky::app {
namespace {

using forecast_test::forecast_from;
using forecast_test::hand_over_and_answer;
using forecast_test::settle_home;
using forecast_test::Tab;
using forecast_test::tap_close;
using forecast_test::tap_tab;
using test::Harness;

bool drawn(Harness& h, const std::string& text) { return test::find_text(test::drawn_texts(h.rt()), text).has_value(); }

// A first use: through the splash screen, a pick of Brighton whose weather does not come
// with it, so that the home screen and its gauges are up before the weather is.
TEST(TemperatureRange, AFirstPickNeverShowsAnInventedRange)
{
    Harness h;
    h.step(5);
    h.tap(540, 960);
    h.step(50);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.tap(540, 960);
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.step(40);
    h.type("Brighton\n");
    h.step();
    ASSERT_TRUE(h.answer("search=Brighton", 200, Harness::fixture("city_search_brighton_limit4.json")));
    h.step(2);
    const double row = popup->y + 300 + 30;
    h.press(300, row);
    h.step();
    h.release(300, row);
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    for (const auto& r : h.http().pending())
        if (r.url.find("/data/2.5/") != std::string::npos) h.http().fail(r.id);
    auto look = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step();
            EXPECT_FALSE(drawn(h, "0\u00B0/0\u00B0")) << "frame " << i;
            if (auto* t = h.rt().first<MainIconTemperature>(); t && t->has_weather) {
                EXPECT_EQ(t->temp_max, t->temperature) << "frame " << i;
                EXPECT_EQ(t->temp_min, t->temperature) << "frame " << i;
            }
        }
    };
    look(30 + 45 + 20); // the hand-off, the home screen entered again, its first refresh
    ASSERT_EQ(h.rt().screen(), "rm_main");
    auto* gauge = h.rt().first<MainIconTemperature>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->has_weather);

    // The refresh's lookup is answered at last, with the gauge on screen.
    ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json")));
    look(30);
    EXPECT_TRUE(gauge->has_weather);
    EXPECT_TRUE(drawn(h, "20\u00B0/20\u00B0")); // the current value twice: no forecast yet
}

// The weather comes while the gauge is on screen: the line follows it, not the stored value.
TEST(TemperatureRange, TheLineFollowsTheCurrentValueNotTheStoredOne)
{
    Harness h(home_test::returning({.temperature = 15, .pressure = 1013, .humidity = 50, .wind_speed = 3}));
    home_test::enter_home(h);
    h.step(60);
    EXPECT_TRUE(drawn(h, "15\u00B0/15\u00B0"));
    h.state().location_table[0].location_temperature = 27;
    h.step();
    EXPECT_TRUE(drawn(h, "27\u00B0/27\u00B0"));
    EXPECT_FALSE(drawn(h, "27\u00B0/15\u00B0"));
}

// At 12:00 the kept forecast's steps fall at 12, 15, 18 and 21 today (8, 12, 14 and 12 °C)
// and on from midnight; with 14 °C now the day runs from 8 to 14, or, at 5 °C now, 5 to 14.
// A step of tomorrow (03:00, 4 °C) counts for no bound.
TEST(TemperatureRange, TodaysStepsOfTheKeptForecastWithTheCurrentValue)
{
    for (const auto& [units, current, line] :
         {std::tuple{"c", 14.0, "14\u00B0/8\u00B0"}, std::tuple{"c", 5.0, "14\u00B0/5\u00B0"},
          std::tuple{"f", 14.0, "57\u00B0/46\u00B0"}}) {
        SCOPED_TRACE(line);
        Harness h(forecast_test::home_at(12));
        h.state().temperature_units = units;
        settle_home(h);
        tap_tab(h, Tab::hourly);
        hand_over_and_answer(h, forecast_from(h.clock().unix_now()));
        tap_close(h);
        h.step(80);
        h.state().location_table[0].location_temperature = current;
        h.step();
        auto* t = h.rt().first<MainIconTemperature>();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(drawn(h, line));
    }
}

// The kept forecast is the home place's: another home place shows its own value twice.
TEST(TemperatureRange, AnotherPlacesForecastCountsForNothing)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    hand_over_and_answer(h, forecast_from(h.clock().unix_now()));
    tap_close(h);
    h.step(80);
    h.state().location_table[0].location_name = "London, England, United Kingdom";
    h.step();
    EXPECT_TRUE(drawn(h, "14\u00B0/14\u00B0"));
}

} // namespace
} // namespace sky::app
