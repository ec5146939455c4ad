// The route planner: choosing points through the picker, the add-stopover and confirm
// rules, the route's cards and the scroll to them, saving on leaving and the fresh start
// on every entry, the refresh button, the stopover cap and stops without weather.

#include "test_route_support.h"

#include "platform/ini_file.h"
#include <QDir>
#include <QFile>
#include "screens/route/button_travel_refresh.h"
#include "storage/save_file.h"
#include "support/drawn_text.h"
#include "weather/advice_catalogue.h"

#include <cmath>
#include <map>

namespace sky::app {
namespace {

using namespace route_test;

std::string saved(const Harness& h, const std::string& key)
{
    IniFile ini(h.savefile_path());
    return ini.has_key("Travel", key) ? ini.read_text("Travel", key, "") : "<missing>";
}

bool travel_saved(const Harness& h) { return IniFile(h.savefile_path()).section_exists("Travel"); }

TEST(RouteScreen, FourStopsChosenThroughThePickerAndConfirmed)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    TravelPlanCard& card = plan(h);
    EXPECT_EQ(card.confirm_img_index, 1);

    pick_through_popup(h, home_row(h), kPickBrighton);
    EXPECT_EQ(h.state().section_selected, "Home");
    pick_through_popup(h, destination_row(h), kPickLondon);
    tap_add_stopover(h);
    pick_through_popup(h, stopover_row(h, 0), kPickBrightonUs);
    EXPECT_EQ(h.state().section_selected_checkpoint_number, 0);
    tap_add_stopover(h);
    EXPECT_EQ(card.checkpoint_count, 2);
    EXPECT_EQ(card.confirm_img_index, 1); // stopover 1 not chosen yet
    pick_through_popup(h, stopover_row(h, 1), kPickBrightonSunny);
    h.step();

    const TravelState& t = h.state().travel;
    EXPECT_EQ(t.travel_home, "Brighton");
    EXPECT_EQ(t.home.name, weather::lookup_test::kBrighton);
    EXPECT_EQ(t.home.temperature, "9.55");
    EXPECT_EQ(t.home.drizzle, 1);
    EXPECT_EQ(t.destination.name, weather::lookup_test::kLondon);
    EXPECT_EQ(t.destination.thunderstorm, 1);
    EXPECT_EQ(t.stopover[0].name, weather::lookup_test::kBrightonUs);
    EXPECT_EQ(t.stopover[0].snow, 1);
    EXPECT_EQ(t.stopover[1].temperature, "20.15");
    EXPECT_EQ(card.home_location, "Brighton");
    EXPECT_EQ(card.destination_location, "London");
    EXPECT_EQ(card.confirm_img_index, 0);
    EXPECT_FALSE(travel_saved(h)); // nothing is saved until the screen is left

    const double scroll_before = controller(h).scroll_yy;
    tap_confirm(h);
    h.step(150); // every card in place, the scroll done
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, scroll_before - 600);

    const auto cards = cards_top_down(h);
    ASSERT_EQ(cards.size(), 4u);
    const struct {
        const char* type;
        const char* name;
        int frame;
        const char* temperature;
    } expected[] = {
        {"Home", weather::lookup_test::kBrighton, 0, "9.55"},
        {"Checkpoint", weather::lookup_test::kBrightonUs, 1, "-2.85"},
        {"Checkpoint", weather::lookup_test::kBrighton, 1, "20.15"},
        {"Destination", weather::lookup_test::kLondon, 2, "26.65"},
    };
    const double first = 150 + card.hh + 90;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TravelCardLocation& c = *cards[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.type, expected[i].type);
        EXPECT_EQ(c.location, expected[i].name);
        EXPECT_EQ(static_cast<int>(c.image_index), expected[i].frame);
        EXPECT_EQ(c.temperature, expected[i].temperature);
        EXPECT_TRUE(c.has_weather);
        EXPECT_DOUBLE_EQ(c.x, 540);
        EXPECT_DOUBLE_EQ(c.y, first + 375 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(c.yy_add, controller(h).scroll_yy);
        if (i > 0) {
            // Each card lies over the one above it and covers that card's join.
            EXPECT_LT(h.rt().layer_depth(c.layer()), h.rt().layer_depth(cards[i - 1]->layer()));
            EXPECT_NE(c.general_message_to_show, cards[i - 1]->general_message_to_show);
        }
    }
    EXPECT_EQ(cards[1]->temp_num, 0);
    EXPECT_EQ(cards[2]->temp_num, 1);
    // The drizzly start and the stormy destination: each its own day type and advice.
    const int hour = h.rt().clock().now().hour_of_year();
    EXPECT_EQ(cards[3]->general_message_to_show,
              weather::daytype_get_message(weather::day_type::tricky_day, 26.65, 96, 1, 1, 0, 11.3, 998, 0, hour));

