// The place search under the add-location popup and the hand-off of a picked place: the
// first-use journey, submissions, rows chosen on the press, a new saved place, a full table.

#include "test_lookup_support.h"

#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"
#include "platform/ini_file.h"
#include "screens/home/rm_main_controller.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"
#include "storage/save_file.h"
#include "support/drawn_text.h"
#include "support/must.h"
#include "weather/slot_values.h"

namespace sky::weather {
namespace {

using namespace lookup_test;
using app::LocationsAddPopup;
using test::Harness;

app::LocationsAddPopup* popup_of(Harness& h) { return h.rt().first<LocationsAddPopup>(); }

// Opens the popup from the test, lets it grow and its typed-text clearing pass.
LocationsAddPopup& open_popup(Harness& h)
{
    LocationsAddPopup& p = test::must(app::locations_add_popup_open(h.rt(), 540, h.rt().height() - 300), "the popup");
    h.step(40);
    return p;
}

// The middle of result row k under the popup.
double row_y(const LocationsAddPopup& p, int k) { return p.y + 300 + 60 * k + 30; }

// Types a city, submits it with Enter and answers the search with a fixture.
void search_for(Harness& h, const std::string& name, const char* fixture)
{
    h.type(name);
    h.key(Key::enter);
    h.step();
    answer_with(h, "limit=4", fixture);
    h.step();
}

std::string saved(const Harness& h, const std::string& section, const std::string& key)
{
    IniFile ini(h.savefile_path());
    return ini.has_key(section, key) ? ini.read_text(section, key, "") : "<missing>";
}

TEST(PlaceSearch, FirstUseJourneyEndsOnTheHomeScreenWithTheNewPlace)
{
    Harness h; // no save file: a first use
    enter_splash(h);
    h.step(4);
    h.tap(540, 960); // through the splash screen
    h.step(50);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    ASSERT_EQ(h.state().mainscreen_emptystate_show, 1);

    h.tap(540, 960); // the empty state opens the place picker
    LocationsAddPopup* p = popup_of(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(h.keyboard().shown);
    h.step(40);

    search_for(h, "Brighton", "city_search_brighton_limit4.json");
    LocationSearchController& c = lookup(h);
    ASSERT_TRUE(c.lookups().search);
    ASSERT_EQ(c.lookups().search->size(), 2u);

    h.press(300, row_y(*p, 0));
    h.step();
    EXPECT_EQ(h.rt().input().typed_text(), kBrighton);
    EXPECT_FALSE(h.keyboard().shown);
    h.release(300, row_y(*p, 0));
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    h.step(30); // the hand-off, then the home screen's 40-frame transition
    h.step(45);

    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 0);
    auto* home = h.rt().first<app::RmMainController>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->emptystate, 0);
    EXPECT_EQ(popup_of(h), nullptr);
    const auto& t = h.state().location_table;
    EXPECT_EQ(t[0].location_name, kBrighton);
    EXPECT_EQ(t[0].location_shortname, "Brighton");
    EXPECT_NEAR(t[0].location_temperature, 9.55, 1e-9);
    EXPECT_EQ(t[0].location_drizzle, 1);

    EXPECT_EQ(saved(h, "General", "HaveUsed"), "true");
    const std::pair<const char*, const char*> keys[] = {
        {"Location Name 0", kBrighton}, {"Location Shortname 0", "Brighton"}, {"Location Temperature 0", "9.55"},
        {"Location Pressure 0", "1008"}, {"Location Clouds 0", "75"},       {"Location Humidity 0", "87"},
        {"Location Wind Speed 0", "4.63"}, {"Location Rain 0", "0"},          {"Location Snow 0", "0"},
        {"Location Thunderstorm 0", "0"}, {"Location Drizzle 0", "1"},      {"Location Mist 0", "0"},
    };
    for (const auto& [key, value] : keys) EXPECT_EQ(saved(h, "Location", key), value) << key;

