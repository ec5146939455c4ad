// The home screen's gauges: their grades and unit conversions, and how they follow the
// home slot, the first refresh and the device's barometer.

#include "app/screen_navigation.h"
#include "app/text_contrast.h"
#include "screens/home/gauge_grades.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_barometer.h"
#include "screens/home/main_icon_humidity.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/home/main_icon_weather.h"
#include "screens/home/main_icon_windspeed.h"
#include "support/drawn_text.h"
#include "test_home_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::returning;
using home_test::SlotWeather;
using test::Harness;

const Palette kPal;

enum class Col { green, yellow, amber, red };

Color colour(Col c)
{
    switch (c) {
    case Col::green: return kPal.col_green_mild;
    case Col::yellow: return kPal.col_yellow_moderate;
    case Col::amber: return kPal.col_amber_severe;
    case Col::red: return kPal.col_red_severe;
    }
    return {};
}

TEST(GaugeGrades, TemperatureOnWholeCelsius)
{
    const std::pair<double, Col> cases[] = {
        {20, Col::green},  {12, Col::green}, {16, Col::green},  {21, Col::amber}, {11, Col::amber},
        {24, Col::amber},  {3, Col::amber},  {25, Col::red},    {2, Col::red},    {-10, Col::red},
        {20.4, Col::green}, {20.5, Col::amber}, {11.5, Col::green}, {2.5, Col::amber}, {24.5, Col::red},
        {0, Col::red},
    };
    for (const auto& [celsius, expected] : cases)
        EXPECT_EQ(temperature_colour(temperature_whole(celsius), kPal), colour(expected)) << celsius;
}

