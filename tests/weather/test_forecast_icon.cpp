#include "weather/forecast_icon.h"
#include "weather/weather_determine.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

TEST(ForecastIcon, ClassesWithWindyFromFiveAndNoNightIcons)
{
    const struct {
        const char* what;
        weather_values row;
        const char* icon;
    } cases[] = {
        {"storm and snow", {.snow = 1, .thunderstorm = 1}, "icon_thunderstorm"},
        {"snow and rain", {.temperature = 12, .clouds = 80, .rain = 1, .snow = 1}, "icon_snow"},
        {"rain C 20 T 10", {.temperature = 10, .clouds = 20, .rain = 1}, "icon_rain_mild"},
        {"drizzle and mist C 20 T 10", {.temperature = 10, .clouds = 20, .drizzle = 1, .mist = 1}, "icon_rain_mild"},
        {"rain C 19", {.temperature = 10, .clouds = 19, .rain = 1}, "icon_rain"},
        {"rain and mist C 19", {.temperature = 10, .clouds = 19, .rain = 1, .mist = 1}, "icon_mist"},
        {"drizzle T 9.9", {.temperature = 9.9, .clouds = 90, .drizzle = 1}, "icon_rain"},
        {"W 5", {.wind_speed = 5}, "icon_windy"},
        {"W 4.9", {.wind_speed = 4.9}, "icon_clear_cold"},
        {"C 50", {.temperature = 20, .clouds = 50}, "icon_cloudy"},
        {"C 49", {.temperature = 20, .clouds = 49}, "icon_clear_warm"},
        {"clear T 10", {.temperature = 10}, "icon_clear_cold"},
        {"clear T 10.5", {.temperature = 10.5}, "icon_clear_warm"},
        {"pressure and humidity ignored", {.temperature = 10.5, .pressure = 900, .humidity = 100}, "icon_clear_warm"},
        {"initial row", {}, "icon_clear_cold"},
    };
    for (const auto& c : cases) EXPECT_EQ(weather_determine_icon_daily(c.row), c.icon) << c.what;

    // Wind of 5 m/s is windy in a forecast row but not yet on the home screen.
    const weather_values breezy{.temperature = 20, .wind_speed = 5};
    EXPECT_EQ(weather_determine(breezy, 0, 0).icon, "icon_clear_warm");
}

} // namespace
} // namespace sky::weather
