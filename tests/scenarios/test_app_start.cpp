// Start-up: day and night, the pointer test, the returning user's skip of the splash
// screen, the first start, and a save file that is not what the app wrote.

#include "app/app.h"
#include "app/app_controller.h"
#include "app/app_start.h"
#include "app/background.h"
#include "app/core/app_widget.h"
#include "app/debug_cursor.h"
#include "app/splash_logo.h"
#include "app/time_of_day.h"
#include "harness/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using test::Harness;

const char* kReturning = "[General]\nHaveUsed=\"true\"\n";

TEST(TimeOfDay, NightRunsFromSixInTheEveningToFiveInTheMorning)
{
    struct Case {
        int h, m, s, expected;
    } cases[] = {
        {17, 59, 59, 0}, {18, 0, 0, 1}, {23, 59, 59, 1}, {0, 0, 0, 1},
        {4, 59, 59, 1},  {5, 0, 0, 0},  {12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const DateTime t{2026, 3, 10, c.h, c.m, c.s};
        EXPECT_EQ(time_of_day(t, 18, 5), c.expected) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(TimeOfDay, FollowsTheClockEveryFrameWithTheCardFace)
{
    Harness h({.time = {2026, 6, 15, 17, 59, 59}, .savefile = kReturning});
    h.step(3);
    EXPECT_EQ(h.state().timeofday, 0);
    EXPECT_TRUE(h.state().pal.col_card_base.same_as(Color::white()));
    h.clock().advance_seconds(1); // 18:00:00
    h.step();
    EXPECT_EQ(h.state().timeofday, 1);
    EXPECT_TRUE(h.state().pal.col_card_base.same_as({0, 65, 107}));
    h.clock().set({2026, 6, 16, 5, 0, 0});
    h.step();
    EXPECT_EQ(h.state().timeofday, 0);
}

TEST(MouseCheckArea, EdgesAreOutside)
{
    Input in;
    struct Case {
        double x, y;
        int expected;
    } cases[] = {{150, 150, 1}, {100, 150, 0}, {200, 150, 0}, {150, 100, 0}, {150, 200, 0}, {100.5, 199.5, 1}};
    for (const auto& c : cases) {
        in.queue_move(c.x, c.y);
        in.begin_frame();
        EXPECT_EQ(mouse_check_area(in, 100, 100, 200, 200), c.expected) << c.x << "," << c.y;
    }
}

TEST(AppStart, ReturningUserReachesHomeTwoFramesAfterTheSplashScreen)
{
    Harness h({.savefile = kReturning});
    EXPECT_EQ(h.rt().screen(), "rm_init");
    ASSERT_EQ(h.rt().count<AppController>(), 1);
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_splash");
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_splash");
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 0);
    EXPECT_FALSE(h.rt().exists<SplashLogo>()); // never shown
    h.step(200);
    EXPECT_EQ(h.rt().count<AppController>(), 1); // one controller for the whole run
}

TEST(AppStart, FirstStartStaysOnTheSplashScreen)
{
    Harness h; // no save file
    h.step(1 + 5);
    EXPECT_EQ(h.rt().screen(), "rm_splash");
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 1);
    EXPECT_TRUE(h.rt().exists<SplashLogo>());
    const auto& slot = h.state().location_table;
    EXPECT_EQ(slot[0].location_name, "Brighton, England, United Kingdom");
    EXPECT_EQ(h.state().temperature_units, "c");
    EXPECT_EQ(h.state().windspeed_units, "mph");
}

TEST(AppStart, EveryScreenEntryHidesTheKeyboardAndMakesTheAppLayers)
{
    Harness h({.savefile = kReturning});
    h.keyboard().show({});
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    EXPECT_FALSE(h.keyboard().visible());
    const AppLayers& l = h.state().layers;
    EXPECT_EQ(h.rt().layer_name(l.LAYER_base), "base");
    EXPECT_EQ(h.rt().layer_depth(l.LAYER_base), 100);
    EXPECT_EQ(h.rt().layer_depth(l.LAYER_events_foreground), 25);
    EXPECT_EQ(h.rt().layer_depth(l.LAYER_debug), -250);
    // The screens' own layers all lie behind the app's.
    EXPECT_GT(h.rt().layer_depth(h.rt().layer_id("Foreground")), 100);
    EXPECT_GT(h.rt().layer_depth(h.rt().layer_id("BG_Instances")), h.rt().layer_depth(h.rt().layer_id("Base")));
}

TEST(AppStart, DebugCursorOnlyOnWindows)
{
    for (const std::string os : {"windows", "linux", "android"}) {
        Harness h({.boot = false});
        h.system().os = os;
        install(h.rt());
        h.rt().start(kFirstScreen.text());
        h.move(300, 400);
        h.step(4);
        auto* cursor = h.rt().first<DebugCursor>();
        ASSERT_EQ(cursor != nullptr, os == "windows") << os;
        if (cursor) {
            EXPECT_EQ(cursor->x, 300);
            EXPECT_EQ(cursor->y, 400);
        }
    }
}

TEST(AppStart, RunAgainAfterDeletionKeepsTheUnitsAndShowsTheSplashScreen)
{
    Harness h({.savefile = "[General]\nHaveUsed=\"true\"\n[Units]\nTemperature=\"f\"\nWindspeed=\"kph\"\n"
                           "[Location]\nLocations Count=1\nLocation Home=1\n"});
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().locations_count, 1);
    h.write_savefile("[Units]\nTemperature=\"f\"\nWindspeed=\"kph\"\n"); // what the deletion leaves
    app_start(h.rt());
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_splash");
    h.step(3);
    EXPECT_EQ(h.rt().screen(), "rm_splash"); // first use again: no skip
    const AppState& st = h.state();
    EXPECT_EQ(st.mainscreen_emptystate_show, 1);
    EXPECT_EQ(st.temperature_units, "f");
    EXPECT_EQ(st.windspeed_units, "kph");
    EXPECT_EQ(st.locations_count, 0);
    EXPECT_EQ(st.location_home, 0);
    EXPECT_EQ(h.rt().count<Background>(), 1);
    EXPECT_EQ(h.rt().count<AppController>(), 1);
}

TEST(AppStart, HostileSaveFileStartsWithoutACrash)
{
    std::string garbage(10 * 1024 * 1024, 'x');
    for (std::size_t i = 0; i < garbage.size(); i += 97) garbage[i] = "=[]\"\\;#\t"[i % 8];
    const std::string file = "[General]\nHaveUsed=\"true\"\n"
                             "[Location]\nLocations Count=1000000\nLocation Home=-5\n"
                             "Location Name 0=\"Oslo, Oslo, Norway\"\n" +
                             garbage + "\n[Location]\nLocations Count=1000000\nLocation Home=-5\n" +
                             "[Travel]\nLocations Count=1000000\n[Travel]\n";
    Harness h({.savefile = file});
    const AppState& st = h.state();
    EXPECT_GE(st.locations_count, 0);
    EXPECT_LT(st.locations_count, kLocationSlots);
    EXPECT_GE(st.location_home, 0);
    EXPECT_LE(st.location_home, st.locations_count);
    EXPECT_LT(st.travel.travel_locations_count, kTravelStopovers);
    h.step(120);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

} // namespace
} // namespace sky::app
