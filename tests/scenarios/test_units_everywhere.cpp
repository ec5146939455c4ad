// The units chosen in Settings hold on every screen that shows a temperature or a wind
// speed: the hourly and daily panels, the saved-places cards and the route cards, each
// converted once and rounded as the home gauges round.

#include "support/drawn_text.h"
#include "test_forecast_support.h"
#include "test_locations_support.h"
#include "test_route_support.h"

#include <gtest/gtest.h>
#include <string>

namespace sky::app {
namespace {

using forecast_test::hand_over_and_answer;
using forecast_test::settle_home;
using forecast_test::Tab;
using forecast_test::tap_tab;
using test::Harness;

bool drawn(Harness& h, const std::string& text) { return test::find_text(test::drawn_texts(h.rt()), text).has_value(); }

test::HarnessOptions fahrenheit_kph_home()
{
    return {.time = {2026, 6, 15, 12, 0, 0},
            .savefile = home_test::returning_savefile(home_test::kNormalDay, home_test::kBrighton, "Brighton", "f",
                                                      "kph", FixedClock({2026, 6, 15, 12, 0, 0}).unix_now())};
}

// The recorded steps: 0 is 8.15 °C and 1.5 m/s, 3 is 12.39 °C and 6.6 m/s.
TEST(UnitsEverywhere, TheForecastPanelsShowFahrenheitAndKph)
{
    {
        Harness h(fahrenheit_kph_home());
        settle_home(h);
        tap_tab(h, Tab::hourly);
        hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
        h.step(80);
        auto* p = h.rt().first<TabHourlyController>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->cell(0, 2), "46\u00B0"); // 8 °C
        EXPECT_EQ(p->cell(0, 4), "5kph");
        EXPECT_EQ(p->cell(3, 4), "24kph");
        EXPECT_TRUE(drawn(h, "46\u00B0"));
        EXPECT_TRUE(drawn(h, "kph"));
        EXPECT_FALSE(drawn(h, "8\u00B0"));
        for (const auto& t : test::drawn_texts(h.rt()))
            EXPECT_EQ(t.text.find("m/s"), std::string::npos) << t.text;
        h.render_png("forecast_hourly_fahrenheit_kph");
    }
    {
        Harness h(fahrenheit_kph_home());
        settle_home(h);
        tap_tab(h, Tab::daily);
        hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
        h.step(80);
        auto* p = h.rt().first<TabDailyController>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->temperature_cell(0), "54\u00B0"); // 12 °C
        EXPECT_EQ(p->cell(0, 1), "24kph");
        EXPECT_TRUE(drawn(h, "54\u00B0"));
        EXPECT_TRUE(drawn(h, "24kph"));
        for (const auto& t : test::drawn_texts(h.rt()))
            EXPECT_EQ(t.text.find("m/s"), std::string::npos) << t.text;
    }
}

TEST(UnitsEverywhere, TheSavedPlacesCardsShowFahrenheit)
{
    using locations_test::Place;
    Harness h({.savefile = locations_test::savefile_with(
                   {Place{"Brighton, England, United Kingdom", "Brighton", 11.4, 1013, 10, 50, 3},
                    Place{"London, England, United Kingdom", "London", -3.5, 1013, 10, 50, 3}},
                   0)});
    locations_test::enter_locations(h);
    h.state().temperature_units = "f"; // entering the screen read the file's "c"
    h.step(60);
    EXPECT_TRUE(drawn(h, "52\u00B0")); // 11 °C
    EXPECT_TRUE(drawn(h, "25\u00B0")); // -4 °C, rounded away from zero first
    EXPECT_FALSE(drawn(h, "11\u00B0"));
}

TEST(UnitsEverywhere, TheRouteCardsShowFahrenheit)
{
    using namespace route_test;
    Harness h({.time = {2026, 6, 15, 12, 0, 0}, .savefile = kReturning});
    h.state().temperature_units = "f";
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom", "9.55"));
    choose_destination(h, point("London, England, United Kingdom", "30"));
    tap_confirm(h);
    h.step(150);
    ASSERT_EQ(cards_top_down(h).size(), 2u);
    EXPECT_TRUE(drawn(h, "50\u00B0")); // 10 °C
    EXPECT_TRUE(drawn(h, "86\u00B0"));
    EXPECT_FALSE(drawn(h, "30\u00B0"));
}

} // namespace
} // namespace sky::app