TEST(GaugeGrades, TemperatureTextInTheChosenUnit)
{
    struct Case {
        double celsius;
        const char* units;
        const char* text;
    } cases[] = {
        {14, "c", "14\u00B0"}, {14.6, "c", "15\u00B0"}, {-3.5, "c", "-4\u00B0"}, {0, "f", "32\u00B0"},
        {21, "f", "70\u00B0"}, {-40, "f", "-40\u00B0"}, {20.6, "f", "70\u00B0"}, // 21 °C whole first
        {0, "c", "0\u00B0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(temperature_text(temperature_whole(c.celsius), c.units), c.text) << c.celsius << c.units;
    EXPECT_EQ(temperature_range_text(14, 14, "c"), "14\u00B0/14\u00B0");
    EXPECT_EQ(temperature_range_text(21, 21, "f"), "70\u00B0/70\u00B0");
}

TEST(GaugeGrades, HumidityWindAndPressureSteps)
{
    using L = GaugeLevel;
    const std::pair<double, L> humidity[] = {{75, L::high}, {100, L::high}, {74.9, L::medium}, {35, L::medium},
                                             {34.9, L::low}, {34, L::low},  {0, L::low}};
    for (const auto& [v, level] : humidity) EXPECT_EQ(humidity_level(v), level) << v;
    const std::pair<double, L> wind[] = {{10, L::high}, {9.9, L::medium}, {5, L::medium}, {4.9, L::low}, {0, L::low}};
    for (const auto& [v, level] : wind) EXPECT_EQ(windspeed_level(v), level) << v;
    struct P {
        double hpa;
        L level;
        const char* text;
    } pressure[] = {{1010, L::medium, "MED"}, {980, L::medium, "MED"},  {1010.01, L::high, "HIGH"},
                    {979.99, L::low, "LOW"},  {1040, L::high, "HIGH"}, {0, L::low, "LOW"}};
    for (const auto& p : pressure) {
        EXPECT_EQ(pressure_level(p.hpa), p.level) << p.hpa;
        EXPECT_STREQ(pressure_text(pressure_level(p.hpa)), p.text) << p.hpa;
    }
}

TEST(GaugeGrades, MiddleStepIsYellowUntilSettledAndThenAmber)
{
    EXPECT_EQ(gauge_level_colour(GaugeLevel::medium, false, kPal), kPal.col_yellow_moderate);
    EXPECT_EQ(gauge_level_colour(GaugeLevel::medium, true, kPal), kPal.col_amber_severe);
    for (bool settled : {false, true}) {
        EXPECT_EQ(gauge_level_colour(GaugeLevel::low, settled, kPal), kPal.col_green_mild);
        EXPECT_EQ(gauge_level_colour(GaugeLevel::high, settled, kPal), kPal.col_red_severe);
    }
}

TEST(GaugeGrades, WindInMphOrKphGradedInMetresPerSecond)
{
    struct Case {
        double ms;
        const char* units;
        int number;
        const char* unit;
    } cases[] = {{5, "mph", 11, "mph"}, {5, "kph", 18, "kph"}, {0, "mph", 0, "mph"},
                 {10, "mph", 22, "mph"}, {10, "kph", 36, "kph"}, {3.1, "kph", 11, "kph"},
                 {5, "knots", 18, "kph"}}; // anything but mph shows kph
    for (const auto& c : cases) {
        const WindspeedShown s = windspeed_shown(c.ms, c.units);
        EXPECT_EQ(s.number, c.number) << c.ms << c.units;
        EXPECT_STREQ(s.unit, c.unit) << c.ms << c.units;
    }
    EXPECT_EQ(humidity_text(64), "64%");
    EXPECT_EQ(humidity_text(0), "0%");
}

// A home slot still at its defaults: 0°, LOW, 0% and 0, the temperature red and the
// others green.
// A home slot still at its zeros is a place whose weather never came: every gauge shows a
// dash on a disc of no grade, never 0°, 0 %, 0 mph or "LOW".
TEST(Gauges, ASlotWhoseWeatherNeverCameShowsDashes)
{
    Harness h(returning(SlotWeather{}, {2026, 6, 15, 12, 0, 0}, false));
    enter_home(h);
    h.step(20);
    auto* t = h.rt().first<MainIconTemperature>();
    auto* hu = h.rt().first<MainIconHumidity>();
    auto* w = h.rt().first<MainIconWindspeed>();
    auto* p = h.rt().first<MainIconBarometer>();
    ASSERT_TRUE(t && hu && w && p);
    EXPECT_FALSE(t->has_weather || hu->has_weather || w->has_weather || p->has_value);
    for (const MainGauge* g : std::initializer_list<const MainGauge*>{t, hu, w, p})
        EXPECT_EQ(g->bg_col, gauge_no_weather_colour(kPal)) << g->label;
    std::vector<std::string> in_discs;
    for (const auto& d : test::drawn_texts(h.rt()))
        for (const MainGauge* g : std::initializer_list<const MainGauge*>{t, hu, w, p})
            if (d.text != g->label &&
                std::hypot(d.box.left / 2 + d.box.right / 2 - g->x, d.box.top / 2 + d.box.bottom / 2 - g->y) <
                    MainGauge::kDiscRadius)
                in_discs.push_back(d.text); // what each disc says beside its label
    EXPECT_EQ(in_discs, (std::vector<std::string>{"\u2013", "\u2013", "\u2013", "\u2013"}));
}

// The device's own barometer is real weather: its reading is graded though the service's
// never came.
TEST(Gauges, ABarometerReadingIsShownThoughTheServicesWeatherNeverCame)
{
    Harness h(returning(SlotWeather{}, {2026, 6, 15, 12, 0, 0}, false));
    h.sensors().present.insert("pressure");
    enter_home(h);
    h.step(16); // the sensor starts at the first refresh
    auto* p = h.rt().first<MainIconBarometer>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->has_value);
    h.sensors().feed(SensorReading{"pressure", {{"pressure", 1021.5}}});
    h.step(15);
    EXPECT_TRUE(p->has_value);
    EXPECT_EQ(p->level, GaugeLevel::high);
    EXPECT_EQ(p->bg_col, kPal.col_red_severe);
}

// Under the grade the value itself, to the nearest hPa: the service's, then the device's
// own reading; within the disc, clear of the grade above it and the label pill below.
TEST(Gauges, ThePressureGaugeShowsItsValueInHpaUnderTheGrade)
{
    Harness h(returning({.temperature = 16, .pressure = 1012.4, .humidity = 50, .wind_speed = 3}));
    h.sensors().present.insert("pressure");
    enter_home(h);
    h.step(60);
    auto* p = h.rt().first<MainIconBarometer>();
    ASSERT_NE(p, nullptr);
    auto look = [&](const std::string& value, const char* grade) {
        const auto texts = test::drawn_texts(h.rt());
        const auto line = test::find_text(texts, value);
        const auto graded = test::find_text(texts, grade);
        const auto pill = test::find_text(texts, p->label);
        ASSERT_TRUE(line && graded && pill) << value;
        EXPECT_GT(line->box.top, (graded->box.top + graded->box.bottom) / 2) << value; // under the grade
        EXPECT_GT((line->box.top + line->box.bottom) / 2, graded->box.bottom - 4) << value;
        EXPECT_LT(line->box.bottom, pill->box.top) << value;
        EXPECT_NEAR((line->box.left + line->box.right) / 2, p->x, 1);
        EXPECT_LT(std::hypot(line->box.right - p->x, line->box.bottom - p->y), MainGauge::kDiscRadius);
    };
    look("1012 hPa", "HIGH");
    h.render_png("pressure_value_day");
    h.sensors().feed(SensorReading{"pressure", {{"pressure", 1003.6}}});
    h.step(16);
    look("1004 hPa", "MED");
}

TEST(Gauges, ModerateDiscsAreYellowForFifteenFramesThenAmber)
{
    Harness h(returning({.temperature = 16, .pressure = 1000, .humidity = 50, .wind_speed = 7}));
    enter_home(h);
    auto* hu = h.rt().first<MainIconHumidity>();
    auto* w = h.rt().first<MainIconWindspeed>();
    ASSERT_TRUE(hu && w);
    h.step(14);
    EXPECT_EQ(hu->bg_col, kPal.col_yellow_moderate);
    EXPECT_EQ(w->bg_col, kPal.col_yellow_moderate);
    // The number white at first and dark from the first refresh, each where it reads on the
    // disc, else a deep shade of the disc's own hue: on yellow neither white does.
    EXPECT_EQ(w->number_col, readable_on(kPal.col_yellow_moderate, Color::white()));
    EXPECT_NE(w->number_col, Color::white());
    h.step();
    EXPECT_EQ(hu->bg_col, kPal.col_amber_severe);
    EXPECT_EQ(w->bg_col, kPal.col_amber_severe);
    EXPECT_EQ(w->number_col, readable_on(kPal.col_amber_severe, kPal.col_base_dark));
    EXPECT_GE(contrast_ratio(w->number_col, w->bg_col), kReadableContrast);
    EXPECT_EQ(w->text_col, readable_on(kPal.col_amber_severe, Color::white())); // the label's ink
}

TEST(Gauges, FollowTheHomeSlotTemperatureEveryFrameTheOthersEveryFifteen)
{
    Harness h(returning({.temperature = 14, .pressure = 1000, .humidity = 20, .wind_speed = 2}));
    enter_home(h);
    h.step(20); // past the first refresh
    auto* t = h.rt().first<MainIconTemperature>();
    auto* hu = h.rt().first<MainIconHumidity>();
    auto* p = h.rt().first<MainIconBarometer>();
    ASSERT_TRUE(t && hu && p);
    LocationTable& table = h.state().location_table;
    table[0].location_temperature = 25.2;
    table[0].location_humidity = 80;
    table[0].location_pressure = 1030;
    h.step();
    EXPECT_EQ(t->temperature, 25);
    EXPECT_EQ(t->bg_col, kPal.col_red_severe);
    EXPECT_EQ(t->temp_max, 25); // no forecast kept: the current value twice
    EXPECT_EQ(t->temp_min, 25);
    EXPECT_EQ(hu->humidity, 20);
    h.step(9); // the 15-frame refreshes fall on frames 15, 30, ...
    EXPECT_EQ(hu->humidity, 80);
    EXPECT_EQ(hu->level, GaugeLevel::high);
    EXPECT_EQ(p->level, GaugeLevel::high);
    EXPECT_EQ(p->pressure, 1030);
}

TEST(Gauges, PressurePrefersTheDevicesBarometerAndStopsItOnLeaving)
{
    Harness h(returning({.temperature = 14, .pressure = 1000}));
    h.sensors().present.insert("pressure");
    enter_home(h);
    auto* p = h.rt().first<MainIconBarometer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(device_has_barometer(h.rt()), 1);
    EXPECT_EQ(p->pressure, 1000); // the service's value until the first reading
    h.step(14);
    EXPECT_TRUE(h.sensors().running.empty());
    h.step();
    EXPECT_EQ(h.sensors().running.count("pressure"), 1u); // started at the first refresh
    h.sensors().feed(SensorReading{"pressure", {{"pressure", 1021.5}}});
    h.step();
    EXPECT_EQ(p->pressure, 1021.5);
    EXPECT_EQ(p->level, GaugeLevel::medium); // graded at the next refresh
    h.state().location_table[0].location_pressure = 970; // the service's value no longer counts
    h.step(14);
    EXPECT_EQ(p->pressure, 1021.5);
    EXPECT_EQ(p->level, GaugeLevel::high);
    EXPECT_EQ(p->bg_col, kPal.col_red_severe);

    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_TRUE(h.sensors().running.empty());
}

TEST(Gauges, WithoutABarometerTheServiceValueIsReadAgain)
{
    Harness h(returning({.temperature = 14, .pressure = 1000}));
    enter_home(h);
    EXPECT_EQ(device_has_barometer(h.rt()), 0);
    h.step(16);
    h.state().location_table[0].location_pressure = 975;
    h.step(14);
    auto* p = h.rt().first<MainIconBarometer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->level, GaugeLevel::low);
    EXPECT_TRUE(h.sensors().running.empty());
}