    // A new destination shows on its card by the next frame, without a new confirm.
    TravelCardLocation* dest = cards[3];
    press_match(h, destination_row(h), "Brighton", "city_search_brighton_limit4.json");
    ASSERT_FALSE(HasFatalFailure());
    answer_with(h, "geonameid:2654710/", "city_info_2654710.json");
    answer_with(h, "weather?id=2654710", "weather_2654710_good_day.json");
    ASSERT_TRUE(h.step_until([&] { return h.state().travel.destination.name != weather::lookup_test::kLondon; }, 60));
    h.step();
    EXPECT_EQ(dest->location, weather::lookup_test::kBrighton);
    EXPECT_EQ(dest->location_shortname, "Brighton");
    EXPECT_EQ(dest->temperature, "20.15");
    EXPECT_EQ(dest->general_message_to_show, cards[2]->general_message_to_show); // same weather as stopover 1
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 4);
}

TEST(RouteScreen, AddingAndConfirmingFollowTheirRules)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    TravelPlanCard& card = plan(h);

    tap_confirm(h); // nothing chosen
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 0);

    choose_home(h, point("Brighton, England, United Kingdom"));
    choose_destination(h, point("London, England, United Kingdom"));
    h.step();
    EXPECT_EQ(card.confirm_img_index, 0);
    tap_confirm(h); // no stopover: two cards, no scroll
    h.step(120);
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 2);
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, 0);
    const auto two = cards_top_down(h);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->type, "Home");
    EXPECT_EQ(two[1]->type, "Destination");

    tap_add_stopover(h); // removes the cards
    h.step();
    EXPECT_EQ(card.checkpoint_count, 1);
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 0);
    EXPECT_EQ(card.confirm_img_index, 1);

    tap_add_stopover(h); // refused: stopover 0 is not chosen
    EXPECT_EQ(card.checkpoint_count, 1);
    tap_confirm(h);
    h.step();
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 0);

    h.state().travel.stopover[0] = point("Hove, England, United Kingdom");
    for (int i = 1; i < 4; ++i) {
        tap_add_stopover(h);
        h.state().travel.stopover[i] = point("Stop " + std::to_string(i) + ", Somewhere");
    }
    h.step();
    EXPECT_EQ(card.checkpoint_count, 4);
    tap_confirm(h);
    h.step(120);
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 6);
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, -1050); // four or more stopovers: 1050 at most

    // A release only while the picker is open does nothing to the plan beneath it.
    ASSERT_NE(locations_add_popup_open(h.rt(), 540, 1600), nullptr);
    h.step(40);
    tap_add_stopover(h);
    EXPECT_EQ(card.checkpoint_count, 4);
}

