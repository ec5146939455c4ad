// Weather that never came: a place whose weather service never answered well has no
// weather yet and says so (a dash, a line saying so), on its saved-places card, on the
// home gauges and the day card, by day and at night, instead of a 0° judged as a day. Each
// slot keeps the time of its last good answer; an answer handed out again is no news.

#include "app/main_background.h"
#include "app/screen_navigation.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/home/main_icon_weather.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/locations/locations_card_location.h"
#include "support/drawn_text.h"
#include "test_home_support.h"
#include "test_locations_support.h"
#include "weather/slot_values.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

const char* kBrighton = "Brighton, England, United Kingdom";
const char* kLondon = "London, England, United Kingdom";

bool drawn(Harness& h, const std::string& text)
{
    return test::find_text_containing(test::drawn_texts(h.rt()), text).has_value();
}

// Every weather request still waiting ends without an answer: the service can't be reached.
void weather_unreachable(Harness& h)
{
    for (const auto& r : h.http().pending())
        if (r.url.find("/data/2.5/") != std::string::npos) h.http().fail(r.id);
}

// In the open place picker: types a place, takes the first match from the search answer
// and answers its city info, while every weather request fails.
void pick_while_weather_unreachable(Harness& h, const char* typed, const char* search_fixture, const char* geoid,
                                    const char* info_fixture)
{
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.step(40); // grown into place; the first 10 frames' typing is dropped
    h.type(std::string(typed) + "\n");
    h.step();
    ASSERT_TRUE(h.answer("search=" + std::string(typed), 200, Harness::fixture(search_fixture)));
    h.step(2);
    const double row = popup->y + 300 + 30; // the middle of the first match's row
    h.press(300, row);
    h.step();
    h.release(300, row);
    ASSERT_TRUE(h.answer(std::string("geonameid:") + geoid, 200, Harness::fixture(info_fixture)));
    weather_unreachable(h);
}

// What the home screen shows for a place with no weather: no number, no judged day.
void expect_home_without_weather(Harness& h)
{
    auto* card = h.rt().first<MainCardInfo>();
    auto* temperature = h.rt().first<MainIconTemperature>();
    auto* icon = h.rt().first<MainIconWeather>();
    auto* picture = h.rt().first<MainBackground>();
    ASSERT_TRUE(card && temperature && icon && picture);
    EXPECT_EQ(card->title, MainCardInfo::kNoWeatherTitle);
    EXPECT_EQ(card->body, MainCardInfo::kNoWeatherBody);
    EXPECT_EQ(card->col_outline, h.state().pal.col_divider) << "no day's colour";
    EXPECT_FALSE(temperature->has_weather);
    EXPECT_EQ(icon->image, "") << "no weather icon";
    EXPECT_EQ(picture->picture(), "") << "no weather picture";
    for (const char* judged : {"Good Day", "Normal Day", "Tricky Day", "Normal Night", "0\u00B0", "0%", "LOW"})
        EXPECT_FALSE(drawn(h, judged)) << judged;
    EXPECT_TRUE(drawn(h, "\u2013"));
}

TEST(WeatherNeverCame, AHomePlacePickedOfflineSaysItHasNoWeatherUntilAGoodAnswer)
{
    Harness h; // a first use
    h.step(5);
    h.tap(540, 960); // through the splash screen
    h.step(50);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.tap(540, 960); // the empty state opens the place picker
    ASSERT_NO_FATAL_FAILURE(pick_while_weather_unreachable(h, "Brighton", "city_search_brighton_limit4.json", "2654710",
                                                           "city_info_2654710.json"));
    h.step(30 + 45); // the hand-off, then the home screen entered again
    ASSERT_EQ(h.rt().screen(), "rm_main");
    ASSERT_EQ(h.state().location_table[0].location_name, kBrighton);

    expect_home_without_weather(h);
    h.step(20); // past the first assessment
    expect_home_without_weather(h);
    h.step(100); // settled, the notice gone
    h.render_png("weather_never_came_home_day");
    EXPECT_EQ(h.state().location_table[0].location_updated, 0);

    // The refresh's lookup is answered at last: the slot has weather, with its time.
    ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json")));
    h.step();
    EXPECT_EQ(h.state().location_table[0].location_updated, h.clock().unix_now());
    EXPECT_TRUE(h.rt().first<MainIconTemperature>()->has_weather);
    EXPECT_TRUE(drawn(h, "20\u00B0"));
    h.step(90); // the next assessment judges the day
    EXPECT_EQ(h.rt().first<MainCardInfo>()->title, "Good Day");
}

TEST(WeatherNeverCame, AtNightTooTheHomeScreenSaysSo)
{
    Harness h(home_test::returning(home_test::SlotWeather{}, {2026, 6, 15, 22, 0, 0}, false));
    home_test::enter_home(h);
    h.step(20);
    ASSERT_EQ(h.state().timeofday, 1);
    expect_home_without_weather(h);
    h.step(100);
    h.render_png("weather_never_came_home_night");
}