    // A restart opens the home screen in full with the place.
    app::AppState again;
    storage::ini_locations_load(h.data_dir(), again);
    EXPECT_EQ(again.mainscreen_emptystate_show, 0);
    EXPECT_EQ(again.location_table[0].location_name, kBrighton);
}

TEST(PlaceSearch, SubmissionByEnterOrByAMarkInTheText)
{
    Harness h;
    enter_splash(h);
    open_popup(h);
    const struct {
        const char* typed;
        bool enter;
        const char* cleaned;
        const char* query; // as sent
    } table[] = {
        {"Brighton\n", false, "Brighton", "search=Brighton&limit=4"},     // the keyboard's return key
        {"Bright#on", false, "Brighton", "search=Brighton&limit=4"},
        {"Hove\r\n", false, "Hove", "search=Hove&limit=4"},
        {"New York", true, "New York", "search=New%20York&limit=4"},
        {"", true, "", "search=&limit=4"},                                // Enter on nothing still searches
    };
    for (const auto& row : table) {
        h.rt().input().typed_text().clear();
        const int before = static_cast<int>(h.http().requests().size());
        h.type(row.typed);
        if (row.enter) h.key(Key::enter);
        h.step();
        EXPECT_EQ(h.rt().input().typed_text(), row.cleaned) << row.typed;
        ASSERT_EQ(static_cast<int>(h.http().requests().size()), before + 1) << row.typed;
        EXPECT_NE(h.http().requests().back().url.find(row.query), std::string::npos) << h.http().requests().back().url;
    }
    // Plain typing sends nothing.
    h.rt().input().typed_text().clear();
    const auto before = h.http().requests().size();
    h.type("Brigh");
    h.step(3);
    EXPECT_EQ(h.http().requests().size(), before);
}

TEST(PlaceSearch, TheMagnifierInTheTextBoxSearchesAsEnterDoes)
{
    Harness h;
    enter_splash(h);
    LocationsAddPopup& p = open_popup(h);
    h.type("Brighton");
    h.step();
    // The artwork's magnifier: 402 px right of the box's centre, on its middle line.
    const double icon_x = 540 + 402, box_y = p.y + 240;
    const auto before = h.http().requests().size();
    h.tap(540, box_y); // the box itself only takes the focus
    h.step(2);
    EXPECT_EQ(h.http().requests().size(), before);
    for (const double dx : {0.0, -40.0, 40.0}) {
        const auto n = h.http().requests().size();
        h.tap(icon_x + dx, box_y + 20);
        ASSERT_EQ(h.http().requests().size(), n + 1) << dx;
        EXPECT_NE(h.http().requests().back().url.find("search=Brighton&limit=4"), std::string::npos);
    }
    EXPECT_EQ(popup_of(h), &p);
    EXPECT_EQ(p.die, 0);
    answer_with(h, "limit=4", "city_search_brighton_limit4.json");
    h.step();
    ASSERT_TRUE(lookup(h).lookups().search);
    EXPECT_FALSE(lookup(h).lookups().search->empty()); // its rows show as after Enter
}

TEST(PlaceSearch, ASearchThatFindsNothingLeavesThePopupOpenWithoutRows)
{
    Harness h;
    enter_splash(h);
    LocationsAddPopup& p = open_popup(h);
    search_for(h, "Xqzzy", "city_search_nothing.json");
    LocationSearchController& c = lookup(h);
    ASSERT_TRUE(c.lookups().search);
    EXPECT_TRUE(c.lookups().search->empty());
    const auto before = h.http().requests().size();
    h.tap(300, row_y(p, 0));
    h.step(60);
    EXPECT_EQ(popup_of(h), &p);
    EXPECT_EQ(p.die, 0);
    EXPECT_TRUE(h.keyboard().shown);
    EXPECT_EQ(h.http().requests().size(), before);
    EXPECT_EQ(h.state().locations_count, 0);
}

TEST(PlaceSearch, ARowIsChosenOnThePressAndOnlyOnce)
{
    Harness h;
    enter_splash(h);
    LocationsAddPopup& p = open_popup(h);
    search_for(h, "Brighton", "city_search_brighton_limit4.json");

    h.release(300, row_y(p, 1)); // a release picks nothing
    h.step();
    EXPECT_EQ(h.state().locations_count, 0);
    EXPECT_FALSE(h.pending("geonameid:"));

    h.press(300, row_y(p, 1));
    h.step();
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(h.state().location_table[1].location_name, kBrightonUs);
    ASSERT_TRUE(h.pending("geonameid:5110159/"));
    EXPECT_TRUE(h.pending("weather?id=5110159"));
    LocationSearchController& c = lookup(h);
    EXPECT_EQ(c.lookups().info_get, h.pending("geonameid:5110159/")->id);

    // While the popup closes a second press picks nothing more.
    h.release(300, row_y(p, 1));
    h.step(5);
    h.press(300, row_y(p, 0));
    h.step();
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_FALSE(h.pending("geonameid:2654710/"));

    h.step(8); // 15 frames after the pick it shrinks, after 45 it is gone
    EXPECT_EQ(p.die, 0);
    h.step();
    EXPECT_EQ(p.die, 1);
    h.step(29);
    EXPECT_NE(popup_of(h), nullptr);
    h.step(1);
    EXPECT_EQ(popup_of(h), nullptr);
}

// Enters the saved-locations screen of a user with one place and opens the popup from the
// add-location button.
void open_on_locations(Harness& h)
{
    h.step(3);
    app::close_current_screen(h.rt(), app::ScreenId::rm_locations);
    h.step(41);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    h.step(60); // the button has slid in
    auto* button = h.rt().first<app::LocationsAddLocation>();
    ASSERT_NE(button, nullptr);
    h.tap(button->x, button->y);
    ASSERT_NE(popup_of(h), nullptr);
    h.step(40);
}

const char* kOnePlace = "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=0\nLocation Home=0\n"
                        "Location Name 0=\"London, England, United Kingdom\"\nLocation Shortname 0=\"London\"\n";

bool drawn(Harness& h, const std::string& text) { return test::find_text(test::drawn_texts(h.rt()), text).has_value(); }

// The saved-places screen looks its places up on their own channels; none of those
// answers is a row of the popup, which lists only what was typed in it.
TEST(PlaceSearch, ThePopupListsOnlyAnswersToWhatWasTypedInIt)
{
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kOnePlace});
        h.step(3);
        app::close_current_screen(h.rt(), app::ScreenId::rm_locations);
        h.step(41);
        ASSERT_EQ(h.rt().screen(), "rm_locations");
        answer_with(h, "limit=1", kLondonAnswers.search); // London's own lookup, before the popup
        h.step(60);
        auto* button = h.rt().first<app::LocationsAddLocation>();
        ASSERT_NE(button, nullptr);
        h.tap(button->x, button->y);
        LocationsAddPopup* p = popup_of(h);
        ASSERT_NE(p, nullptr);
        h.step(40);
        LocationSearchController& c = lookup(h);
        EXPECT_FALSE(c.lookups().search) << "a popup opens without rows";
        EXPECT_FALSE(drawn(h, kLondon));

        // Another of the screen's lookups answers while the user types.
        c.lookup_slot(0, kLondon, *p);
        answer_with(h, "limit=1", kLondonAnswers.search);
        h.type("Paris");
        h.step(2);
        EXPECT_FALSE(drawn(h, kLondon));
        const auto sent = h.http().requests().size();
        h.press(300, row_y(*p, 0));
        h.step();
        h.release(300, row_y(*p, 0));
        h.step();
        EXPECT_EQ(h.state().locations_count, 0) << "nothing is added by a press where no row is";
        EXPECT_EQ(p->die, 0);
        EXPECT_EQ(h.http().requests().size(), sent);

        // What was typed finds nothing: said so, in the place of the rows.
        h.key(Key::enter);
        h.step();
        answer_with(h, "limit=4", "city_search_nothing.json");
        h.step();
        const std::string none = "No place called \u201CParis\u201D found.";
        const auto said = test::find_text(test::drawn_texts(h.rt()), none);
        ASSERT_TRUE(said.has_value());
        EXPECT_NEAR(said->box.top, p->y + 300, 0.5);
        EXPECT_TRUE(said->style.color.same_as(night ? Color::white() : h.state().pal.col_text));
        h.render_png(night ? "popup_nothing_found_night" : "popup_nothing_found_day");

        // And a search that finds places lists them.
        h.rt().input().typed_text().clear();
        search_for(h, "Brighton", "city_search_brighton_limit4.json");
        EXPECT_FALSE(drawn(h, none));
        EXPECT_TRUE(drawn(h, kBrighton));
        EXPECT_TRUE(drawn(h, kBrightonUs));
    }
}

