// Pictures of the settings screen by day and at night, alone and with its confirmation
// over it, for a look by eye; each checked where it must show its card, its dimming and
// its answers.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "support/pixels.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace sky::app {
namespace {

using test::Harness;

::testing::AssertionResult near(const QImage& img, int x, int y, Color want, int tolerance = 4)
{
    return test::pixel_near(img, x, y, want, tolerance);
}

// What a half-strength black layer leaves of a colour: the day backdrop 194, 228, 236 becomes 97,
// 114, 118.
Color dimmed(Color c) { return {c.r * 0.5, c.g * 0.5, c.b * 0.5}; }

TEST(SettingsRender, DayAndNightWithAndWithoutTheConfirmation)
{
    const Palette pal;
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0},
                   .savefile = "[General]\nHaveUsed=\"true\"\n[Units]\nTemperature=\"f\"\nWindspeed=\"mph\"\n",
                   .draw = false});
        h.step(3);
        close_current_screen(h.rt(), ScreenId::rm_settings);
        // The room changes only some frames after the close begins, so the assertion waits for it;
        // the 90 steps after it let the cards come to rest before fixed points are sampled.
        h.step(40);
        ASSERT_EQ(h.rt().screen(), "rm_settings");
        h.step(90);
        const Color backdrop = night ? pal.col_bg_nighttime : Color{194, 228, 236};
        const Color face = night ? pal.col_base_dark : Color::white();
        {
            const QImage img(QString::fromStdString(h.render_png(night ? "settings_night" : "settings_day")));
            // An image that failed to load has width 0, so this stops the test before any pixel is
            // read from it.
            ASSERT_EQ(img.width(), 1080);
            EXPECT_TRUE(near(img, 20, 1000, backdrop));
            EXPECT_TRUE(near(img, 540 + 380, 240 + 40, face)) << "the card's face";
            EXPECT_TRUE(near(img, 540 + 380, 800 + 40, face)) << "the preferences card's face";
            // 640 below the card's top, at y 1440, the backdrop must show again, which bounds the
            // card's height from below.
            EXPECT_TRUE(near(img, 540 + 380, 800 + 640, backdrop)) << "below the preferences card";
        }
        h.tap(540, 690);
        // Time for the confirmation to settle and the dimming to reach its full half, which the
        // colours below rely on.
        h.step(50);
        const QImage img(
            QString::fromStdString(h.render_png(night ? "settings_confirm_night" : "settings_confirm_day")));
        ASSERT_EQ(img.width(), 1080);
        EXPECT_TRUE(near(img, 20, 1000, dimmed(backdrop))) << "the screen dimmed by half";
        EXPECT_TRUE(near(img, 540 + 380, 240 + 40, dimmed(face))) << "the card beneath the dimming";
        EXPECT_TRUE(near(img, 540 + 60, 300 + 210, pal.col_red_severe)) << "Delete, right of the middle";
        // The answers are drawn above the dimming, so white is expected here undimmed, by day and
        // at night alike.
        EXPECT_TRUE(near(img, 540 - 300, 300 + 210, Color::white())) << "Cancel's side, left of it";
    }
}

} // namespace
} // namespace sky::app
