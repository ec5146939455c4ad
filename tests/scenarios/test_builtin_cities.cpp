// Places found without any city service: with no city address configured, the app's own
// catalogue answers the place search and the home place's refresh; only the weather goes
// to the network.

#include "screens/home/main_icon_temperature.h"
#include "screens/home/main_location.h"
#include "screens/locations/locations_add_popup.h"
#include "storage/save_file.h"
#include "test_locations_support.h"
#include "test_lookup_support.h"

namespace sky::weather {
namespace {

using namespace lookup_test;
using app::LocationsAddPopup;
using test::Harness;

constexpr const char* kSaoPaulo = "São Paulo, São Paulo, Brazil";

test::HarnessOptions builtin_cities()
{
    test::HarnessOptions o;
    o.services_ini = "[services]\nweather_base_url=\"http://weather.test\"\ncity_base_url=\"\"\n"
                     "weather_icon_base_url=\"http://icons.test\"\nweather_key=\"0123456789abcdef0123456789abcdef\"\n";
    o.builtin_cities = true;
    return o;
}

bool any_city_request_sent(const Harness& h)
{
    for (const auto& r : const_cast<Harness&>(h).http().requests())
        if (r.url.find("/api/cities") != std::string::npos) return true;
    return false;
}

TEST(BuiltinCities, FirstUseFindsSaoPauloTypedWithoutAccentsAndShowsItsWeather)
{
    Harness h(builtin_cities()); // no save file: a first use
    enter_splash(h);
    h.step(4);
    h.tap(540, 960); // through the splash screen
    h.step(50);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.tap(540, 960); // the empty state opens the place picker
    auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.step(40);

    h.type("sao paulo");
    h.key(Key::enter);
    h.step(); // sent
    h.step(); // answered from the catalogue at the next event point
    LocationSearchController& c = lookup(h);
    ASSERT_TRUE(c.lookups().search);
    ASSERT_FALSE(c.lookups().search->empty());
    EXPECT_EQ((*c.lookups().search)[0].fullname, kSaoPaulo);
    EXPECT_EQ((*c.lookups().search)[0].geoid, "3448439");
    h.render_png("builtin_cities_search_sao_paulo");

    h.press(300, popup->y + 300 + 30); // row 0
    h.step();
    h.release(300, popup->y + 300 + 30);
    ASSERT_TRUE(h.pending("weather?id=3448439"));
    answer_with(h, "weather?id=3448439", "weather_3448439_clouds.json");
    h.step(30); // the hand-off, then the home screen's transition
    h.step(45);

    ASSERT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 0);
    const auto& t = h.state().location_table;
    EXPECT_EQ(t[0].location_name, kSaoPaulo);
    EXPECT_EQ(t[0].location_shortname, "São Paulo");
    EXPECT_NEAR(t[0].location_temperature, 25.65, 1e-9);
    auto* place = h.rt().first<app::MainLocation>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->text, "São Paulo");
    auto* temperature = h.rt().first<app::MainIconTemperature>();
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->temperature, 26); // whole degrees
    h.step(60);                              // the gauges have grown in
    h.render_png("builtin_cities_home_sao_paulo");

    // The home screen looks its place up again by the full name: the catalogue finds the
    // same place, and the weather is asked for by its id.
    for (int i = 0; i < 120 && !h.pending("weather?id="); ++i)
        h.step();
    const auto refresh = h.pending("weather?id=");
    ASSERT_TRUE(refresh);
    EXPECT_NE(refresh->url.find("weather?id=3448439&appid="), std::string::npos) << refresh->url;
    EXPECT_FALSE(any_city_request_sent(h)) << "no city request reaches the network";

    app::AppState again;
    storage::ini_locations_load(h.data_dir(), again);
    EXPECT_EQ(again.location_table[0].location_name, kSaoPaulo);
}