TEST(PlaceSearch, APickOnTheLocationsScreenBecomesANewSavedPlace)
{
    Harness h({.savefile = kOnePlace});
    ASSERT_NO_FATAL_FAILURE(open_on_locations(h));
    LocationsAddPopup& p = *popup_of(h);
    search_for(h, "Brighton", "city_search_brighton_limit4.json");
    h.press(300, row_y(p, 0));
    h.step();
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    // No pressure in the answer: the new slot's pressure starts at 0.
    ASSERT_TRUE(h.answer(weather_url(kBrightonAnswers), 200,
                         R"({"weather":[{"id":800}],"main":{"temp":290.5,"humidity":70}})"));
    h.step(29);
    EXPECT_EQ(saved(h, "Location", "Location Shortname 1"), "<missing>");
    h.step(); // the hand-off
    EXPECT_EQ(saved(h, "Location", "Location Shortname 1"), "Brighton");
    EXPECT_EQ(saved(h, "Location", "Location Temperature 1"), "17.50");
    EXPECT_EQ(saved(h, "Location", "Location Pressure 1"), "0");
    EXPECT_EQ(h.state().location_table[1].location_name, kBrighton);

    h.step(45); // left with screen code 1: saved, entered again, reloaded
    EXPECT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(h.state().location_table[1].location_name, kBrighton);
    EXPECT_EQ(h.state().location_table[1].location_shortname, "Brighton");
    EXPECT_EQ(h.state().location_table[0].location_name, kLondon);
}