// The cards come in from alternate sides, the start from the left, the stopovers from the
// right, the left, the right..., the destination from the right, and leave the same way:
// watched while they move, where a card on the wrong side would show.
TEST(RouteScreen, CardsSlideInAndOutFromAlternateSides)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom"));
    choose_destination(h, point("London, England, United Kingdom"));
    for (int i = 0; i < 4; ++i) {
        tap_add_stopover(h);
        h.state().travel.stopover[i] = point("Stop " + std::to_string(i) + ", Somewhere");
    }
    h.step();
    tap_confirm(h);
    const double mid = 540;
    // From the left: the start and stopovers 1 and 3.
    auto from_left = [](const TravelCardLocation& c) {
        return c.type == TravelCardLocation::kHome || (c.type == TravelCardLocation::kCheckpoint && c.temp_num % 2 == 1);
    };
    // Five looks, `every` frames apart, all within the motions (1.2 s and more coming in,
    // 0.9 s going, the next screen 40 frames after the close).
    auto watch = [&](const char* what, bool coming, int every) {
        std::map<const TravelCardLocation*, double> last;
        for (int look = 0; look < 5; ++look) {
            h.step(every);
            const auto cards = cards_top_down(h);
            ASSERT_EQ(cards.size(), 6u) << what;
            for (const TravelCardLocation* c : cards) {
                SCOPED_TRACE(::testing::Message() << what << ", " << c->type << " " << c->temp_num << ", look " << look);
                const bool left = from_left(*c);
                // Off the middle on its own side, and moving towards the middle (coming)
                // or away from it (going).
                EXPECT_TRUE(left ? c->x < mid : c->x > mid) << c->x;
                if (last.count(c)) {
                    const bool towards_middle = std::abs(c->x - mid) < std::abs(last[c] - mid);
                    EXPECT_EQ(towards_middle, coming) << last[c] << " -> " << c->x;
                }
                last[c] = c->x;
            }
        }
    };
    watch("coming in", true, 12);
    h.step(100);
    for (const TravelCardLocation* c : cards_top_down(h)) EXPECT_DOUBLE_EQ(c->x, mid);

    close_current_screen(h.rt(), ScreenId::rm_main);
    watch("going out", false, 7);
}

TEST(RouteScreen, LeavingSavesTheRouteAndComingBackStartsEmpty)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom", "9.55"));
    choose_destination(h, point("London, England, United Kingdom", "26.50"));
    tap_add_stopover(h);
    h.state().travel.stopover[0] = point("Hove, England, United Kingdom");
    tap_add_stopover(h);
    h.state().travel.stopover[1] = point("Lewes, England, United Kingdom", "14.20");
    tap_confirm(h);
    h.step(150);

    // Everything leaves to its own side: the start and stopover 1 left, stopover 0 and
    // the destination right, the plan card up.
    const auto cards = cards_top_down(h);
    ASSERT_EQ(cards.size(), 4u);
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(39);
    EXPECT_LT(cards[0]->x, 40);
    EXPECT_GT(cards[1]->x, 1040);
    EXPECT_LT(cards[2]->x, 40);
    EXPECT_GT(cards[3]->x, 1040);
    EXPECT_LT(plan(h).y, 0);
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
    const std::pair<const char*, const char*> keys[] = {
        {"Location Home", "Brighton"},
        {"Location Destination", "London"},
        {"Locations Count", "1"}, // both stopovers kept
        {"Location Home Name", "Brighton, England, United Kingdom"},
        {"Location Home Shortname", "Brighton"},
        {"Location Home Temperature", "9.55"},
        {"Location Destination Name", "London, England, United Kingdom"},
        {"Location Destination Temperature", "26.50"},
        {"Location Name 0", "Hove, England, United Kingdom"},
        {"Location Shortname 1", "Lewes"},
        {"Location Temperature 1", "14.20"},
        {"Location Rain 1", "0"},
    };
    for (const auto& [key, value] : keys) EXPECT_EQ(saved(h, key), value) << key;
    storage::ini_travel_load(h.data_dir(), h.state()); // what a restart would read
    EXPECT_EQ(h.state().travel.travel_home, "0");      // a short name reads back as 0
    EXPECT_EQ(h.state().travel.stopover[1].name, "Lewes, England, United Kingdom");

    close_current_screen(h.rt(), ScreenId::rm_travel);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_travel");
    h.step(70);
    EXPECT_FALSE(travel_saved(h)); // removed on entry
    const TravelPlanCard& card = plan(h);
    EXPECT_EQ(card.home_location, "0");
    EXPECT_EQ(card.destination_location, "0");
    EXPECT_EQ(card.checkpoint_count, 0);
    EXPECT_EQ(card.confirm_img_index, 1);
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 0);
    const TravelState& t = h.state().travel;
    EXPECT_TRUE(t.home.name.empty());
    EXPECT_EQ(t.home.temperature, "0");
    for (const TravelPoint& p : t.stopover) EXPECT_TRUE(p.shortname.empty());
    EXPECT_EQ(t.travel_locations_count, 0);

    // The app ending while the screen is shown saves as leaving does.
    choose_home(h, point("Hove, England, United Kingdom"));
    h.rt().end_app();
    EXPECT_EQ(saved(h, "Location Home Name"), "Hove, England, United Kingdom");
}