// The place picked on the saved-places screen while the weather service can't be reached.
void add_london_offline(Harness& h)
{
    locations_test::enter_locations(h);
    h.step(120);
    auto* add = h.rt().first<LocationsAddLocation>();
    ASSERT_NE(add, nullptr);
    h.tap(add->x, add->y);
    ASSERT_NO_FATAL_FAILURE(pick_while_weather_unreachable(h, "London", "city_search_london_limit1.json", "2643743",
                                                           "city_info_2643743.json"));
    h.step(30 + 40); // the hand-off; the screen is entered again
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    weather_unreachable(h);
    h.step(3);
}

TEST(WeatherNeverCame, APlaceAddedWhileTheServiceIsUnreachableShowsADashOnItsCard)
{
    // Bristol, deleted before, leaves a copy of its weather in the slot London will take.
    Harness h({.savefile = locations_test::savefile_with(
                   {{kBrighton, "Brighton", 12}, {"Bristol, England, United Kingdom", "Bristol", 15}}, 0)});
    h.state().location_table[2].location_temperature = 31; // as a deletion leaves it above the count
    ASSERT_NO_FATAL_FAILURE(add_london_offline(h));
    const LocationTable& t = h.state().location_table;
    ASSERT_EQ(t[2].location_name, kLondon);
    EXPECT_FALSE(weather::slot_has_weather(t, 2));
    auto* card = locations_test::card_of(h, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->has_weather);
    EXPECT_EQ(card->general_message_to_show, LocationsCardLocation::kNoWeather);
    EXPECT_FALSE(drawn(h, "0\u00B0")) << "no invented 0\u00B0 (nor the 31\u00B0 left in the slot)";
    EXPECT_FALSE(drawn(h, "icy"));
    EXPECT_TRUE(drawn(h, "12\u00B0")) << "the other places keep their weather";
    h.step(60);
    h.render_png("weather_never_came_places_day");

    // Saved so: a new start has no weather for it either.
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(40);
    const AppState again = locations_test::reloaded(h);
    EXPECT_EQ(again.location_table[2].location_updated, 0);
    EXPECT_FALSE(weather::slot_has_weather(again.location_table, 2));
    EXPECT_TRUE(weather::slot_has_weather(again.location_table, 0));
}

TEST(WeatherNeverCame, AtNightThePlacesCardSaysSoToo)
{
    // A save file from before the time of the last answer was kept: real weather still
    // shows, a place of zeros (added offline) has none.
    const std::string file = "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=1\nLocation Home=0\n"
                             "Location Name 0=\"Brighton, England, United Kingdom\"\nLocation Shortname 0=\"Brighton\"\n"
                             "Location Temperature 0=\"17.50\"\nLocation Pressure 0=\"1012\"\nLocation Humidity 0=\"70\"\n"
                             "Location Name 1=\"London, England, United Kingdom\"\nLocation Shortname 1=\"London\"\n"
                             "Location Temperature 1=\"0\"\nLocation Pressure 1=\"0\"\n";
    Harness h({.time = {2026, 6, 15, 22, 0, 0}, .savefile = file});
    ASSERT_NO_FATAL_FAILURE(locations_test::enter_locations(h));
    weather_unreachable(h);
    h.step(60);
    auto* brighton = locations_test::card_of(h, 0);
    auto* london = locations_test::card_of(h, 1);
    ASSERT_TRUE(brighton && london);
    EXPECT_TRUE(brighton->has_weather);
    EXPECT_FALSE(london->has_weather);
    EXPECT_TRUE(drawn(h, "18\u00B0"));
    EXPECT_EQ(london->general_message_to_show, LocationsCardLocation::kNoWeather);
    h.render_png("weather_never_came_places_night");
}

// The time of a slot's last good answer: set when a good answer is written into the slot;
// an answer handed out again (reused for ten minutes) carries the time it was fetched.
TEST(WeatherNeverCame, AReusedAnswerDoesNotMakeTheLastGoodAnswerNewer)
{
    test::HarnessOptions o = home_test::returning(home_test::kGoodDay);
    o.reuse_answers = true;
    Harness h(o);
    home_test::enter_home(h);
    ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json")));
    h.step();
    const std::int64_t fetched = h.clock().unix_now();
    EXPECT_EQ(h.state().location_table[0].location_updated, fetched);

    // Five minutes on, the next refreshes are answered from the kept answers.
    h.clock().advance_seconds(300);
    // The home's pressure forecast may be asked for meanwhile; the weather is not.
    const auto weather_asked = [&] {
        const auto& all = h.http().requests();
        return std::count_if(all.begin(), all.end(), [](const auto& r) { return r.url.find("/weather?") != std::string::npos; });
    };
    const auto sent = weather_asked();
    h.step(100);
    EXPECT_EQ(weather_asked(), sent) << "every weather answer was reused";
    EXPECT_EQ(h.state().location_table[0].location_updated, fetched);

    // Past the ten minutes the weather is fetched again, and that answer is news.
    h.clock().advance_seconds(400);
    h.step(90);
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json")));
    h.step(2);
    EXPECT_EQ(h.state().location_table[0].location_updated, fetched + 700);
}

} // namespace
} // namespace sky::app
