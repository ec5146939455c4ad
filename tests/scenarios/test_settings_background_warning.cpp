// "Warn me while closed" on the preferences card: off by default, switched through the
// watcher's timer and saved like Reduced Motion; where the device cannot run the timer it
// stays Off and the card says why; Delete all data switches it off.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/ini_file.h"
#include "screens/settings/settings_preferences_card.h"
#include "support/pixels.h"
#include "test_settings_support.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace sky::app {
namespace {

using settings_test::enter_settings;
using test::Harness;
using Availability = BackgroundTimer::Availability;

constexpr double kW = 1080, kH = 1920;
constexpr double kCardX = 0.5 * kW, kCardY = 800;
// The middle of the fifth row: four rows end at 120 + 4 * 90 = 480, and half a row more gives 525,
// so y is 1325 on the screen.
constexpr double kWarnRowY = kCardY + 525; // the fifth row: 120 of heading, then rows of 90
const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";

std::string stored(Harness& h)
{
    // Opened afresh at each call, so it sees what has reached the file by then. The "(none)"
    // default tells a key never written from a saved "false".
    IniFile ini(h.savefile_path());
    return ini.read_text("Preferences", "Background Warning", "(none)");
}

const SettingsPreferencesCard& card(Harness& h)
{
    const auto* c = h.rt().first<SettingsPreferencesCard>();
    EXPECT_NE(c, nullptr);
    return *c;
}

TEST(BackgroundWarning, OffByDefaultThenOnThroughTheTimerAndSaved)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    h.background().available = Availability::available;
    enter_settings(h);
    EXPECT_EQ(card(h).warn_label, "Off");
    EXPECT_EQ(card(h).warn_note, "");
    h.tap(kCardX + 270, kWarnRowY); // its switch
    EXPECT_TRUE(h.state().prefs.background_warning);
    EXPECT_EQ(stored(h), "true");
    EXPECT_TRUE(h.background().enabled);
    h.step();
    EXPECT_EQ(card(h).warn_label, "On");
    EXPECT_EQ(card(h).warn_frame, 1);
    h.tap(kCardX - 20, kWarnRowY); // its value
    EXPECT_FALSE(h.state().prefs.background_warning);
    EXPECT_EQ(stored(h), "false");
    EXPECT_FALSE(h.background().enabled);
    // The whole list is compared, so entering the screen or stepping must not have asked the timer
    // for anything beyond the two taps.
    EXPECT_EQ(h.background().calls, (std::vector<std::string>{"enable", "disable"}));
}

TEST(BackgroundWarning, WhereItCannotRunTheRowSaysSoStaysOffAndATapSaysWhy)
{
    struct Case {
        Availability available;
        bool refuse;
        const char* label;
        const char* note;
    };
    const Case cases[] = {
        {Availability::no_user_session, false, SettingsPreferencesCard::kWarnUnavailable,
         SettingsPreferencesCard::kWarnNoSession},
        {Availability::no_notifications, false, SettingsPreferencesCard::kWarnUnavailable,
         SettingsPreferencesCard::kWarnNoNotifications},
        {Availability::available, true, "Off", SettingsPreferencesCard::kWarnNotStarted},
    };
    for (const Case& c : cases) {
        // Starts with the warning saved as on, so the final Off has to come from the timer's
        // answer and not from the default.
        Harness h({.time = kNoon, .savefile = kReturning + "[Preferences]\nBackground Warning=\"true\"\n"});
        h.background().available = c.available;
        h.background().refuse = c.refuse;
        enter_settings(h);
        if (c.refuse) {
            // Stored on: a first tap switches it off, the second asks the timer, which refuses.
            EXPECT_EQ(card(h).warn_label, "On");
            h.tap(kCardX + 270, kWarnRowY);
            EXPECT_FALSE(h.state().prefs.background_warning);
        } else {
            EXPECT_EQ(card(h).warn_label, c.label);
            EXPECT_EQ(card(h).warn_note, "") << "said once the row is tapped";
        }
        // For the refusing timer this is the second tap, the one that asks to enable; for the two
        // unavailable cases it is the first and only one.
        h.tap(kCardX + 270, kWarnRowY);
        h.step();
        EXPECT_FALSE(h.state().prefs.background_warning) << c.note;
        EXPECT_EQ(card(h).warn_label, c.label);
        EXPECT_EQ(card(h).warn_note, c.note);
        EXPECT_FALSE(h.background().enabled);
    }
}

TEST(BackgroundWarning, DeleteAllDataSwitchesItOffAndKeepsTheOtherPreferences)
{
    Harness h({.time = kNoon,
               .savefile = kReturning + "[Preferences]\nBackground Warning=\"true\"\nReduced Motion=\"true\"\n"});
    h.background().available = Availability::available;
    // Set running by hand, so that the false at the end shows a real change.
    h.background().enabled = true;
    enter_settings(h);
    // The delete-all button, then, once the popup is down, its Delete answer.
    h.tap(kCardX, 690);
    h.step(45);
    h.tap(kCardX + 180, 300 + 210);
    IniFile ini(h.savefile_path());
    // The default is empty, not "false", so a key merely erased from the file would fail here: the
    // off state must be written out.
    EXPECT_EQ(ini.read_text("Preferences", "Background Warning", ""), "false");
    EXPECT_EQ(ini.read_text("Preferences", "Reduced Motion", ""), "true");
    EXPECT_FALSE(h.background().enabled);
    EXPECT_FALSE(h.state().prefs.background_warning);
}

TEST(BackgroundWarning, TheRowAndItsNoteDrawnByDayAndAtNight)
{
    for (const DateTime t : {kNoon, DateTime{2026, 6, 15, 22, 0, 0}}) {
        Harness h({.time = t, .savefile = kReturning});
        enter_settings(h);
        h.tap(kCardX - 20, kWarnRowY);
        h.step();
        const std::string name = std::string("settings_background_warning_") + (t.hour == 12 ? "day" : "night");
        h.render_png(name);
        EXPECT_EQ(card(h).warn_note, SettingsPreferencesCard::kWarnNoSession);
        // The row's label, value and the note each in their place in the drawing.
        DisplayList list(kW, kH);
        h.rt().draw(list);
        // Below zero means not found; both checks after the loop fail if the text was never drawn.
        double value_y = -1, note_y = -1;
        for (const auto& op : list.ops())
            if (const auto* t = std::get_if<TextOp>(&op)) {
                // The text alone is not enough: it must sit within 1 of the row's middle at 1325.
                if (t->text == SettingsPreferencesCard::kWarnUnavailable && std::abs(t->y - kWarnRowY) < 1)
                    value_y = t->y;
                if (t->text == SettingsPreferencesCard::kWarnNoSession) note_y = t->y;
            }
        EXPECT_GE(value_y, 0);
        EXPECT_GT(note_y, kCardY + 520);
        EXPECT_LT(note_y + 100, kH);
    }
}

} // namespace
} // namespace sky::app
