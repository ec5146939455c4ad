// The keyboard's focus in a list that scrolls: Tab reaches the parts scrolled out of sight
// too, and each is scrolled into view as it takes the focus; assistive technology moving
// the focus does the same.

#include "test_insight_support.h"
#include "test_locations_support.h"

#include "app/screen_navigation.h"
#include "platform/access_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace sky::app {
namespace {

using test::Harness;

std::string savefile_of_ten_places()
{
    std::vector<locations_test::Place> places;
    for (int i = 0; i < 10; ++i)
        places.push_back({"Place " + std::to_string(i) + ", England, United Kingdom", "Place " + std::to_string(i),
                          10.0 + i});
    return locations_test::savefile_with(places, 0);
}

void reach_about(Harness& h)
{
    h.step(3);
    close_current_screen(h.rt(), app::ScreenId::rm_settings);
    ASSERT_TRUE(h.step_until([&h] { return h.rt().screen() == "rm_settings"; }, 60));
    h.step(70);
    for (const AccessNode& n : access_tree(h.rt()))
        if (n.a.name.rfind("About: Version ", 0) == 0) h.rt().find(n.id)->access_press(n.part);
    ASSERT_TRUE(h.step_until([&h] { return h.rt().screen() == "rm_about"; }, 60));
    h.step(90);
}

struct ScrollCase {
    const char* screen;
    std::function<std::string()> savefile;
    std::function<void(Harness&)> reach;
    double height = 1920; // px of canvas
};

const std::vector<ScrollCase>& scroll_cases()
{
    static const std::vector<ScrollCase> cases = {
        {"places", savefile_of_ten_places,
         [](Harness& h) {
             locations_test::enter_locations(h);
             h.step(240); // every card slid in
         }},
        // Its card fits a 1920 px screen at the normal text size: a shorter one scrolls it.
        {"about", [] { return std::string("[General]\nHaveUsed=\"true\"\n"); }, reach_about, 1400},
        {"insight", [] { return insight_test::diary_file(30); },
         [](Harness& h) {
             ASSERT_NO_FATAL_FAILURE(insight_test::enter_insight(h));
             ASSERT_NO_FATAL_FAILURE(insight_test::finish_work(h));
         }},
    };
    return cases;
}

// Offered to assistive technology, and on the canvas from its top down, at least a line
// of it (a card taller than the window shows its top).
bool in_sight(Harness& h, int id, int part)
{
    constexpr double kLine = 90; // px
    for (const AccessNode& n : access_tree(h.rt()))
        if (n.id == id && n.part == part)
            return n.a.y1 >= 0 && n.a.y1 + std::min(kLine, n.a.y2 - n.a.y1) <= h.rt().height();
    return false;
}

class FocusScrolls : public ::testing::TestWithParam<int> {};

TEST_P(FocusScrolls, TabReachesEveryPartOfTheListEachScrolledIntoView)
{
    const ScrollCase& c = scroll_cases()[static_cast<std::size_t>(GetParam())];
    Harness h({.time = insight_test::kToday, .savefile = c.savefile(), .height = c.height, .draw = false});
    ASSERT_NO_FATAL_FAILURE(c.reach(h));

    // The list holds more than its window shows.
    std::set<std::pair<int, int>> hidden;
    for (const AccessNode& n : access_tree(h.rt(), true))
        if (n.a.scroller != 0 && !in_sight(h, n.id, n.part)) hidden.insert({n.id, n.part});
    ASSERT_FALSE(hidden.empty()) << c.screen << ": nothing is scrolled out of sight";

    const std::size_t stops = access_tree(h.rt(), true).size() + 2;
    std::set<std::pair<int, int>> reached;
    for (std::size_t i = 0; i < stops; ++i) {
        h.key(Key::tab);
        h.step(2);
        const int id = h.rt().focus().focused(), part = h.rt().focus().focused_part();
        ASSERT_TRUE(h.rt().focus().ring_shown());
        EXPECT_TRUE(in_sight(h, id, part)) << c.screen << ": the focus is out of sight at stop " << i;
        reached.insert({id, part});
    }
    for (const auto& p : hidden)
        EXPECT_TRUE(reached.count(p)) << c.screen << ": part " << p.second << " of widget " << p.first
                                      << " was never reached";
}

INSTANTIATE_TEST_SUITE_P(Lists, FocusScrolls, ::testing::Range(0, static_cast<int>(scroll_cases().size())));

// The last place focused at once, as a screen reader moves the focus, is scrolled up into view.
TEST(FocusScrolls, FocusPutOnAPlaceOutOfSightScrollsItIn)
{
    Harness h({.savefile = savefile_of_ten_places(), .draw = false});
    ASSERT_NO_FATAL_FAILURE(locations_test::enter_locations(h));
    h.step(240);
    const auto all = access_tree(h.rt(), true);
    const auto last = std::find_if(all.rbegin(), all.rend(), [](const AccessNode& n) { return n.a.scroller != 0; });
    ASSERT_NE(last, all.rend());
    ASSERT_FALSE(in_sight(h, last->id, last->part));
    ASSERT_TRUE(h.rt().focus().focus_on(h.rt(), last->id, last->part));
    h.step(2);
    EXPECT_TRUE(in_sight(h, last->id, last->part)) << last->a.name;
    EXPECT_TRUE(h.rt().focus().ring_shown());
}

} // namespace
} // namespace sky::app
