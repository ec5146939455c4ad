// The route planner through the real Qt HTTP client, against the bundled sample services
// on 127.0.0.1: a route from Brighton to London by way of Bristol, chosen through the place
// picker and confirmed, each stop shown with the weather the services gave for it.
#include "app/location_search_controller.h"
#include "harness/harness.h"
#include "platform/decimal.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/route/rm_travel_controller.h"
#include "screens/route/travel_card_location.h"
#include "screens/route/travel_plan_card.h"
#include "weather/advice_catalogue.h"
#include "weather/day_type.h"
#include "weather/lookup_result.h"

#include "sample_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace sky;
using namespace sky::test;

namespace {

// Taps a row of the plan card, searches for the typed name in the picker that opens and
// presses the match with the wanted full name; returns once the point holds that place.
void choose(Harness& h, double row_y, const std::string& typed, const std::string& fullname,
            const std::function<const app::TravelPoint&()>& point)
{
    h.tap(540, row_y);
    const auto* popup = h.rt().first<app::LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.step(40);
    h.type(typed);
    h.key(Key::enter);
    auto& lookup = *app::LocationSearchController::find(h.rt());
    int row = -1;
    ASSERT_TRUE(h.step_until(
        [&] {
            if (!lookup.lookups().search) return false;
            for (std::size_t k = 0; k < lookup.lookups().search->size(); ++k)
                if ((*lookup.lookups().search)[k].fullname == fullname) row = static_cast<int>(k);
            return row >= 0;
        },
        3000))
        << typed;
    const double y = popup->y + 300 + 60 * row + 30;
    h.press(300, y);
    h.step();
    h.release(300, y);
    ASSERT_TRUE(h.step_until([&] { return point().name == fullname; }, 3000)) << fullname;
    ASSERT_TRUE(h.step_until([&] { return !h.rt().exists<app::LocationsAddPopup>(); }, 60));
}

} // namespace

TEST(Journeys, ARouteFromBrightonToLondonShowsEachStopsWeather)
{
    SampleServices services;
    ASSERT_FALSE(services.base().empty());
    Harness h({.savefile = "[General]\nHaveUsed=\"true\"\n",
               .services_ini = services.services_ini(),
               .draw = false,
               .real_http = true});
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 60));
    h.step(10);
    h.rt().goto_screen("rm_travel");
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_travel"; }, 10));
    h.step(70); // the plan card slides in
    auto* plan = h.rt().first<app::TravelPlanCard>();
    ASSERT_NE(plan, nullptr);
    const app::TravelState& t = h.state().travel;

    choose(h, 150 + 150, "Brighton", "Brighton, England, United Kingdom", [&]() -> const app::TravelPoint& { return t.home; });
    choose(h, 150 + 255, "London", "London, England, United Kingdom",
           [&]() -> const app::TravelPoint& { return t.destination; });
    h.tap(540, 150 + 360); // add a stopover row
    ASSERT_EQ(plan->checkpoint_count, 1);
    choose(h, 150 + 360, "Bristol", "Bristol, England, United Kingdom",
           [&]() -> const app::TravelPoint& { return t.stopover[0]; });
    h.step();
    ASSERT_EQ(plan->confirm_img_index, 0);

    h.tap(540 + 240, 150 + 360 + 105 + 105); // confirm
    h.step(120);
    auto cards = h.rt().all_of<app::TravelCardLocation>();
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->y < b->y; });
    ASSERT_EQ(cards.size(), 3u);
    auto* ctl = h.rt().first<app::RmTravelController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_DOUBLE_EQ(ctl->scroll_yy, -300);
    const app::TravelPoint* stops[] = {&t.home, &t.stopover[0], &t.destination};
    const char* names[] = {"Brighton", "Bristol", "London"};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const app::TravelCardLocation& c = *cards[i];
        const app::TravelPoint& p = *stops[i];
        EXPECT_EQ(c.location_shortname, names[i]);
        ASSERT_TRUE(c.has_weather);
        // The services' own answer: a real pressure, and the advice for this stop's weather.
        const double pressure = read_decimal(p.pressure).value_or(0);
        EXPECT_GT(pressure, 900);
        EXPECT_LT(pressure, 1100);
        weather::weather_values v;
        v.temperature = read_decimal(p.temperature).value_or(-999);
        v.pressure = pressure;
        v.clouds = read_decimal(p.clouds).value_or(0);
        v.humidity = read_decimal(p.humidity).value_or(0);
        v.wind_speed = read_decimal(p.wind_speed).value_or(0);
        v.rain = p.rain;
        v.snow = p.snow;
        v.thunderstorm = p.thunderstorm;
        v.drizzle = p.drizzle;
        v.mist = p.mist;
        EXPECT_GT(v.temperature, -60);
        EXPECT_LT(v.temperature, 60);
        const auto day = weather::weather_determine_general(v, h.state().timeofday);
        EXPECT_EQ(c.general_message_to_show,
                  weather::daytype_get_message(day, v.temperature, v.humidity, v.rain, v.thunderstorm, v.snow,
                                               v.wind_speed, v.pressure, v.drizzle,
                                               h.rt().clock().now().hour_of_year()));
    }
    EXPECT_NE(t.home.temperature + t.home.humidity, t.destination.temperature + t.destination.humidity)
        << "each stop has its own weather";
}
