// Reduced Motion: the home screen's weather picture holds its first frame and its looping
// icons hold still, so that at rest nothing moves and no frame is presented.
#include "app/main_background.h"
#include "screens/home/main_icon_weather.h"
#include "screens/home/main_icon_windspeed.h"
#include "test_home_support.h"

#include <gtest/gtest.h>

namespace sky::app {
namespace {

using home_test::enter_home;
using test::Harness;

// Presents over `frames` frames at rest, after the home screen's entry is over.
std::int64_t presents_at_rest(Harness& h, int frames)
{
    const std::int64_t before = h.rt().stats().presents;
    h.step(frames);
    return h.rt().stats().presents - before;
}

TEST(ReducedMotion, AtRestTheHomeScreenPresentsNothing)
{
    const struct {
        const char* what;
        home_test::SlotWeather weather;
        int hour;
    } cases[] = {{"clear day", home_test::kGoodDay, 12},
                 {"clear night", home_test::kGoodDay, 22},
                 {"rain by day", home_test::kTrickyDay, 12}};
    for (const auto& c : cases) {
        test::HarnessOptions o{.time = {2026, 6, 15, c.hour, 0, 0},
                               .savefile = home_test::returning_savefile(c.weather) +
                                           "[Preferences]\nReduced Motion=\"true\"\n"};
        Harness h(o);
        enter_home(h);
        h.step(240); // entered, faded in, assessed, the backdrop blended
        EXPECT_EQ(presents_at_rest(h, 120), 0) << c.what;
        const auto* picture = h.rt().first<MainBackground>();
        const auto* icon = h.rt().first<MainIconWeather>();
        const auto* wind = h.rt().first<MainIconWindspeed>();
        ASSERT_NE(picture, nullptr) << c.what;
        ASSERT_NE(icon, nullptr) << c.what;
        ASSERT_NE(wind, nullptr) << c.what;
        EXPECT_FALSE(picture->picture().empty()) << c.what;
        EXPECT_EQ(picture->image_index, 0) << c.what;
        EXPECT_EQ(icon->image_index, 0) << c.what;
        EXPECT_EQ(wind->image_index, 0) << c.what;
    }
}

TEST(ReducedMotion, TurnedOnAtRestItStopsTheMotionAtOnceAndOffItMovesAgain)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    enter_home(h);
    h.step(240);
    EXPECT_GT(presents_at_rest(h, 60), 20); // the picture and icons move

    h.state().prefs.reduced_motion = true;
    // Back at their first frames at once; the layers now still are flattened into their
    // retained surface once they have held still for a while (one present).
    h.step(QtFrameRenderer::kJoinFrames + 4);
    EXPECT_EQ(presents_at_rest(h, 60), 0);

    h.state().prefs.reduced_motion = false;
    EXPECT_GT(presents_at_rest(h, 60), 20);
}

} // namespace
} // namespace sky::app