TEST(RouteScreen, ARouteThatCannotBeSavedIsSaidSo)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom"));
    // A directory where the file should be: no write can land, whoever runs the test.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(h.savefile_path())));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(h.savefile_path())));
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(41);
    EXPECT_EQ(h.rt().screen(), "rm_main");
    const Notices& n = h.state().notices;
    EXPECT_TRUE(n.showing == kNoticeSaveFailed ||
                std::find(n.pending.begin(), n.pending.end(), kNoticeSaveFailed) != n.pending.end());
}

TEST(RouteScreen, RefreshEmptiesTheRoute)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom"));
    choose_destination(h, point("London, England, United Kingdom"));
    tap_confirm(h);
    h.step(60);
    auto* first = h.rt().first<RmTravelController>();
    const auto* refresh = h.rt().first<ButtonTravelRefresh>();
    ASSERT_NE(refresh, nullptr);
    EXPECT_DOUBLE_EQ(refresh->x, 1080 - 90);
    h.tap(1080 - 90, 80);
    EXPECT_FALSE(travel_saved(h));
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_travel");
    EXPECT_NE(h.rt().first<RmTravelController>(), first); // entered afresh
    h.step(70);
    EXPECT_EQ(plan(h).home_location, "0");
    EXPECT_EQ(plan(h).confirm_img_index, 1);
    EXPECT_TRUE(h.state().travel.home.name.empty());
    EXPECT_EQ(h.rt().count<TravelCardLocation>(), 0);
    EXPECT_FALSE(travel_saved(h));
}

TEST(RouteScreen, StopoversEndAtTheRoutesThirtyAndAllAreSaved)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    TravelPlanCard& card = plan(h);
    for (int i = 0; i < kTravelStopovers; ++i) {
        tap_add_stopover(h);
        h.state().travel.stopover[i] = point("Stop " + std::to_string(i) + ", Somewhere");
        // The rows grow downwards: scroll so the next add-stopover button stays in reach.
        controller(h).scroll_yy = std::min(0.0, 1500 - (150 + 360 + 105.0 * (i + 1)));
        h.step();
    }
    EXPECT_EQ(card.checkpoint_count, kTravelStopovers);
    tap_add_stopover(h); // full: nothing more
    EXPECT_EQ(card.checkpoint_count, kTravelStopovers);
    EXPECT_EQ(h.state().travel.travel_locations_count, kTravelStopovers - 1);

    choose_home(h, point("Brighton, England, United Kingdom"));
    choose_destination(h, point("London, England, United Kingdom"));
    h.step();
    tap_confirm(h);
    h.step(2);
    ASSERT_EQ(h.rt().count<TravelCardLocation>(), kTravelStopovers + 2);
    const TravelCardLocation *dest = nullptr, *last = nullptr;
    for (const auto* c : h.rt().all_of<TravelCardLocation>()) {
        if (c->type == "Destination") dest = c;
        if (c->type == "Checkpoint" && c->temp_num == kTravelStopovers - 1) last = c;
    }
    ASSERT_NE(dest, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_LT(h.rt().layer_depth(dest->layer()), h.rt().layer_depth(last->layer()));

    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(40);
    EXPECT_EQ(saved(h, "Locations Count"), "29");
    EXPECT_EQ(saved(h, "Location Name 29"), "Stop 29, Somewhere");
}