TEST(PlaceSearch, WithAllFiftySlotsInUseNothingIsAddedOrOverwritten)
{
    Harness h({.savefile = kOnePlace});
    ASSERT_NO_FATAL_FAILURE(open_on_locations(h));
    LocationsAddPopup& p = *popup_of(h);
    h.state().locations_count = 49;
    h.state().location_table[49].location_name = kLondon;
    LocationSearchController& c = lookup(h);
    EXPECT_TRUE(c.adding_refused());

    search_for(h, "Brighton", "city_search_brighton_limit4.json");
    h.press(300, row_y(p, 0));
    h.step(40);
    EXPECT_EQ(h.state().locations_count, 49);
    EXPECT_EQ(h.state().location_table[49].location_name, kLondon);
    EXPECT_FALSE(h.pending("geonameid:"));
    EXPECT_EQ(popup_of(h), &p);
    EXPECT_EQ(p.die, 0);
    EXPECT_EQ(h.rt().screen(), "rm_locations");
}

TEST(PlaceSearch, OnTheHomeScreenAFullTableStillLetsTheHomePlaceChange)
{
    Harness h({.savefile = kOnePlace});
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.state().locations_count = 49;
    h.state().location_table[49].location_name = kLondon;
    LocationsAddPopup& p = open_popup(h);
    search_for(h, "Brighton", "city_search_brighton_limit4.json");
    h.press(300, row_y(p, 0));
    h.step();
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    h.step(30);
    EXPECT_EQ(h.state().locations_count, 49);
    EXPECT_EQ(h.state().location_table[49].location_name, kLondon);
    EXPECT_EQ(h.state().location_table[0].location_name, kBrighton);
    EXPECT_EQ(saved(h, "Location", "Location Name 0"), kBrighton);
}

} // namespace
} // namespace sky::weather

namespace sky::weather {
namespace {

// Opens the popup on the saved-places screen and picks the first Brighton; no answers yet.
void pick_brighton_on_locations(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(open_on_locations(h));
    LocationsAddPopup& p = *popup_of(h);
    search_for(h, "Brighton", "city_search_brighton_limit4.json");
    h.press(300, row_y(p, 0));
    h.step();
    h.release(300, row_y(p, 0));
}

TEST(PlaceSearch, ASlowAnswerIsWaitedForSoThePickIsNeverLostOrMixedUp)
{
    Harness h({.savefile = kOnePlace});
    ASSERT_NO_FATAL_FAILURE(pick_brighton_on_locations(h));

    // Another place's answer lands in the shared result before the picked place answers.
    LocationSearchController& c = lookup(h);
    c.lookups().result.tt_name = "London";
    c.lookups().result.tt_fullname = kLondon;
    c.lookups().result.tt_temp = "26.65";
    h.step(60); // past the usual 30 frames: still waiting, nothing written
    EXPECT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_EQ(saved(h, "Location", "Location Shortname 1"), "<missing>");

    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    h.step(12);
    EXPECT_EQ(saved(h, "Location", "Location Shortname 1"), "Brighton");
    EXPECT_EQ(saved(h, "Location", "Location Temperature 1"), "9.55");
}

TEST(PlaceSearch, APickWhoseScreenWasLeftWritesNothing)
{
    Harness h({.savefile = kOnePlace});
    ASSERT_NO_FATAL_FAILURE(pick_brighton_on_locations(h));
    h.rt().goto_screen("rm_main"); // the user moves on before any answer
    h.step(2);
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    h.step(40);
    // No hand-off on the home screen: the home place stays and no screen change starts.
    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.rt().count<app::RoomTransitionController>(), 0);
    EXPECT_EQ(h.state().location_table[h.state().location_home].location_name, kLondon);
    EXPECT_EQ(saved(h, "Location", "Location Name 0"), kLondon);
}

} // namespace
} // namespace sky::weather

