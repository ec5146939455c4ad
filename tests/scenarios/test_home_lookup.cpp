// The home screen with the lookup controller: its searches for the home place, the
// answers that reach the gauges and the day card, the place picker's signals, and the
// first use from the empty screen to a chosen home place.

#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_humidity.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/home/main_location.h"
#include "screens/home/rm_main_controller.h"
#include "screens/locations/locations_add_popup.h"
#include "support/must.h"
#include "test_home_support.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::kGoodDay;
using home_test::kTrickyDay;
using home_test::returning;
using test::Harness;
using test::the;

const char* kHomeSearch = "/api/cities/?search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1";

int searches(Harness& h)
{
    int n = 0;
    for (const auto& r : h.http().requests())
        if (r.url.find(kHomeSearch) != std::string::npos) ++n;
    return n;
}

// Answers the newest request whose address contains url_part with a recorded answer.
void answer(Harness& h, const std::string& url_part, const std::string& fixture)
{
    ASSERT_TRUE(h.answer(url_part, 200, Harness::fixture(fixture))) << "no request for " << url_part;
}

TEST(HomeLookup, SearchesTheHomePlaceAtCreationAtFrameFifteenAndEveryNinety)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    EXPECT_EQ(searches(h), 1);
    h.step(14);
    EXPECT_EQ(searches(h), 1);
    h.step();
    EXPECT_EQ(searches(h), 2);
    h.step(89);
    EXPECT_EQ(searches(h), 2);
    h.step();
    EXPECT_EQ(searches(h), 3);
}

TEST(HomeLookup, WeatherAnswerReachesTheGaugesAtOnceAndTheCardAtTheNextRefresh)
{
    Harness h(returning(kTrickyDay));
    enter_home(h);
    h.step(16);
    auto* card = h.rt().first<MainCardInfo>();
    auto* temperature = h.rt().first<MainIconTemperature>();
    auto* humidity = h.rt().first<MainIconHumidity>();
    ASSERT_TRUE(card && temperature && humidity);
    ASSERT_EQ(card->title, "Tricky Day");
    answer(h, kHomeSearch, "city_search_brighton_limit1.json");
    h.step();
    answer(h, "/api/cities/geonameid:2654710/", "city_info_2654710.json");
    answer(h, "/data/2.5/weather?id=2654710", "weather_2654710_good_day.json");
    h.step(); // frame 18
    EXPECT_EQ(temperature->temperature, 20);
    EXPECT_EQ(h.state().location_table[0].location_humidity, 9);
    EXPECT_EQ(h.state().location_table[0].location_shortname, "Brighton");
    h.step(12); // frame 30: the humidity gauge's refresh
    EXPECT_EQ(humidity->humidity, 9);
    EXPECT_EQ(card->title, "Tricky Day");
    h.step(74); // frame 104
    EXPECT_EQ(card->title, "Tricky Day");
    h.step(); // frame 105
    EXPECT_EQ(card->title, "Good Day");
}

TEST(HomeLookup, AnErrorAnswerKeepsTheStoredValues)
{
    Harness h(returning(kTrickyDay));
    enter_home(h);
    ASSERT_TRUE(h.answer(kHomeSearch, 404, Harness::fixture("city_error_404.json")));
    h.step(20);
    EXPECT_EQ(h.pending_count(), 1); // only the refresh's new search: the chain ended
    EXPECT_EQ(h.state().location_table[0].location_temperature, kTrickyDay.temperature);
    EXPECT_EQ(the<MainCardInfo>(h.rt()).title, "Tricky Day");
}

// Opens the picker from the header, waits for it to settle and submits a search.
void search_in_picker(Harness& h, const std::string& typed)
{
    h.step(80);
    auto* header = h.rt().first<MainLocation>();
    ASSERT_NE(header, nullptr);
    h.tap(header->x, header->y + header->hh / 2);
    ASSERT_EQ(h.rt().count<LocationsAddPopup>(), 1);
    h.step(12); // what is typed in the first 10 frames is dropped
    h.type(typed);
    h.key(Key::enter);
    h.step();
}

