// The card of the app's own settings on the settings screen: reduced motion and the
// pressure alert, each saved in "Preferences" at once, and the card leaving with the rest.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/ini_file.h"
#include "screens/settings/settings_preferences_card.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

constexpr double kW = 1080, kH = 1920;
constexpr double kCardX = 0.5 * kW, kCardY = 800; // below the delete-all button
constexpr double kMotionRowY = kCardY + 165, kAlertRowY = kCardY + 255;
const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";

void enter_settings(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), 4);
    for (int i = 0; i < 60 && h.rt().screen() != "rm_settings"; ++i)
        h.step();
    ASSERT_EQ(h.rt().screen(), "rm_settings");
    h.step(70); // slid in over 1 s
}

bool shows(Harness& h, const std::string& text)
{
    DisplayList list(kW, kH);
    h.rt().draw(list);
    for (const auto& op : list.ops())
        if (const auto* t = std::get_if<TextOp>(&op); t && t->text == text) return true;
    return false;
}

std::string stored(Harness& h, const std::string& key)
{
    IniFile ini(h.savefile_path());
    return ini.read_text("Preferences", key, "(none)");
}

TEST(SettingsPreferences, TheCardSlidesInBelowTheDeleteButton)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    enter_settings(h);
    const auto* card = h.rt().first<SettingsPreferencesCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->x, kCardX);
    EXPECT_DOUBLE_EQ(card->y, kCardY);
    EXPECT_TRUE(shows(h, "Off"));
    EXPECT_TRUE(shows(h, "5 hPa in 24 h")); // the default threshold
}

TEST(SettingsPreferences, ReducedMotionSwitchesAndIsSavedAtOnce)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    enter_settings(h);
    h.tap(kCardX + 270, kMotionRowY); // on its switch
    EXPECT_TRUE(h.state().prefs.reduced_motion);
    EXPECT_EQ(stored(h, "Reduced Motion"), "true");
    h.step();
    EXPECT_TRUE(shows(h, "On"));
    h.tap(kCardX - 20, kMotionRowY); // on its value
    EXPECT_FALSE(h.state().prefs.reduced_motion);
    EXPECT_EQ(stored(h, "Reduced Motion"), "false");
}

TEST(SettingsPreferences, ThePressureAlertStepsThroughItsThresholds)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    enter_settings(h);
    struct Step {
        std::string stored, shown;
    };
    const std::vector<Step> steps = {{"8", "8 hPa in 24 h"}, {"off", "Off"}, {"3", "3 hPa in 24 h"},
                                     {"5", "5 hPa in 24 h"}};
    for (const auto& s : steps) {
        h.tap(kCardX + 100, kAlertRowY);
        h.step();
        EXPECT_EQ(h.state().prefs.pressure_alert, s.stored);
        EXPECT_EQ(stored(h, "Pressure Alert"), s.stored);
        EXPECT_TRUE(shows(h, s.shown)) << s.shown;
    }
}

TEST(SettingsPreferences, AReleaseBeyondTheRowsOrBetweenThemChangesNothing)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    enter_settings(h);
    h.tap(kCardX + 430, kMotionRowY);      // more than 150 right of the switch
    h.tap(kCardX + 100, kCardY + 60);      // the heading
    h.tap(kCardX - 40, kMotionRowY);       // left of the value, on the label
    EXPECT_FALSE(h.state().prefs.reduced_motion);
    EXPECT_EQ(h.state().prefs.pressure_alert, "5");
    EXPECT_EQ(stored(h, "Reduced Motion"), "(none)");
}

TEST(SettingsPreferences, TheCardLeavesWithTheScreen)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    enter_settings(h);
    close_current_screen(h.rt(), 0);
    h.step(35); // the transition enters home 40 frames after the close began
    ASSERT_EQ(h.rt().screen(), "rm_settings");
    const auto* card = h.rt().first<SettingsPreferencesCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_LT(card->y, 0) << "sent up and away with the units card";
    h.step(20);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

} // namespace
} // namespace sky::app