namespace sky::weather {
namespace {

const char* kLondonWithWeather = "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=0\nLocation Home=0\n"
                                 "Location Name 0=\"London, England, United Kingdom\"\nLocation Shortname 0=\"London\"\n"
                                 "Location Temperature 0=\"12.50\"\nLocation Pressure 0=\"1011\"\n"
                                 "Location Humidity 0=\"55\"\nLocation Rain 0=\"1\"\n";

// A home pick whose weather answer fails: the same place keeps its stored weather; another
// place takes the name but not the last place's weather, and has no weather yet (no
// invented 0 °C either: the screens show a dash for it), in memory and in the file.
TEST(PlaceSearch, AHomePickWhoseWeatherFailsKeepsOnlyThatPlacesOwnWeather)
{
    struct Case {
        const char* typed;
        const char* search;
        PlaceAnswers answers;
        const char* fullname;
        bool keeps_weather;
    };
    const Case cases[] = {
        {"London", "city_search_london_limit1.json", kLondonAnswers, kLondon, true},
        {"Brighton", "city_search_brighton_limit4.json", kBrightonAnswers, kBrighton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h({.savefile = kLondonWithWeather});
        h.step(3);
        ASSERT_EQ(h.rt().screen(), "rm_main");
        LocationsAddPopup& p = open_popup(h);
        search_for(h, c.typed, c.search);
        h.press(300, row_y(p, 0));
        h.step();
        answer_with(h, info_url(c.answers), c.answers.info);
        ASSERT_TRUE(h.answer(weather_url(c.answers), 401, test::Harness::fixture("weather_error_401.json")));
        h.step(30);
        const auto& t = h.state().location_table;
        EXPECT_EQ(t[0].location_name, c.fullname);
        EXPECT_EQ(slot_has_weather(t, 0), c.keeps_weather);
        EXPECT_EQ(t[0].location_temperature, c.keeps_weather ? 12.5 : 0);
        EXPECT_EQ(t[0].location_pressure, c.keeps_weather ? 1011 : 0);
        EXPECT_EQ(t[0].location_humidity, c.keeps_weather ? 55 : 0);
        EXPECT_EQ(t[0].location_rain, c.keeps_weather ? 1 : 0);
        EXPECT_EQ(t[0].location_updated, 0) << "no good answer came";
        EXPECT_EQ(saved(h, "Location", "Location Name 0"), c.fullname);
        EXPECT_EQ(saved(h, "Location", "Location Temperature 0"), c.keeps_weather ? "12.50" : "0");
        EXPECT_EQ(saved(h, "Location", "Location Pressure 0"), c.keeps_weather ? "1011" : "0");
    }
}

// On the saved-places screen the hand-off takes only the short name, temperature and
// pressure; the new slot's other weather fields are left for its own lookup.
TEST(PlaceSearch, ANewSlotHandOffLeavesTheOtherWeatherFieldsAlone)
{
    Harness h({.savefile = kOnePlace});
    ASSERT_NO_FATAL_FAILURE(pick_brighton_on_locations(h));
    auto& t = h.state().location_table;
    ASSERT_EQ(h.state().locations_count, 1);
    t[1].location_clouds = 33;
    t[1].location_humidity = 44;
    t[1].location_wind_speed = 5.5;
    t[1].location_snow = 1;
    t[1].location_mist = 1;
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather); // 87 %, rain
    h.step(30);
    EXPECT_EQ(t[1].location_shortname, "Brighton");
    EXPECT_NEAR(t[1].location_temperature, 9.55, 1e-9);
    EXPECT_EQ(t[1].location_clouds, 33);
    EXPECT_EQ(t[1].location_humidity, 44);
    EXPECT_EQ(t[1].location_wind_speed, 5.5);
    EXPECT_EQ(t[1].location_rain, 0);
    EXPECT_EQ(t[1].location_snow, 1);
    EXPECT_EQ(t[1].location_mist, 1);
}

} // namespace
} // namespace sky::weather
