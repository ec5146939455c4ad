// Numbers no atmosphere has are no weather: an answer holding them fails like any other,
// so the stored weather stays on the screens and in the save file; and no huge number
// anywhere turns into a nonsense integer on a screen.

#include "app/screen_navigation.h"
#include "screens/home/gauge_grades.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/locations/locations_card_location.h"
#include "support/drawn_text.h"
#include "test_home_support.h"
#include "test_locations_support.h"
#include "weather/slot_values.h"
#include "weather/weather_determine.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using test::Harness;

const char* kAbsurd = R"({"main":{"temp":1e308,"pressure":-1e308,"humidity":1e308},)"
                      R"("wind":{"speed":1.7e308,"deg":90},"clouds":{"all":-5},"weather":[{"id":800,"icon":"01d"}]})";

constexpr home_test::SlotWeather kStored{27, 1012, 20, 60, 3};

bool drawn(Harness& h, const std::string& text)
{
    return test::find_text_containing(test::drawn_texts(h.rt()), text).has_value();
}

void expect_stored(const LocationTable& t)
{
    EXPECT_EQ(t[0].location_temperature, kStored.temperature);
    EXPECT_EQ(t[0].location_pressure, kStored.pressure);
    EXPECT_EQ(t[0].location_clouds, kStored.clouds);
    EXPECT_EQ(t[0].location_humidity, kStored.humidity);
    EXPECT_EQ(t[0].location_wind_speed, kStored.wind_speed);
}

TEST(AbsurdAnswers, AnImpossibleAnswerKeepsTheStoredWeatherOnScreenAndInTheFile)
{
    Harness h(home_test::returning(kStored, {2026, 6, 15, 12, 0, 0}, false));
    home_test::enter_home(h);
    ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, kAbsurd));
    h.step(20); // and the first assessment
    expect_stored(h.state().location_table);
    EXPECT_EQ(h.state().location_table[0].location_updated, 0) << "no good answer came";
    auto* temperature = h.rt().first<MainIconTemperature>();
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_TRUE(temperature && card);
    EXPECT_EQ(temperature->temperature, 27);
    EXPECT_TRUE(drawn(h, "27\u00B0"));
    const auto judged = weather::weather_determine(weather::slot_values(h.state().location_table, 0), 0,
                                                   h.clock().now().hour_of_year());
    EXPECT_EQ(card->title, judged.title) << "judged from the stored weather";
    EXPECT_EQ(card->body, judged.advice);

    // The saved places: the same answer again, and the card and the file keep 27.
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, kAbsurd));
    h.step(2);
    expect_stored(h.state().location_table);
    EXPECT_TRUE(drawn(h, "27\u00B0"));
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(40);
    const AppState again = locations_test::reloaded(h);
    EXPECT_EQ(again.location_table[0].location_temperature, 27);
    EXPECT_EQ(again.location_table[0].location_pressure, 1012);
    EXPECT_EQ(again.location_table[0].location_humidity, 60);
}

// A hand-edited save file may hold any number: each screen shows it held to a bound, never
// the integer an unchecked conversion makes of it (-9223372036854775808).
TEST(AbsurdAnswers, HugeStoredNumbersNeverOverflowWhatIsShown)
{
    EXPECT_EQ(temperature_whole(1e308), 1000000000);
    EXPECT_EQ(temperature_whole(-1e308), -1000000000);
    EXPECT_EQ(humidity_text(1e308), "1000000000%");
    EXPECT_EQ(windspeed_shown(1e300, "kph").number, 1000000000);
    EXPECT_EQ(temperature_shown(temperature_whole(-1e308), "f"), -1000000000);

    Harness h({.savefile = locations_test::savefile_with({{"Brighton, England, United Kingdom", "Brighton", 1e300}}, 0)});
    ASSERT_NO_FATAL_FAILURE(locations_test::enter_locations(h));
    h.step(2);
    EXPECT_FALSE(drawn(h, "-9223372036854775808"));
    EXPECT_TRUE(drawn(h, "1000000000\u00B0"));
}

} // namespace
} // namespace sky::app
