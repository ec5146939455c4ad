// The "Text size" preference: Normal, Large or Larger, chosen on the settings screen's
// preferences card, following the desktop's text size until the user picks one, and the
// settings screen scrolling when its cards reach below the screen.

#include "app/text_size.h"
#include "harness/harness.h"
#include "platform/access_tree.h"
#include "platform/ini_file.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_choice_list.h"
#include "screens/settings/settings_controller.h"
#include "screens/settings/settings_preferences_card.h"
#include "support/drawn_text.h"
#include "test_settings_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace sky::app {
namespace {

using settings_test::enter_settings;
using test::Harness;

const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";
constexpr double kCardX = 540, kCardY = 800;
// The first row of the preferences card: 120 of heading, then 90 a row at Normal.
constexpr double kSizeRowY = kCardY + 165, kAlertRowY = kCardY + 345;

std::string stored(Harness& h, const std::string& key)
{
    IniFile ini(h.savefile_path());
    return ini.read_text("Preferences", key, "(none)");
}

// Opens the size row's list (at the size shown now) and picks choice i.
void pick_size(Harness& h, int i)
{
    const auto* card = h.rt().first<SettingsPreferencesCard>();
    ASSERT_NE(card, nullptr);
    h.tap(kCardX - 300, card->row_middle(SettingsPreferencesCard::text_size_row)); // on its label
    h.step();
    const auto* list = h.rt().first<SettingsChoiceList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->labels(), (std::vector<std::string>{"Normal", "Large", "Larger"}));
    h.tap(list->x + 100, list->row_middle(i));
    h.step(2);
}

TEST(TextSize, TheDesktopsSizeIsTheNearestOffered)
{
    const struct {
        std::optional<double> desktop;
        int size;
    } cases[] = {{std::nullopt, 100}, {1.0, 100}, {1.1, 100}, {1.2, 125}, {1.25, 125}, {1.4, 150}, {1.5, 150}};
    for (const auto& c : cases)
        EXPECT_EQ(text_size_of_desktop(c.desktop), c.size) << c.desktop.value_or(0);
    EXPECT_EQ(text_size_label(100), "Normal");
    EXPECT_EQ(text_size_label(125), "Large");
    EXPECT_EQ(text_size_label(150), "Larger");
}

// While the save file has no Text Size, the desktop's size holds, and saving another
// preference leaves the key out.
TEST(TextSize, FollowsTheDesktopUntilTheRowIsChanged)
{
    Harness h({.time = kNoon, .savefile = kReturning, .desktop = {.text_scale = 1.25}});
    enter_settings(h);
    EXPECT_EQ(h.state().prefs.text_size, 125);
    EXPECT_DOUBLE_EQ(h.rt().text_scale(), 1.25);
    EXPECT_TRUE(test::find_text(test::drawn_texts(h.rt()), "Large").has_value());

    const auto* card = h.rt().first<SettingsPreferencesCard>();
    ASSERT_NE(card, nullptr);
    h.tap(kCardX + 100, card->row_middle(SettingsPreferencesCard::alert_row));
    h.step();
    const auto* list = h.rt().first<SettingsChoiceList>();
    ASSERT_NE(list, nullptr);
    h.tap(list->x + 100, list->row_middle(0));
    h.step();
    EXPECT_EQ(stored(h, "Pressure Alert"), "off");
    EXPECT_EQ(stored(h, "Text Size"), "(none)");

    // Choosing the very size the desktop gave still makes it the user's own.
    pick_size(h, 1);
    EXPECT_EQ(stored(h, "Text Size"), "125");
    pick_size(h, 2);
    EXPECT_EQ(h.state().prefs.text_size, 150);
    EXPECT_DOUBLE_EQ(h.rt().text_scale(), 1.5);
    EXPECT_EQ(stored(h, "Text Size"), "150");
    // The drawn texts grew with it.
    const auto value = test::find_text(test::drawn_texts(h.rt()), "Larger");
    ASSERT_TRUE(value.has_value());
    EXPECT_DOUBLE_EQ(value->style.points, SettingsPreferencesCard::kValuePoints * 1.5);
}

TEST(TextSize, ASavedSizeWinsOverTheDesktopAndABadOneIsNormal)
{
    const struct {
        std::string saved;
        double desktop;
        int size;
    } cases[] = {{"100", 1.5, 100}, {"150", 1.0, 150}, {"125", 1.5, 125}, {"200", 1.5, 100}, {"large", 1.25, 100}};
    for (const auto& c : cases) {
        Harness h({.time = kNoon,
                   .savefile = kReturning + "[Preferences]\nText Size=\"" + c.saved + "\"\n",
                   .desktop = {.text_scale = c.desktop}});
        h.step(3);
        EXPECT_EQ(h.state().prefs.text_size, c.size) << c.saved;
        EXPECT_DOUBLE_EQ(h.rt().text_scale(), c.size / 100.0) << c.saved;
    }
}

