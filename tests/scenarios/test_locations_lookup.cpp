// The saved-locations screen with the lookup controller: every place looked up again on
// entry, and a place added through the add-location popup.

#include "app/location_search_controller.h"
#include "app/screen_navigation.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/locations/locations_card_location.h"
#include "screens/locations/rm_locations_controller.h"
#include "storage/save_file.h"
#include "test_locations_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::app {
namespace {

using namespace locations_test;

const char* kBrighton = "Brighton, England, United Kingdom";
const char* kLondon = "London, England, United Kingdom";
const char* kBristol = "Bristol, England, United Kingdom";
// The storm fixture: 299.65 K, 1003 hPa, conditions 212 and 501.
constexpr double kStormCelsius = 299.65 - 273;
const char* kStormAdvice = "It's a stormy day. Support your joints with a warm bath or some gentle stretches.";

// A returning user's save file with these places (full and short names, no weather yet).
std::string savefile_with(const std::vector<std::pair<std::string, std::string>>& names)
{
    std::vector<Place> places;
    for (const auto& [name, shortname] : names) places.push_back({name, shortname, 12});
    return locations_test::savefile_with(places, 0);
}

void open_locations(Harness& h) { enter_locations(h); }


// The unanswered one-match searches of this name sent since `from` requests had been made.
int slot_searches_for(const Harness& h, const std::string& encoded_name, std::size_t from)
{
    const auto& all = const_cast<Harness&>(h).http().requests();
    int n = 0;
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i].url.find("search=" + encoded_name) != std::string::npos &&
            all[i].url.find("limit=1") != std::string::npos)
            ++n;
    return n;
}

// Answers London's lookup chain: search, then its city info and current weather.
void answer_london_chain(Harness& h, const std::string& search_fixture = "city_search_london_limit1.json")
{
    ASSERT_TRUE(h.answer("search=London", 200, Harness::fixture(search_fixture)));
    h.step();
    ASSERT_TRUE(h.answer("geonameid:2643743", 200, Harness::fixture("city_info_2643743.json")));
    ASSERT_TRUE(h.answer("weather?id=2643743", 200, Harness::fixture("weather_2643743_storm.json")));
    h.step();
}

TEST(LocationsLookup, EntryLooksEverySlotUpAndTheCardShowsTheAnswer)
{
    Harness h({.savefile = savefile_with({{kBrighton, "Brighton"}, {kLondon, "London"}, {kBristol, "Bristol"}})});
    h.step(3);
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(39);
    const std::size_t before = h.http().requests().size(); // the home screen's are not ours
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_locations");

    EXPECT_EQ(slot_searches_for(h, "Brighton", before), 1);
    EXPECT_EQ(slot_searches_for(h, "London", before), 1);
    EXPECT_EQ(slot_searches_for(h, "Bristol", before), 1);
    auto* lookups = app::LocationSearchController::find(h.rt());
    ASSERT_NE(lookups, nullptr);
    ASSERT_NE(h.rt().first<RmLocationsController>(), nullptr);
    EXPECT_EQ(lookups->alarm_obj(), h.rt().first<RmLocationsController>()->id());
    const auto london = h.pending("search=London");
    ASSERT_TRUE(london.has_value());
    EXPECT_EQ(lookups->lookups().slot(1).search_get, london->id);

    answer_london_chain(h);
    const LocationTable& t = h.state().location_table;
    EXPECT_NEAR(t[1].location_temperature, kStormCelsius, 0.01);
    EXPECT_EQ(t[1].location_thunderstorm, 1);
    EXPECT_DOUBLE_EQ(t[0].location_temperature, 12); // the others keep what they held
    h.step();
    LocationsCardLocation* card = card_of(h, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->temperature, kStormCelsius, 0.01);
    EXPECT_EQ(card->general_message_to_show, kStormAdvice);
}

