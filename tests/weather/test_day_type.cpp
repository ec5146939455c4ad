#include "model/app_state.h"
#include "weather/advice_catalogue.h"
#include "weather/day_type.h"
#include "weather/weather_class.h"
#include "weather/weather_determine.h"

#include <gtest/gtest.h>

#include <functional>

namespace sky::weather {
namespace {

// A mild, calm, dry day that passes every test of a good day.
weather_values good_values()
{
    return {.temperature = 20, .pressure = 1013, .clouds = 10, .humidity = 5, .wind_speed = 2};
}

weather_values with(const std::function<void(weather_values&)>& change)
{
    auto v = good_values();
    change(v);
    return v;
}

TEST(DayRules, EveryThresholdFromBothSides)
{
    const struct {
        const char* what;
        weather_values v;
        day_type expected;
    } cases[] = {
        {"good", good_values(), day_type::good_day},
        {"T 25", with([](auto& v) { v.temperature = 25; }), day_type::good_day},
        {"T 25.5", with([](auto& v) { v.temperature = 25.5; }), day_type::tricky_day},
        {"T 15", with([](auto& v) { v.temperature = 15; }), day_type::good_day},
        {"T 14.9", with([](auto& v) { v.temperature = 14.9; }), day_type::normal_day},
        {"T 4.5", with([](auto& v) { v.temperature = 4.5; }), day_type::normal_day},
        {"T 4", with([](auto& v) { v.temperature = 4; }), day_type::tricky_day},
        {"H 10", with([](auto& v) { v.humidity = 10; }), day_type::good_day},
        {"H 11", with([](auto& v) { v.humidity = 11; }), day_type::normal_day},
        {"H 94.9", with([](auto& v) { v.humidity = 94.9; }), day_type::normal_day},
        {"H 95", with([](auto& v) { v.humidity = 95; }), day_type::tricky_day},
        {"W 5", with([](auto& v) { v.wind_speed = 5; }), day_type::good_day},
        {"W 5.1", with([](auto& v) { v.wind_speed = 5.1; }), day_type::normal_day},
        {"W 9.9", with([](auto& v) { v.wind_speed = 9.9; }), day_type::normal_day},
        {"W 10", with([](auto& v) { v.wind_speed = 10; }), day_type::tricky_day},
        {"P 950", with([](auto& v) { v.pressure = 950; }), day_type::good_day},
        {"P 949.9", with([](auto& v) { v.pressure = 949.9; }), day_type::normal_day},
        {"P 1050", with([](auto& v) { v.pressure = 1050; }), day_type::good_day},
        {"P 1050.01", with([](auto& v) { v.pressure = 1050.01; }), day_type::normal_day},
        {"C 30", with([](auto& v) { v.clouds = 30; }), day_type::good_day},
        {"C 31", with([](auto& v) { v.clouds = 31; }), day_type::normal_day},
        {"drizzle", with([](auto& v) { v.drizzle = 1; }), day_type::normal_day},
        {"mist", with([](auto& v) { v.mist = 1; }), day_type::normal_day},
        {"rain", with([](auto& v) { v.rain = 1; }), day_type::tricky_day},
        {"snow", with([](auto& v) { v.snow = 1; }), day_type::tricky_day},
        {"thunderstorm", with([](auto& v) { v.thunderstorm = 1; }), day_type::tricky_day},
        {"stray flag 2", with([](auto& v) { v.rain = 2; }), day_type::tricky_day},
        {"fresh slot", weather_values{}, day_type::tricky_day},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weather_determine_daily(c.v), c.expected) << c.what;
        EXPECT_EQ(weather_determine_general(c.v, 0), c.expected) << c.what;
        // At night places and stops rest; forecast rows keep the day rules.
        EXPECT_EQ(weather_determine_general(c.v, 1), day_type::normal_night) << c.what;
        EXPECT_EQ(weather_determine(c.v, 1, 0).type, day_type::normal_night) << c.what;
        EXPECT_EQ(weather_determine(c.v, 0, 0).type, c.expected) << c.what;
    }
}

TEST(DayRules, Texts)
{
    EXPECT_EQ(day_type_text(day_type::good_day), "Good Day");
    EXPECT_EQ(day_type_text(day_type::normal_day), "Normal Day");
    EXPECT_EQ(day_type_text(day_type::tricky_day), "Tricky Day");
    EXPECT_EQ(day_type_text(day_type::normal_night), "Normal Night");
}

TEST(WeatherDetermine, ClassPicksIconPictureAndColour)
{
    const Color night = app::Palette{}.col_bg_nighttime;
    const struct {
        const char* what;
        weather_values v;
        weather_class cls;
        const char *icon_day, *icon_night, *picture_day, *picture_night;
        Color colour_day;
    } cases[] = {
        {"storm and snow", {.snow = 1, .thunderstorm = 1}, weather_class::thunderstorm,
         "icon_thunderstorm", "icon_thunderstorm", "bg_rain", "bg_rain", {245, 245, 245}},
        {"snow", {.rain = 1, .snow = 1}, weather_class::snow, "icon_snow", "icon_snow", "bg_snow", "bg_snow", {250, 250, 250}},
        {"rain C 20 T 10", {.temperature = 10, .clouds = 20, .rain = 1, .mist = 1}, weather_class::mild_rain,
         "icon_rain_mild", "icon_night_rain", "bg_rain", "bg_rain", {194, 228, 236}},
        {"drizzle C 20 T 10", {.temperature = 10, .clouds = 20, .drizzle = 1}, weather_class::mild_rain,
         "icon_rain_mild", "icon_night_rain", "bg_rain", "bg_rain", {194, 228, 236}},
        {"rain and mist C 19", {.temperature = 10, .clouds = 19, .rain = 1, .mist = 1}, weather_class::mist,
         "icon_mist", "icon_mist", "bg_grey", "bg_grey", {235, 235, 235}},
        {"rain C 19 T 10", {.temperature = 10, .clouds = 19, .rain = 1}, weather_class::rain,
         "icon_rain", "icon_night_rain", "bg_rain", "bg_rain", {240, 240, 240}},
        {"rain C 20 T 9.9", {.temperature = 9.9, .clouds = 20, .rain = 1}, weather_class::rain,
         "icon_rain", "icon_night_rain", "bg_rain", "bg_rain", {240, 240, 240}},
        {"W 8", {.temperature = 20, .wind_speed = 8}, weather_class::windy,
         "icon_windy", "icon_windy", "bg_grey", "bg_grey", {245, 245, 245}},
        {"W 9.9", {.temperature = 20, .wind_speed = 9.9}, weather_class::windy,
         "icon_windy", "icon_windy", "bg_grey", "bg_grey", {245, 245, 245}},
        {"C 50", {.temperature = 20, .clouds = 50, .wind_speed = 7.9}, weather_class::cloudy,
         "icon_cloudy", "icon_cloudy", "bg_grey", "bg_grey", {240, 240, 240}},
        {"clear T 10.5", {.temperature = 10.5, .clouds = 49, .wind_speed = 7.9}, weather_class::clear,
         "icon_clear_warm", "icon_night_clear_warm", "bg_clear_day", "bg_clear_night", {250, 250, 250}},
        {"clear T 10", {.temperature = 10, .wind_speed = 5}, weather_class::clear,
         "icon_clear_cold", "icon_night_clear_cold", "bg_clear_day", "bg_clear_night", {250, 250, 250}},
        {"fresh slot", {}, weather_class::clear,
         "icon_clear_cold", "icon_night_clear_cold", "bg_clear_day", "bg_clear_night", {250, 250, 250}},
    };
    for (const auto& c : cases) {
        const auto day = weather_determine(c.v, 0, 0);
        EXPECT_EQ(day.cls, c.cls) << c.what;
        EXPECT_EQ(day.icon, c.icon_day) << c.what;
        EXPECT_EQ(day.backdrop_picture, c.picture_day) << c.what;
        EXPECT_EQ(day.backdrop_colour, c.colour_day) << c.what;

        const auto at_night = weather_determine(c.v, 1, 0);
        EXPECT_EQ(at_night.cls, c.cls) << c.what;
        EXPECT_EQ(at_night.icon, c.icon_night) << c.what;
        EXPECT_EQ(at_night.backdrop_picture, c.picture_night) << c.what;
        EXPECT_EQ(at_night.backdrop_colour, night) << c.what;
    }
    EXPECT_EQ(backdrop_colour_night, night);
}

TEST(WeatherDetermine, CardGetsTheDayTypeAndItsAdvice)
{
    const weather_values v{.temperature = 21.6, .pressure = 1003, .clouds = 60, .humidity = 40,
                           .wind_speed = 3, .drizzle = 1};
    for (int timeofday : {0, 1}) {
        for (int h : {0, 7, 8783}) {
            const auto r = weather_determine(v, timeofday, h);
            EXPECT_EQ(r.title, day_type_text(r.type));
            EXPECT_EQ(r.advice, daytype_get_message(r.type, v.temperature, v.humidity, v.rain, v.thunderstorm,
                                                    v.snow, v.wind_speed, v.pressure, v.drizzle, h));
        }
    }
    EXPECT_EQ(weather_determine(v, 0, 0).advice,
              "It's nice weather for a stroll, but take your umbrella/sun cream/light jacket just in case.");

    // Nothing fetched yet: all zeros read as a freezing day.
    const auto fresh = weather_determine({}, 0, 0);
    EXPECT_EQ(fresh.title, "Tricky Day");
    EXPECT_EQ(fresh.advice,
              "It's icy outside. Crank up the heating, put on your layers, and grab your hot water bottle!");
}

} // namespace
} // namespace sky::weather