// The picker's single-channel answers reach the home controller through its timers 0 and
// 3: the first match's city info and weather are fetched, and a city info copies the
// lookup result into the home slot only when it names the home place.
TEST(HomeLookup, ACityInfoChangesTheHomeSlotOnlyWhenItNamesTheHomePlace)
{
    struct Case {
        const char* typed;
        const char* search_fixture;
        const char* id;
        const char* info_fixture;
        const char* weather_fixture;
        bool copied;
    } cases[] = {
        {"London", "city_search_london_limit1.json", "2643743", "city_info_2643743.json",
         "weather_2643743_storm.json", false},
        {"Brighton", "city_search_brighton_limit4.json", "2654710", "city_info_2654710.json",
         "weather_2654710_good_day.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h(returning(kTrickyDay));
        enter_home(h);
        search_in_picker(h, c.typed);
        answer(h, std::string("search=") + c.typed + "&limit=4", c.search_fixture);
        h.step(6); // signal 0, five frames after the answer
        const std::string info = std::string("/api/cities/geonameid:") + c.id + "/";
        const std::string weather = std::string("/data/2.5/weather?id=") + c.id;
        ASSERT_TRUE(h.pending(info));
        ASSERT_TRUE(h.pending(weather));
        answer(h, weather, c.weather_fixture);
        h.step();
        answer(h, info, c.info_fixture);
        h.step(4);
        const LocationTable& t = h.state().location_table;
        EXPECT_EQ(t[0].location_temperature, kTrickyDay.temperature); // not before signal 3
        h.step(2);
        EXPECT_EQ(t[0].location_shortname, "Brighton");
        EXPECT_EQ(t[0].location_name, home_test::kBrighton);
        if (c.copied) {
            EXPECT_NEAR(t[0].location_temperature, 20.15, 1e-9);
            EXPECT_EQ(t[0].location_humidity, 9);
            EXPECT_EQ(t[0].location_thunderstorm, 0);
        } else {
            EXPECT_EQ(t[0].location_temperature, kTrickyDay.temperature);
            EXPECT_EQ(t[0].location_humidity, kTrickyDay.humidity);
            EXPECT_EQ(t[0].location_thunderstorm, 1);
        }
    }
}

TEST(HomeLookup, NoRefreshWhileThePickerIsOpenAndOneThirtyFramesAfterIt)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    h.step(10);
    auto* header = h.rt().first<MainLocation>();
    ASSERT_NE(header, nullptr);
    h.tap(header->x, header->y + header->hh / 2);
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    home_test::put_slot(h.state().location_table, 0, kTrickyDay);
    const int before = searches(h);
    h.step(200);
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Good Day"); // still the creation title: no assessment ran
    EXPECT_EQ(searches(h), before);
    // The close corner: the popup's top-right 120 x 120.
    h.tap(popup->x + popup->ww - 60, popup->y + 60);
    for (int i = 0; i < 30 && h.rt().exists<LocationsAddPopup>(); ++i) h.step();
    ASSERT_FALSE(h.rt().exists<LocationsAddPopup>());
    h.step(27);
    EXPECT_EQ(card->title, "Good Day");
    h.step(3);
    EXPECT_EQ(card->title, "Tricky Day");
    EXPECT_EQ(searches(h), before + 1);
}

TEST(HomeLookup, LeavingTheHomeScreenSendsThePickerAway)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    h.step(80);
    auto* header = h.rt().first<MainLocation>();
    ASSERT_NE(header, nullptr);
    h.tap(header->x, header->y + header->hh / 2);
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h.keyboard().shown);
    close_current_screen(h.rt(), ScreenId::rm_locations);
    EXPECT_EQ(popup->die, 1);
    EXPECT_FALSE(h.keyboard().shown);
    h.step(30);
    EXPECT_LT(popup->scale, 0.5);
    h.step(10);
    EXPECT_EQ(h.rt().screen(), "rm_locations");
}

// A first use from the empty screen: a tap opens the picker, a place is chosen, and the home
// screen is entered again, now in full, showing that place.
TEST(HomeLookup, FirstUseFromTheEmptyScreenToTheChosenHomePlace)
{
    Harness h;
    h.step(6);
    h.tap(540, 960); // through the splash screen
    enter_home(h);
    ASSERT_EQ(h.state().mainscreen_emptystate_show, 1);
    EXPECT_EQ(h.pending_count(), 0);
    h.step(5);
    h.tap(540, 1200);
    ASSERT_EQ(h.rt().count<LocationsAddPopup>(), 1);
    h.step(12);
    h.type("Brighton");
    h.key(Key::enter);
    h.step();
    answer(h, "search=Brighton&limit=4", "city_search_brighton_limit4.json");
    h.step(40); // the popup has grown into place and the rows are drawn
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.press(300, popup->y + 300 + 60 + 30); // row 1: Brighton, New York
    h.step();
    answer(h, "/api/cities/geonameid:5110159/", "city_info_5110159.json");
    answer(h, "/data/2.5/weather?id=5110159", "weather_5110159_snow.json");
    h.step(29);
    EXPECT_FALSE(h.rt().exists<RoomTransitionController>());
    h.step(); // the hand-off, 30 frames after the pick
    ASSERT_TRUE(h.rt().exists<RoomTransitionController>());
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 0);
    h.step(38);
    EXPECT_FALSE(h.rt().exists<MainCardInfo>()); // no exit motion, nothing built yet
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
    ASSERT_TRUE(h.rt().exists<MainCardInfo>());
    EXPECT_EQ(the<MainLocation>(h.rt()).text, "Brighton");
    EXPECT_EQ(h.state().location_table[0].location_name, "Brighton, New York, United States");
    EXPECT_EQ(the<MainIconTemperature>(h.rt()).temperature, -3);
    AppState reloaded;
    storage::ini_locations_load(h.data_dir(), reloaded);
    EXPECT_EQ(reloaded.mainscreen_emptystate_show, 0);
    EXPECT_EQ(reloaded.location_table[0].location_name, "Brighton, New York, United States");
    h.step(15);
    EXPECT_EQ(the<MainCardInfo>(h.rt()).title, "Tricky Day"); // snow
    EXPECT_EQ(searches(h), 0);                                // the new place is searched instead
}

} // namespace
} // namespace sky::app