TEST(RouteScreen, AStopWhoseWeatherFailedSaysSoAndIsNotJudged)
{
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kReturning});
        enter_route(h);
        Pick failing = kPickBrighton;
        failing.weather = "weather_error_401.json";
        failing.weather_status = 401;
        pick_through_popup(h, home_row(h), failing);
        pick_through_popup(h, destination_row(h), kPickLondon);
        EXPECT_EQ(h.state().travel.home.name, weather::lookup_test::kBrighton); // the place itself is known
        EXPECT_EQ(h.state().travel.home.temperature, "");
        tap_confirm(h);
        h.step(90);
        const auto cards = cards_top_down(h);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_FALSE(cards[0]->has_weather);
        EXPECT_EQ(cards[0]->general_message_to_show, TravelCardLocation::kNoWeather);
        EXPECT_TRUE(cards[1]->has_weather);
        const weather::day_type expected = night ? weather::day_type::normal_night : weather::day_type::tricky_day;
        EXPECT_EQ(cards[1]->general_message_to_show,
                  weather::daytype_get_message(expected, 26.65, 96, 1, 1, 0, 11.3, 998, 0,
                                               h.rt().clock().now().hour_of_year()));
    }
}

TEST(RouteScreen, ASlowAnswerFillsThePointItWasPickedFor)
{
    Harness h({.savefile = kReturning});
    enter_route(h);
    press_match(h, home_row(h), "Brighton", "city_search_brighton_limit4.json");
    ASSERT_FALSE(HasFatalFailure());
    h.step(50); // no answer yet; the picker is gone
    ASSERT_FALSE(h.rt().exists<LocationsAddPopup>());
    h.tap(540, destination_row(h)); // the user moves on to the destination
    ASSERT_TRUE(h.rt().exists<LocationsAddPopup>());
    EXPECT_EQ(h.state().section_selected, "Destination");

    answer_with(h, "geonameid:2654710/", "city_info_2654710.json");
    answer_with(h, "weather?id=2654710", "weather_2654710_light_rain.json");
    h.step(20);
    EXPECT_EQ(h.state().travel.home.name, weather::lookup_test::kBrighton);
    EXPECT_EQ(h.state().travel.home.temperature, "9.55");
    EXPECT_TRUE(h.state().travel.destination.name.empty());
}

// The picker opens for the next point without the rows of the search that chose the last
// one, and a search that finds nothing says so.
TEST(RouteScreen, ThePickerShowsOnlyWhatWasSearchedInItAndSaysWhenNothingIsFound)
{
    Harness h({.savefile = route_test::kReturning});
    ASSERT_NO_FATAL_FAILURE(route_test::enter_route(h));
    ASSERT_NO_FATAL_FAILURE(route_test::pick_through_popup(h, route_test::home_row(h), route_test::kPickBrighton));
    h.step(30);
    h.tap(540, route_test::destination_row(h));
    const auto* popup = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.step(40);
    const auto texts = test::drawn_texts(h.rt());
    EXPECT_FALSE(test::find_text(texts, weather::lookup_test::kBrightonUs).has_value()) << "a row of the last search";
    EXPECT_FALSE(app::LocationSearchController::find(h.rt())->lookups().search);

    h.type("Xqzzy");
    h.key(Key::enter);
    h.step();
    route_test::answer_with(h, "limit=4", "city_search_nothing.json");
    h.step();
    const auto said = test::find_text(test::drawn_texts(h.rt()), "No place called \u201CXqzzy\u201D found.");
    ASSERT_TRUE(said.has_value());
    EXPECT_NEAR(said->box.top, popup->y + 300, 0.5);
    h.render_png("route_picker_nothing_found");
}

} // namespace
} // namespace sky::app