TEST(WeatherIcon, RingTakesTheCardsOutlineAndTheDiscTheTimeOfDay)
{
    for (const auto& [t, base] : {std::pair{DateTime{2026, 6, 15, 12, 0, 0}, kPal.col_base_light},
                                  std::pair{DateTime{2026, 6, 15, 22, 0, 0}, kPal.col_bg_nighttime}}) {
        Harness h(returning(SlotWeather{}, t));
        enter_home(h);
        h.step(130);
        auto* icon = h.rt().first<MainIconWeather>();
        auto* card = h.rt().first<MainCardInfo>();
        ASSERT_TRUE(icon && card);
        EXPECT_EQ(icon->col_circle_base, base);
        card->title = "Tricky Day";
        h.rt().mark_all(); // changed by hand, not by a hook
        h.step();
        EXPECT_EQ(card->col_outline, kPal.col_card_outline_red);
        EXPECT_EQ(icon->col_outline, kPal.col_card_outline_red);
        // At rest: outer ring out to 225, white to 191.25, inner disc 180.
        EXPECT_NEAR((icon->circle_radius + 3 * icon->bb_green) * icon->scale_factor, 225, 1e-6);
        EXPECT_NEAR((icon->circle_radius + 3 * icon->bb_white) * icon->scale_factor, 191.25, 1e-6);
        EXPECT_NEAR(icon->scale, 1, 1e-6);
    }
}

TEST(DayCard, OutlineFollowsTheTitle)
{
    const Color start{1, 2, 3};
    const std::pair<const char*, Color> cases[] = {
        {"Good Day", kPal.col_card_outline},          {"Normal Day", kPal.col_card_outline_yellow},
        {"Normal Night", kPal.col_card_outline_yellow}, {"Tricky Day", kPal.col_card_outline_red},
        {"Stormy", start},                            {"", start},
        {MainCardInfo::kNoWeatherTitle, kPal.col_divider}, // no day's colour while there is no weather
    };
    for (const auto& [title, expected] : cases) EXPECT_EQ(MainCardInfo::outline_for(title, start, kPal), expected) << title;
}

} // namespace
} // namespace sky::app
