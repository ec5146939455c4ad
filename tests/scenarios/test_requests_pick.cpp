// A picked place's own requests: a failure is an answer, so the hand-off falls back at
// once; a slow one is said to be on its way, and a second pick meanwhile is refused aloud.

#include "test_lookup_support.h"

#include "app/room_transition_controller.h"
#include "screens/locations/locations_add_popup.h"

#include <algorithm>

namespace sky::weather {
namespace {

using namespace lookup_test;
using app::LocationsAddPopup;
using test::Harness;

const char* kLondonHome = "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=0\nLocation Home=0\n"
                          "Location Name 0=\"London, England, United Kingdom\"\nLocation Shortname 0=\"London\"\n";

bool noticed(Harness& h, const std::string& text)
{
    const auto& n = h.state().notices;
    return n.showing == text || std::find(n.pending.begin(), n.pending.end(), text) != n.pending.end();
}

// On the home screen: opens the picker, searches "Brighton" and presses its first row.
void pick_on_home(Harness& h, int row = 0)
{
    for (int i = 0; i < 60 && h.rt().screen() != "rm_main"; ++i) h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
    LocationsAddPopup* p = app::locations_add_popup_open(h.rt(), 540, h.rt().height() - 300);
    ASSERT_NE(p, nullptr);
    h.step(40);
    h.type("Brighton");
    h.key(Key::enter);
    h.step();
    answer_with(h, "limit=4", "city_search_brighton_limit4.json");
    h.step();
    const double y = p->y + 300 + 60 * row + 30;
    h.press(300, y);
    h.step();
    h.release(300, y);
}

void fail_pending(Harness& h, const std::string& part)
{
    auto r = h.pending(part);
    ASSERT_TRUE(r) << "no request for " << part;
    h.http().fail(r->id);
}

TEST(PickRequests, FailedAnswersAreAnsweredSoTheHandOffFallsBackOnTime)
{
    Harness h({.savefile = kLondonHome, .draw = false});
    ASSERT_NO_FATAL_FAILURE(pick_on_home(h));
    fail_pending(h, info_url(kBrightonAnswers));
    fail_pending(h, weather_url(kBrightonAnswers));
    h.step(30);
    // The hand-off ran at its 30 frames with the names the row showed.
    EXPECT_EQ(h.rt().count<app::RoomTransitionController>(), 1);
    EXPECT_EQ(h.state().location_table[0].location_name, kBrighton);
    EXPECT_FALSE(noticed(h, std::string(LocationSearchController::kPickWaiting) + kBrighton + "…"));
}

TEST(PickRequests, ASlowPickIsSaidToBeOnItsWayAndASecondIsRefusedAloud)
{
    Harness h({.savefile = kLondonHome, .draw = false});
    ASSERT_NO_FATAL_FAILURE(pick_on_home(h));
    h.step(31);
    EXPECT_TRUE(noticed(h, std::string(LocationSearchController::kPickWaiting) + kBrighton + "…"));
    h.step(30); // the popup has gone; the hand-off still waits

    ASSERT_NO_FATAL_FAILURE(pick_on_home(h, 1)); // Brighton, New York
    h.step();
    EXPECT_TRUE(noticed(h, LocationSearchController::kPickBusy));
    EXPECT_FALSE(h.pending("geonameid:5110159")) << "the second pick sent nothing";

    // The first pick ends as picked. (The home screen asked for the second search's first
    // match too, which is the same place.)
    for (int i = 0; i < 10 && h.pending(info_url(kBrightonAnswers)); ++i)
        answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    for (int i = 0; i < 10 && h.pending(weather_url(kBrightonAnswers)); ++i)
        answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    EXPECT_FALSE(h.pending(info_url(kBrightonAnswers)) || h.pending(weather_url(kBrightonAnswers)));
    h.step(12);
    EXPECT_EQ(h.state().location_table[0].location_name, kBrighton);
    EXPECT_EQ(h.state().location_table[0].location_shortname, "Brighton");
}

} // namespace
} // namespace sky::weather
