// The first-use and saved-places journeys through the real Qt HTTP client, against the
// bundled sample services on 127.0.0.1: what a newcomer sees on the demo run.
#include "app/location_search_controller.h"
#include "harness/harness.h"
#include "platform/ini_file.h"
#include "sample_services.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"
#include "support/must.h"

#include <gtest/gtest.h>

using namespace sky;
using namespace sky::test;

namespace {

app::LocationSearchController& lookup(Harness& h)
{
    return test::must(app::LocationSearchController::find(h.rt()), "the lookup controller");
}

// Types a name, submits it and waits for the matches; returns the row of the wanted full name.
int search_and_find(Harness& h, const std::string& typed, const std::string& fullname)
{
    h.type(typed);
    h.key(Key::enter);
    int row = -1;
    h.step_until(
        [&] {
            const auto& s = lookup(h).lookups().search;
            if (!s) return false;
            for (std::size_t k = 0; k < s->size(); ++k)
                if ((*s)[k].fullname == fullname) row = static_cast<int>(k);
            return row >= 0;
        },
        3000);
    return row;
}

void press_row(Harness& h, int row)
{
    const auto* popup = h.rt().first<app::LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    const double y = popup->y + 300 + 60 * row + 30;
    h.press(300, y);
    h.step();
    h.release(300, y);
}

std::string saved(const Harness& h, const std::string& section, const std::string& key)
{
    IniFile ini(h.savefile_path());
    return ini.read_text(section, key, "<missing>");
}

// A first start: past the splash, onto the empty home screen, Edinburgh found in the
// place picker and chosen, until its weather has come into the home slot.
void first_use_choose_edinburgh(Harness& h)
{
    h.step(8);
    ASSERT_EQ(h.rt().screen(), "rm_splash");
    h.tap(540, 960);
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 120));
    h.step(5);
    h.tap(540, 960); // the empty state opens the place picker
    ASSERT_TRUE(h.rt().exists<app::LocationsAddPopup>());
    h.step(40);
    const int row = search_and_find(h, "Edinburgh", "Edinburgh, Scotland, United Kingdom");
    ASSERT_GE(row, 0);
    ASSERT_NO_FATAL_FAILURE(press_row(h, row));
    const auto& t = h.state().location_table;
    ASSERT_TRUE(h.step_until(
        [&] { return h.state().mainscreen_emptystate_show == 0 && t[0].location_pressure > 900; }, 3000));
    EXPECT_EQ(t[0].location_name, "Edinburgh, Scotland, United Kingdom");
}

} // namespace

TEST(Journeys, FirstUseFindsATypedCityAndShowsItsWeatherAtHome)
{
    SampleServices services;
    ASSERT_FALSE(services.base().empty());
    Harness h({.services_ini = services.services_ini(), .draw = false, .real_http = true});

    ASSERT_NO_FATAL_FAILURE(first_use_choose_edinburgh(h));
    const auto& t = h.state().location_table;
    EXPECT_EQ(t[0].location_shortname, "Edinburgh");
    EXPECT_EQ(saved(h, "General", "HaveUsed"), "true");
    EXPECT_EQ(saved(h, "Location", "Location Name 0"), "Edinburgh, Scotland, United Kingdom");
    h.step(60);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

TEST(Journeys, FirstUseWithoutAKeyShowsTheKeylessServicesWeather)
{
    SampleServices services;
    ASSERT_FALSE(services.base().empty());
    Harness h({.services_ini = services.keyless_services_ini(), .draw = false, .real_http = true});
    ASSERT_NO_FATAL_FAILURE(first_use_choose_edinburgh(h));
    const auto& t = h.state().location_table;
    EXPECT_GT(t[0].location_humidity, 0);
    EXPECT_GT(t[0].location_updated, 0);
}

TEST(Journeys, AddingASavedPlaceShowsItsCardWithWeather)
{
    SampleServices services;
    ASSERT_FALSE(services.base().empty());
    Harness h({.savefile = "[General]\nHaveUsed=\"true\"\n[Location]\n"
                           "Location Name 0=\"London, England, United Kingdom\"\nLocation Shortname 0=\"London\"\n",
               .services_ini = services.services_ini(),
               .draw = false,
               .real_http = true});
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 60));
    h.step(30);
    h.rt().goto_screen("rm_locations");
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_locations"; }, 10));
    h.step(90); // the cards and the add-location button slide in

    const auto* add = h.rt().first<app::LocationsAddLocation>();
    ASSERT_NE(add, nullptr);
    h.tap(add->x, add->y);
    ASSERT_TRUE(h.rt().exists<app::LocationsAddPopup>());
    h.step(40);

    const int row = search_and_find(h, "Paris", "Paris, Île-de-France, France");
    ASSERT_GE(row, 0);
    press_row(h, row);

    const auto& t = h.state().location_table;
    // The hand-off saves, the screen is entered again and the new slot looked up.
    ASSERT_TRUE(h.step_until([&] { return h.state().locations_count == 1 && t[1].location_humidity > 0; }, 3000))
        << "screen " << h.rt().screen() << ", count " << h.state().locations_count << ", slot 1 "
        << t[1].location_name << " / " << t[1].location_shortname << ", humidity " << t[1].location_humidity;
    EXPECT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_EQ(t[1].location_name, "Paris, Île-de-France, France");
    EXPECT_EQ(t[1].location_shortname, "Paris");
    EXPECT_EQ(saved(h, "Location", "Locations Count"), "1");
    EXPECT_EQ(saved(h, "Location", "Location Name 1"), "Paris, Île-de-France, France");
}