TEST(BuiltinCities, SavedPlacesAreLookedUpAgainByTheirFullNames)
{
    // Brighton in New York is the smaller Brighton: its full name must still find it.
    const char* zurich = "Zürich, Canton of Zurich, Switzerland";
    test::HarnessOptions o = builtin_cities();
    o.savefile = app::locations_test::savefile_with(
        {{zurich, "Zürich", 3}, {kBrightonUs, "Brighton", 1}, {kBrighton, "Brighton", 2}}, 0);
    Harness h(o);
    app::locations_test::enter_locations(h);
    h.step(2); // the searches and city infos, answered from the catalogue
    ASSERT_TRUE(h.pending("weather?id=2657896"));
    ASSERT_TRUE(h.pending("weather?id=5110159"));
    ASSERT_TRUE(h.pending("weather?id=2654710"));
    answer_with(h, "weather?id=5110159", "weather_5110159_snow.json");
    answer_with(h, "weather?id=2657896", "weather_2654710_good_day.json");
    answer_with(h, "weather?id=2654710", "weather_2654710_light_rain.json");
    h.step();
    const auto& t = h.state().location_table;
    EXPECT_NEAR(t[0].location_temperature, 20.15, 1e-9);
    EXPECT_NEAR(t[1].location_temperature, -2.85, 1e-9);
    EXPECT_EQ(t[1].location_snow, 1);
    EXPECT_NEAR(t[2].location_temperature, 9.55, 1e-9);
    EXPECT_FALSE(any_city_request_sent(h));
    h.step(40);
    h.render_png("builtin_cities_locations");
}

TEST(BuiltinCities, PlacesSavedUnderFullNamesTheTableNoLongerGivesStillGetTheirWeather)
{
    // Saved under an earlier table: a capital since renamed, and a village entered twice
    // whose nameless copy the table dropped for its populated twin.
    const char* renamed = "Nur-Sultan, Nur-Sultan, Kazakhstan";
    const char* dropped = "Kofu, Yamanashi, Japan"; // now only "Kōfu"
    test::HarnessOptions o = builtin_cities();
    o.savefile =
        app::locations_test::savefile_with({{renamed, "Nur-Sultan", 3}, {dropped, "Kofu", 4}, {kBrighton, "Brighton", 2}}, 0);
    Harness h(o);
    app::locations_test::enter_locations(h);
    h.step(2); // the searches and city infos, answered from the catalogue
    ASSERT_TRUE(h.pending("weather?id=1526273"));
    ASSERT_TRUE(h.pending("weather?id=1859100"));
    answer_with(h, "weather?id=1526273", "weather_5110159_snow.json");
    answer_with(h, "weather?id=1859100", "weather_2654710_good_day.json");
    answer_with(h, "weather?id=2654710", "weather_2654710_light_rain.json");
    h.step();
    const auto& t = h.state().location_table;
    EXPECT_NEAR(t[0].location_temperature, -2.85, 1e-9);
    EXPECT_EQ(t[0].location_snow, 1);
    EXPECT_NEAR(t[1].location_temperature, 20.15, 1e-9);
    EXPECT_NEAR(t[2].location_temperature, 9.55, 1e-9);
    // The slots keep the names they were saved under.
    EXPECT_EQ(t[0].location_name, renamed);
    EXPECT_EQ(t[1].location_name, dropped);
    EXPECT_FALSE(any_city_request_sent(h));
}

TEST(BuiltinCities, ANameTheCatalogueDoesNotKnowLeavesThePopupOpenWithoutRows)
{
    Harness h(builtin_cities());
    enter_splash(h);
    LocationsAddPopup* p = app::locations_add_popup_open(h.rt(), 540, h.rt().height() - 300);
    ASSERT_NE(p, nullptr);
    h.step(40);
    h.type("Xqzzyvw");
    h.key(Key::enter);
    h.step(2);
    LocationSearchController& c = lookup(h);
    ASSERT_TRUE(c.lookups().search);
    EXPECT_TRUE(c.lookups().search->empty());
    h.step(30);
    EXPECT_EQ(h.rt().first<LocationsAddPopup>(), p);
    EXPECT_EQ(h.pending_count(), 0);
}

} // namespace
} // namespace sky::weather
