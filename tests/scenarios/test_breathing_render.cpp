// Pictures of the breathing screen, for a look by eye: in the rain of its second cycle by
// day and at night, halfway through at night, and complete. Each is checked where it must
// show its discs, its lower panel and its backdrop, and the rain where it falls.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "screens/breathing/breathing_bg_raindrop.h"
#include "screens/breathing/breathing_controller.h"
#include "support/pixels.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

constexpr int kDiscX = 540, kDiscY = 1200 + 180;
constexpr int kCycleFrames = 14 * 60;

// A returning user on the breathing screen, Begin tapped where it rests, `frames` into the
// exercise.
void run_exercise(Harness& h, int frames)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), ScreenId::rm_breathing);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_breathing");
    h.step(70);
    h.tap(540, 900);
    h.step(10 + frames - 1);
}

::testing::AssertionResult near(const QImage& img, int x, int y, Color want, int tolerance = 3)
{
    return test::pixel_near(img, x, y, want, tolerance);
}

QImage picture(Harness& h, const std::string& name)
{
    const QImage img(QString::fromStdString(h.render_png(name)));
    EXPECT_EQ(img.width(), 1080) << name;
    return img;
}

TEST(BreathingRender, HoldingInTheRainByDay)
{
    Harness h({.savefile = "[General]\nHaveUsed=\"true\"\n", .draw = false});
    run_exercise(h, kCycleFrames + 240 + 70); // cycle 1, a second into holding: all discs full
    EXPECT_GT(h.rt().count<BreathingBgRaindrop>(), 10);
    const QImage img = picture(h, "breathing_rain_day");
    const auto& disc = BreathingController::kDiscColour;
    EXPECT_TRUE(near(img, kDiscX + 250, kDiscY, disc[0])); // the outer disc, beyond the first inner one
    EXPECT_TRUE(near(img, kDiscX - 210, kDiscY, disc[1]));
    EXPECT_TRUE(near(img, kDiscX, kDiscY + 170, disc[2]));
    EXPECT_TRUE(near(img, kDiscX, kDiscY - 128, disc[3]));
    EXPECT_TRUE(near(img, kDiscX + 100, kDiscY + 30, disc[4])); // the smallest, beside the count
    EXPECT_TRUE(near(img, 8, 1912, Palette{}.col_base));        // the lower panel by day
    // "Hold..." in white on the panel, 360 + 37 above the discs' centre.
    int white = 0;
    for (int y = kDiscY - 397 - 25; y < kDiscY - 397 + 25; ++y)
        for (int x = kDiscX - 100; x < kDiscX + 100; ++x)
            if (img.pixelColor(x, y).lightness() > 235) ++white;
    EXPECT_GT(white, 400) << "the instruction";
}

// Raindrops fall behind the discs, the seconds count and the lower panel, in front of the
// backdrop: four drops put where each of them lies change the picture over the backdrop
// alone, by day and at night.
TEST(BreathingRender, RaindropsFallBehindTheDiscsTheCountAndThePanel)
{
    for (const int hour : {12, 22}) {
        const std::string tag = hour == 12 ? "day" : "night";
        SCOPED_TRACE(tag);
        Harness h({.time = {2026, 6, 15, hour, 0, 0}, .savefile = "[General]\nHaveUsed=\"true\"\n", .draw = false});
        run_exercise(h, kCycleFrames + 240 + 70); // cycle 1, holding, the count at 2
        ASSERT_GT(h.rt().count<BreathingBgRaindrop>(), 10);
        const struct {
            const char* over;
            int x, y;
            bool shows;
        } spots[] = {{"the seconds count", kDiscX, kDiscY, false},
                     {"the discs", kDiscX + 235, kDiscY - 40, false},
                     {"the lower panel", 80, 1800, false},
                     {"the backdrop", 80, 250, true}};
        std::vector<BreathingBgRaindrop*> drops;
        for (const auto& s : spots) {
            auto& d = h.rt().create<BreathingBgRaindrop>("Base", s.x, s.y);
            d.opacity = 0.5;
            drops.push_back(&d);
        }
        const QImage with(QString::fromStdString(h.render_png("breathing_rain_drops_" + tag)));
        for (auto* d : drops) d->opacity = 0;
        const QImage without(QString::fromStdString(h.render_png("breathing_rain_no_drops_" + tag)));
        ASSERT_EQ(with.size(), without.size());
        for (const auto& s : spots) {
            const QRect drop(s.x - 20, s.y - 40, 40, 80); // the drop's image about its origin
            const int d = test::largest_difference(with, without, drop);
            if (s.shows)
                EXPECT_GT(d, 20) << "a drop over " << s.over << " shows";
            else
                EXPECT_EQ(d, 0) << "a drop over " << s.over << " lies behind it";
        }
    }
}

TEST(BreathingRender, BreathingOutHalfwayAtNight)
{
    Harness h({.time = {2026, 6, 15, 22, 0, 0}, .savefile = "[General]\nHaveUsed=\"true\"\n", .draw = false});
    run_exercise(h, 6 * kCycleFrames + 480 + 170); // cycle 6, breathing out: the smaller two gone
    const QImage img = picture(h, "breathing_out_night");
    const auto& disc = BreathingController::kDiscColour;
    EXPECT_TRUE(near(img, kDiscX + 128, kDiscY, disc[2])) << "the third disc has gone";
    EXPECT_TRUE(near(img, kDiscX - 200, kDiscY, disc[1]));
    EXPECT_TRUE(near(img, 8, 1912, Palette{}.col_bg_nighttime_dark)); // the lower panel at night
}

TEST(BreathingRender, Complete)
{
    Harness h({.savefile = "[General]\nHaveUsed=\"true\"\n", .draw = false});
    run_exercise(h, 12 * kCycleFrames + 120);
    const QImage img = picture(h, "breathing_complete");
    EXPECT_TRUE(near(img, kDiscX + 250, kDiscY, BreathingController::kDiscColour[0])); // outside the check mark
    EXPECT_TRUE(near(img, 8, 1912, Palette{}.col_base));
    // The backdrop gone white under the sun's warm glow.
    const QColor sky = img.pixelColor(60, 60);
    EXPECT_GT(sky.red(), 240);
    EXPECT_GT(sky.green(), 225);
    EXPECT_GT(sky.blue(), 200);
}

TEST(BreathingRender, BeforeBegin)
{
    Harness h({.savefile = "[General]\nHaveUsed=\"true\"\n", .draw = false});
    h.step(3);
    close_current_screen(h.rt(), ScreenId::rm_breathing);
    h.step(40 + 150);
    ASSERT_EQ(h.rt().screen(), "rm_breathing");
    const QImage img = picture(h, "breathing_before_begin");
    EXPECT_TRUE(near(img, 8, 1912, Palette{}.col_base)) << "the lower panel";
    EXPECT_TRUE(near(img, 540, kDiscY, Palette{}.col_base)) << "no discs before Begin";
    EXPECT_FALSE(near(img, 540 - 200, 900, Color{8, 69, 104}, 30)) << "the Begin button";
}

} // namespace
} // namespace sky::app
