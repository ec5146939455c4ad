#pragma once
// Shared by the route planner's tests: the way onto the screen, taps where the plan card
// puts its rows and buttons, and a pick through the place picker with recorded answers.

#include "app/screen_navigation.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/route/rm_travel_controller.h"
#include "screens/route/travel_card_location.h"
#include "screens/route/travel_plan_card.h"
#include "support/must.h"
#include "test_lookup_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sky::app::route_test {

using test::Harness;
using weather::lookup_test::answer_with;
using weather::lookup_test::PlaceAnswers;

inline const char* kReturning = "[General]\nHaveUsed=\"true\"\n";

inline constexpr PlaceAnswers kBrightonUsAnswers{"5110159", "city_search_brighton_limit4.json", "city_info_5110159.json",
                                       "weather_5110159_snow.json"};

// Boots a returning user, goes from the home screen to the route planner and lets the
// plan card slide in.
inline void enter_route(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), ScreenId::rm_travel);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_travel");
    h.step(70);
}

inline TravelPlanCard& plan(Harness& h) { return test::the<TravelPlanCard>(h.rt()); }

inline RmTravelController& controller(Harness& h) { return test::the<RmTravelController>(h.rt()); }

// The plan card's shown top, scroll included; rows are centred at these offsets below it.
inline double card_top(Harness& h) { return 150 + controller(h).scroll_yy; }
inline double home_row(Harness& h) { return card_top(h) + 150; }
inline double destination_row(Harness& h) { return card_top(h) + 255; }
inline double stopover_row(Harness& h, int i) { return card_top(h) + 360 + 105 * i; }
inline double add_row(Harness& h) { return card_top(h) + 360 + 105 * plan(h).checkpoint_count; }
inline double confirm_row(Harness& h) { return add_row(h) + 105; }

inline void tap_add_stopover(Harness& h) { h.tap(540, add_row(h)); }
inline void tap_confirm(Harness& h) { h.tap(540 + 240, confirm_row(h)); }

// A place picked in the popup: typed, found in row `row` of the answer to the search,
// then its city info and current weather answered (weather: a fixture, or an error body).
struct Pick {
    const char* typed;
    const char* search;
    int row;
    PlaceAnswers answers;
    const char* weather;
    int weather_status = 200;
};

inline const Pick kPickBrighton{"Brighton", "city_search_brighton_limit4.json", 0,
                                weather::lookup_test::kBrightonAnswers, "weather_2654710_light_rain.json"};
inline const Pick kPickBrightonSunny{"Brighton", "city_search_brighton_limit4.json", 0,
                                     weather::lookup_test::kBrightonAnswers, "weather_2654710_good_day.json"};
inline const Pick kPickBrightonUs{"Brighton", "city_search_brighton_limit4.json", 1, kBrightonUsAnswers,
                                  "weather_5110159_snow.json"};
inline const Pick kPickLondon{"London", "city_search_london_limit1.json", 0, weather::lookup_test::kLondonAnswers,
                              "weather_2643743_storm.json"};

// Taps the row at (540, row_y), searches for `typed` in the popup that opens, answers
// the search with `search` and presses the match in `row`; its answers are left to come.
inline void press_match(Harness& h, double row_y, const std::string& typed, const std::string& search, int row = 0)
{
    h.tap(540, row_y);
    const auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr) << "no picker opened at y " << row_y;
    h.step(40);
    h.type(typed);
    h.key(Key::enter);
    h.step();
    answer_with(h, "limit=4", search);
    h.step();
    const double y = popup->y + 300 + 60 * row + 30;
    h.press(300, y);
    h.step();
    h.release(300, y);
}

// The same, the press's answers coming at once. Returns after the hand-off with the
// popup gone.
inline void pick_through_popup(Harness& h, double row_y, const Pick& p)
{
    press_match(h, row_y, p.typed, p.search, p.row);
    if (::testing::Test::HasFatalFailure()) return;
    answer_with(h, weather::lookup_test::info_url(p.answers), p.answers.info);
    ASSERT_TRUE(h.answer(weather::lookup_test::weather_url(p.answers), p.weather_status,
                         test::Harness::fixture(p.weather)));
    h.step(50); // the hand-off after 30 frames, the popup removed after 45
    ASSERT_FALSE(h.rt().exists<LocationsAddPopup>());
}

// The route's cards from top to bottom.
inline std::vector<TravelCardLocation*> cards_top_down(Harness& h)
{
    auto cards = h.rt().all_of<TravelCardLocation>();
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->y < b->y; });
    return cards;
}

// A chosen point without the picker, as the hand-off leaves it.
inline TravelPoint point(const std::string& fullname, const std::string& temperature = "12")
{
    TravelPoint p;
    p.name = fullname;
    p.shortname = fullname.substr(0, fullname.find(','));
    p.temperature = temperature;
    p.pressure = "1012";
    p.clouds = "20";
    p.humidity = "50";
    p.wind_speed = "3";
    return p;
}

inline void choose_home(Harness& h, const TravelPoint& p)
{
    h.state().travel.home = p;
    h.state().travel.travel_home = p.shortname;
}

inline void choose_destination(Harness& h, const TravelPoint& p)
{
    h.state().travel.destination = p;
    h.state().travel.travel_destination = p.shortname;
}

} // namespace sky::app::route_test
