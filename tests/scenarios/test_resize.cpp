// A window resized after start: the current screen is laid out again for the new canvas
// height once the size has settled, and nothing the user is in the middle of is lost.

#include "app/app_controller.h"
#include "app/fab_plus.h"
#include "screens/home/main_card_info.h"
#include "screens/locations/locations_add_popup.h"
#include "test_home_support.h"

#include <gtest/gtest.h>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::returning;
using test::Harness;

// Started at 540 x 960 (9:16) and maximised to 540 x 1200 (20:9): 1920 then 2400 high.
TEST(Resize, TheHomeScreenIsLaidOutAgainForTheNewHeight)
{
    Harness h(returning(home_test::kGoodDay));
    enter_home(h);
    h.step(120);
    h.resize(2400);
    h.step(AppController::kSettleFrames + 2 + 40 + 120); // settle, enter afresh, slide in
    ASSERT_EQ(h.rt().screen(), "rm_main");
    auto* fab = h.rt().first<FabPlus>();
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_NE(fab, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(fab->x, 1080 - fab->radius, 0.5);
    EXPECT_NEAR(fab->y, 2400 - fab->radius, 0.5);
    EXPECT_NEAR(card->y, 2400 - card->hh - 0.13 * 2400, 0.5);
    h.render_png("resized_home_2400");
}

// While the size keeps changing nothing is laid out; a screen entered at the new size
// already fits and is not entered again.
TEST(Resize, WaitsForTheSizeToSettleAndOnlyOnce)
{
    Harness h(returning(home_test::kGoodDay));
    enter_home(h);
    h.step(60);
    auto card_id = [&] {
        auto* card = h.rt().first<MainCardInfo>();
        return card ? card->id() : 0;
    };
    const int first = card_id();
    ASSERT_NE(first, 0);
    for (double height : {2000.0, 2100.0, 2200.0, 2300.0}) {
        h.resize(height);
        h.step(AppController::kSettleFrames - 2);
        EXPECT_EQ(card_id(), first) << height; // the same screen entry
    }
    h.step(6);
    const int second = card_id();
    EXPECT_NE(second, first); // entered afresh: the widgets are new
    h.step(300);
    EXPECT_EQ(card_id(), second);
}

// An open place picker holds its typed text: the layout waits until it has gone.
TEST(Resize, AnOpenPickerKeepsItsTextUntilItCloses)
{
    Harness h(returning(home_test::kGoodDay));
    enter_home(h);
    h.step(60);
    LocationsAddPopup* p = locations_add_popup_open(h.rt(), 540, h.rt().height() - 300);
    ASSERT_NE(p, nullptr);
    h.step(20);
    h.type("Bright");
    h.step();
    h.resize(2400);
    h.step(100);
    EXPECT_EQ(h.rt().first<LocationsAddPopup>(), p);
    EXPECT_EQ(h.rt().input().typed_text(), "Bright");
    p->remove();
    h.step(AppController::kSettleFrames + 2 + 40 + 120);
    auto* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    EXPECT_NEAR(fab->y, 2400 - fab->radius, 0.5);
}

} // namespace
} // namespace sky::app