TEST(LocationsLookup, ATapOnTheAddButtonLeavesTheCardBeneathAlone)
{
    std::vector<std::pair<std::string, std::string>> seven(7, {kBristol, "Bristol"});
    Harness h({.savefile = savefile_with(seven)});
    open_locations(h);
    h.step(120);
    auto* add = h.rt().first<LocationsAddLocation>();
    ASSERT_NE(add, nullptr);
    // Scroll until a DELETE area lies over the button, then tap there.
    for (int k = 0; k < 60; ++k) {
        h.press(540, 1000);
        h.step();
        h.move(540, 980);
        h.step();
        h.release(540, 980);
        h.step();
        for (auto* c : h.rt().all_of<LocationsCardLocation>()) {
            const auto a = c->delete_area();
            const double px = (a.left + a.right) / 2, py = (a.top + a.bottom) / 2;
            h.move(px, py);
            h.step();
            if (!add->pointer_over_image() || c->card_home == 1) continue;
            h.tap(px, py);
            EXPECT_EQ(h.state().locations_count, 6);
            EXPECT_TRUE(h.rt().exists<LocationsAddPopup>());
            return;
        }
    }
    FAIL() << "no DELETE area came under the add-location button";
}

TEST(LocationsLookup, LeavingWithThePopupOpenShrinksItAway)
{
    Harness h({.savefile = savefile_with({{kBrighton, "Brighton"}})});
    open_locations(h);
    h.step(120);
    auto* add = h.rt().first<LocationsAddLocation>();
    ASSERT_NE(add, nullptr);
    h.tap(add->x, add->y);
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h.keyboard().shown);
    close_current_screen(h.rt(), ScreenId::rm_main);
    EXPECT_FALSE(h.keyboard().shown);
    EXPECT_EQ(popup->die, 1);
    EXPECT_EQ(popup->timer[0], 60);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

TEST(LocationsLookup, AddingAPlaceSavesItAndShowsItsWeatherAfterTheReentry)
{
    Harness h({.savefile = savefile_with({{kBrighton, "Brighton"}, {kBristol, "Bristol"}})});
    open_locations(h);
    h.step(120);
    auto* add = h.rt().first<LocationsAddLocation>();
    ASSERT_NE(add, nullptr);
    h.tap(add->x, add->y);
    ASSERT_TRUE(h.rt().exists<LocationsAddPopup>());
    h.step(40); // grown into place; the first 10 frames' typing is dropped
    h.type("London\n");
    h.step();
    ASSERT_TRUE(h.answer("search=London", 200, Harness::fixture("city_search_london_limit1.json")));
    h.step(2);

    // Row 0 lies 300 below the popup's top; a press picks it.
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.press(300, popup->y + 300 + 30);
    h.step();
    h.release(300, popup->y + 300 + 30);
    EXPECT_EQ(h.state().locations_count, 2);
    EXPECT_EQ(h.state().location_table[2].location_name, kLondon);
    ASSERT_TRUE(h.answer("geonameid:2643743", 200, Harness::fixture("city_info_2643743.json")));
    ASSERT_TRUE(h.answer("weather?id=2643743", 200, Harness::fixture("weather_2643743_storm.json")));

    // The hand-off closes the screen; when it ends the whole table is saved.
    h.step(30 + 40);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    const AppState saved = reloaded(h);
    EXPECT_EQ(saved.locations_count, 2);
    EXPECT_EQ(saved.location_table[2].location_name, kLondon);
    EXPECT_EQ(saved.location_table[2].location_shortname, "London");
    EXPECT_EQ(saved.location_table[1].location_name, kBristol);

    // Entered again: a card for the new place, looked up on its slot like the others.
    ASSERT_EQ(h.rt().count<LocationsCardLocation>(), 3);
    ASSERT_NE(card_of(h, 2), nullptr);
    h.step();
    EXPECT_EQ(card_at(h, 2).location_shortname, "London");
    answer_london_chain(h);
    h.step();
    EXPECT_EQ(h.state().location_table[2].location_thunderstorm, 1);
    EXPECT_NEAR(card_at(h, 2).temperature, kStormCelsius, 0.01);
    EXPECT_EQ(card_at(h, 2).general_message_to_show, kStormAdvice);

    // Leaving again saves the looked-up weather too.
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(40);
    EXPECT_EQ(reloaded(h).location_table[2].location_thunderstorm, 1);
}

} // namespace
} // namespace sky::app
