// A full disk while the app saves: the old save file stays whole, the user is told once,
// and the app goes on.

#include "app/screen_navigation.h"
#include "model/notices.h"
#include "screens/locations/locations_card_location.h"
#include "support/file_size_limit.h"
#include "test_locations_support.h"

#include <gtest/gtest.h>

namespace sky::app {
namespace {

using namespace locations_test;

TEST(FullDisk, LeavingThePlacesKeepsTheOldFileAndSaysSoOnce)
{
    Harness h({.savefile = savefile_with({{"Aberdeen, Scotland, United Kingdom", "Aberdeen", 11, 1008},
                                          {"Bristol, England, United Kingdom", "Bristol", 22, 1015}},
                                         0)});
    ASSERT_NO_FATAL_FAILURE(enter_locations(h));
    h.step(300);
    const std::string old = h.savefile();
    ASSERT_GT(old.size(), 500u);
    ASSERT_EQ(h.rt().count<LocationsCardLocation>(), 2);

    // SET AS HOME on the second card, then leave: both saves meet a full disk.
    h.state().location_table[1].location_shortname = "Bristol Harbour";
    {
        test::FileSizeLimit full(256);
        ASSERT_TRUE(full.ok());
        auto* card = card_of(h, 1);
        ASSERT_NE(card, nullptr);
        card->set_as_home();
        h.rt().mark_all(); // pressed by hand, not by a tap
        h.step();
        close_current_screen(h.rt(), ScreenId::rm_main);
        h.step(45);
    }
    EXPECT_EQ(h.savefile(), old);
    EXPECT_EQ(h.state().notices.showing, kNoticeSaveFailed);
    EXPECT_TRUE(h.state().notices.pending.empty()) << "said once";

    // The app goes on: home is shown with what memory holds, and the next save goes through.
    h.step(60);
    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().location_home, 1);
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(300);
    auto* card = card_of(h, 1);
    ASSERT_NE(card, nullptr);
    card->set_as_home();
    EXPECT_EQ(reloaded(h).location_home, 1);
    EXPECT_EQ(reloaded(h).location_table[1].location_shortname, "Bristol");
}

} // namespace
} // namespace sky::app