TEST(TextSize, TheChosenSizeHoldsAfterARestart)
{
    std::string saved;
    {
        Harness h({.time = kNoon, .savefile = kReturning});
        enter_settings(h);
        EXPECT_EQ(h.state().prefs.text_size, 100);
        pick_size(h, 2);
        saved = h.savefile();
    }
    Harness h({.time = kNoon, .savefile = saved, .desktop = {.text_scale = 1.0}});
    h.step(3);
    EXPECT_EQ(h.state().prefs.text_size, 150);
    EXPECT_DOUBLE_EQ(h.rt().text_scale(), 1.5);
}

// At Larger the cards reach below the screen: a drag up brings the About row into reach,
// and the release that ends a drag switches nothing.
TEST(TextSize, TheSettingsScreenScrollsWhenItsCardsDoNotFit)
{
    for (const double height : {1920.0, 1700.0}) {
        SCOPED_TRACE(height);
        Harness h({.time = kNoon, .savefile = kReturning + "[Preferences]\nText Size=\"150\"\n", .height = height});
        enter_settings(h);
        auto* card = h.rt().first<SettingsPreferencesCard>();
        auto* units = h.rt().first<SettingsCard>();
        auto* ctl = h.rt().first<SettingsController>();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(units, nullptr);
        ASSERT_NE(ctl, nullptr);
        ASSERT_GT(card->bottom(), height - SettingsController::kBottomRoom) << "nothing to scroll";
        h.render_png("text_size_settings_larger_" + std::to_string(static_cast<int>(height)));

        // Dragged up over the reduced-motion switch, further than there is to scroll.
        const double motion = card->row_middle(SettingsPreferencesCard::motion_row);
        h.press(kCardX + 270, motion);
        h.step();
        for (int i = 1; i <= 10; ++i) {
            h.move(kCardX + 270, motion - 100 * i);
            h.step();
        }
        h.release(kCardX + 270, motion - 1000);
        h.step(2);
        EXPECT_FALSE(h.state().prefs.reduced_motion) << "a drag is no tap";
        EXPECT_EQ(stored(h, "Reduced Motion"), "(none)");
        EXPECT_LT(ctl->scroll(), 0);
        EXPECT_DOUBLE_EQ(ctl->scroll(), ctl->scroll_min());
        EXPECT_NEAR(card->bottom(), height - SettingsController::kBottomRoom, 1) << "scrolled to its end, no further";
        EXPECT_NEAR(units->y, SettingsController::kCardY + ctl->scroll(), 1e-9) << "the cards move together";
        h.render_png("text_size_settings_larger_scrolled_" + std::to_string(static_cast<int>(height)));

        // The About row, now on screen, opens About.
        const double about = card->row_middle(SettingsPreferencesCard::about_row);
        ASSERT_LT(about, height - SettingsController::kBottomRoom);
        h.tap(kCardX - 300, about);
        ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_about"; }, 80));
    }
}

// The keyboard's focus moved onto a row below the view scrolls the screen to show it.
TEST(TextSize, TabOntoARowOutOfSightScrollsItIntoView)
{
    Harness h({.time = kNoon, .savefile = kReturning + "[Preferences]\nText Size=\"150\"\n", .height = 1700});
    enter_settings(h);
    auto* card = h.rt().first<SettingsPreferencesCard>();
    auto* ctl = h.rt().first<SettingsController>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(ctl, nullptr);
    ASSERT_GT(card->row_bottom(SettingsPreferencesCard::about_row), ctl->view_bottom()) << "in view already";
    bool reached = false;
    for (int i = 0; i < 40 && !reached; ++i) {
        h.key(Key::tab);
        h.step();
        Accessible a;
        reached = access_part(h.rt(), h.rt().focus().focused(), h.rt().focus().focused_part(), a) &&
                  a.name.starts_with("About");
    }
    ASSERT_TRUE(reached);
    h.step();
    EXPECT_LT(ctl->scroll(), 0);
    EXPECT_LE(card->row_bottom(SettingsPreferencesCard::about_row), ctl->view_bottom() + 1e-9);
    EXPECT_GE(card->row_top(SettingsPreferencesCard::about_row), 0);
}

TEST(TextSize, AtNormalTheSettingsScreenDoesNotScroll)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    enter_settings(h);
    auto* card = h.rt().first<SettingsPreferencesCard>();
    ASSERT_NE(card, nullptr);
    const double top = card->y;
    h.press(kCardX, 1700);
    h.step();
    h.move(kCardX, 1200);
    h.step();
    h.release(kCardX, 1200);
    h.step();
    EXPECT_DOUBLE_EQ(card->y, top);
    EXPECT_DOUBLE_EQ(card->row_middle(SettingsPreferencesCard::text_size_row), kSizeRowY);
    EXPECT_DOUBLE_EQ(card->row_middle(SettingsPreferencesCard::alert_row), kAlertRowY);
}

} // namespace
} // namespace sky::app
