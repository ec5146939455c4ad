// The card of the app's own settings on the settings screen: reduced motion and the
// pressure alert (chosen from a list of its thresholds), each saved in "Preferences" at
// once, and the card leaving with the rest.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/ini_file.h"
#include "screens/settings/settings_choice_list.h"
#include "screens/settings/settings_preferences_card.h"
#include "test_settings_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using settings_test::enter_settings;
using test::shows;
using test::Harness;

constexpr double kW = 1080, kH = 1920;
constexpr double kCardX = 0.5 * kW, kCardY = 800; // below the delete-all button
constexpr double kMotionRowY = kCardY + 165, kAlertRowY = kCardY + 255;
const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";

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

// A tap on the row lists the four thresholds, the current one marked; nothing changes
// until one is tapped, and a tap beside the list changes nothing either.
TEST(SettingsPreferences, ThePressureAlertRowListsItsChoices)
{
    for (const int hour : {12, 22}) {
        SCOPED_TRACE(hour);
        Harness h({.time = {2026, 6, 15, hour, 0, 0}, .savefile = kReturning});
        enter_settings(h);
        h.tap(kCardX + 100, kAlertRowY);
        h.step();
        auto* list = h.rt().first<SettingsChoiceList>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->labels(), (std::vector<std::string>{"Off", "3 hPa in 24 h", "5 hPa in 24 h", "8 hPa in 24 h"}));
        EXPECT_EQ(list->current(), 2);
        for (const auto& l : list->labels()) EXPECT_TRUE(shows(h, l)) << l;
        EXPECT_EQ(h.state().prefs.pressure_alert, "5"); // nothing taken yet
        EXPECT_EQ(stored(h, "Pressure Alert"), "(none)");
        h.render_png(hour == 12 ? "settings_alert_choices_day" : "settings_alert_choices_night");

        // The list lies under its row, in line with the row's value, on the screen.
        EXPECT_GT(list->y, kAlertRowY);
        EXPECT_LT(list->bottom(), kH);
        h.tap(list->x + 100, list->row_middle(3));
        h.step();
        EXPECT_EQ(h.rt().count<SettingsChoiceList>(), 0);
        EXPECT_EQ(h.state().prefs.pressure_alert, "8");
        EXPECT_EQ(stored(h, "Pressure Alert"), "8");
        EXPECT_TRUE(shows(h, "8 hPa in 24 h"));

        h.tap(kCardX + 100, kAlertRowY);
        h.step();
        list = h.rt().first<SettingsChoiceList>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->current(), 3);
        h.tap(kCardX, kMotionRowY); // beside the list, on the motion row: taken by the list alone
        h.step();
        EXPECT_EQ(h.rt().count<SettingsChoiceList>(), 0);
        EXPECT_EQ(h.state().prefs.pressure_alert, "8");
        EXPECT_FALSE(h.state().prefs.reduced_motion);

        h.tap(kCardX + 100, kAlertRowY);
        h.step();
        list = h.rt().first<SettingsChoiceList>();
        ASSERT_NE(list, nullptr);
        h.tap(list->x + 100, list->row_middle(0));
        h.step();
        EXPECT_EQ(h.state().prefs.pressure_alert, "off");
        EXPECT_EQ(stored(h, "Pressure Alert"), "off");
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
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(35); // the transition enters home 40 frames after the close began
    ASSERT_EQ(h.rt().screen(), "rm_settings");
    const auto* card = h.rt().first<SettingsPreferencesCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_LT(card->y, 0) << "sent up and away with the units card";
    h.step(20);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

// While the save file has no Reduced Motion, the desktop's wish decides, and saving another
// preference keeps it that way; once the user switches the row, the saved key does.
TEST(SettingsPreferences, ReducedMotionFollowsTheDesktopUntilTheRowIsSwitched)
{
    Harness h({.time = kNoon, .savefile = kReturning, .desktop = {.reduced_motion = true}});
    EXPECT_EQ(h.desktop().reads, 1);
    enter_settings(h);
    EXPECT_TRUE(h.state().prefs.reduced_motion);
    EXPECT_TRUE(shows(h, "On"));
    h.render_png("settings_motion_from_desktop");

    h.tap(kCardX + 100, kAlertRowY);
    h.step();
    const auto* list = h.rt().first<SettingsChoiceList>();
    ASSERT_NE(list, nullptr);
    h.tap(list->x + 100, list->row_middle(0));
    h.step();
    EXPECT_EQ(stored(h, "Pressure Alert"), "off");
    EXPECT_EQ(stored(h, "Reduced Motion"), "(none)");

    h.tap(kCardX + 270, kMotionRowY);
    h.step();
    EXPECT_FALSE(h.state().prefs.reduced_motion);
    EXPECT_TRUE(shows(h, "Off"));
    EXPECT_EQ(stored(h, "Reduced Motion"), "false");
}

TEST(SettingsPreferences, ASavedReducedMotionWinsOverTheDesktop)
{
    const struct {
        std::string saved;
        bool desktop;
        bool on;
        const char* shown;
    } cases[] = {{"false", true, false, "Off"}, {"true", false, true, "On"}};
    for (const auto& c : cases) {
        Harness h({.time = kNoon,
                   .savefile = kReturning + "[Preferences]\nReduced Motion=\"" + c.saved + "\"\n",
                   .desktop = {.reduced_motion = c.desktop}});
        enter_settings(h);
        EXPECT_EQ(h.state().prefs.reduced_motion, c.on) << c.saved;
        EXPECT_TRUE(shows(h, c.shown)) << c.saved;
        EXPECT_EQ(stored(h, "Reduced Motion"), c.saved);
    }
}

// A desktop that says nothing leaves it off, and the key unwritten.
TEST(SettingsPreferences, NoDesktopWishLeavesReducedMotionOff)
{
    Harness h({.time = kNoon, .savefile = kReturning, .desktop = {.text_scale = 1.5}});
    enter_settings(h);
    EXPECT_FALSE(h.state().prefs.reduced_motion);
    EXPECT_EQ(h.state().desktop_text_scale, std::optional<double>(1.5));
    EXPECT_EQ(stored(h, "Reduced Motion"), "(none)");
}

} // namespace
} // namespace sky::app
