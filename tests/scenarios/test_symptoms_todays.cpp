// Today's symptoms: the pain bars, the Continue rule, what Continue stores and Cancel keeps.

#include "app/screen_code.h"
#include "model/notices.h"
#include "screens/symptoms/symptom_bar.h"
#include "screens/symptoms/symptoms_continue.h"
#include "support/drawn_text.h"
#include "test_symptoms_support.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace sky::app {
namespace {

using namespace symptoms_test;

// Exercises the entry of today's pain levels, from the stored presets through taps and drags on
// the bars to what Continue writes and what Cancel or the menu leaves alone. The tests start a
// harness on a made-up save file, go through the tracker to the entry screen, and read results
// from the bars, the app state, the file and the drawn picture. A bar's width decides its level,
// and the levels together with the titles decide whether Continue is enabled. The file is read
// directly, with -1 standing for a missing level.
const DateTime kToday{2026, 6, 15, 12, 0, 0}; // day 166
// The fifth title is a start-up default that Continue does not wait for, so levels in the first
// four slots are enough to enable it.
const std::array<std::string, 5> kNamed = {"Knees", "Back", "Headache", "Hayfever", "Unspecified"};

// Matches on num, so the order in which the runtime returns the bars does not matter; null if no
// bar has it.
SymptomBar* bar(Harness& h, int k)
{
    for (SymptomBar* b : h.rt().all_of<SymptomBar>())
        if (b->num == k) return b;
    return nullptr;
}

SymptomsContinue* continue_button(Harness& h) { return h.rt().first<SymptomsContinue>(); }

TEST(SymptomsTodays, BarsTakeTodaysStoredLevelsAfterTwoFrames)
{
    // Stored: 2, 4, nothing, 7 (off the scale: nothing recorded), 0.
    const Diary diary{{{0, {2, 4, 0, 7, 0}}}};
    Harness h({.time = kToday, .savefile = savefile_with(kToday, diary, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    struct Want {
        double ww;
        const char* label;
    } want[] = {{420, "Moderate"},
                {690, "Unbearable"},
                {150, "Set your pain level"},
                {150, "Set your pain level"},
                {150, "Set your pain level"}};
    for (int k = 0; k < 5; ++k) {
        SymptomBar* b = bar(h, k);
        ASSERT_NE(b, nullptr) << k;
        EXPECT_EQ(b->ww, want[k].ww) << k;
        EXPECT_EQ(b->label, want[k].label) << k;
        EXPECT_EQ(b->title, kNamed[k]) << k;
        EXPECT_NEAR(b->x, kBarLeft, 0.5) << k;
        EXPECT_NEAR(b->y, bar_top(k), 0.5) << k;
    }
}

// A hand-edited file: levels off the scale, below it and between two levels are nothing
// recorded. Their bars are empty, Continue waits for the named ones to be set, and what it
// writes back is what the user chose, or 0: never a level read into the file's value.
TEST(SymptomsTodays, AStoredValueOffTheScaleIsNothingRecordedAndIsNotWrittenBack)
{
    std::string file = savefile_with(kToday, {}, &kNamed);
    file += "[Year: 2026 Day: 166]\nSymptom Pain 0=7\nSymptom Pain 1=-7\nSymptom Pain 2=1.5\nSymptom Pain 3=2\n"
            "Symptom Pain 4=9\n";
    Harness h({.time = kToday, .savefile = file});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    const double want_ww[] = {150, 150, 150, 420, 150};
    for (int k = 0; k < 5; ++k) {
        SymptomBar* b = bar(h, k);
        ASSERT_NE(b, nullptr) << k;
        EXPECT_EQ(b->ww, want_ww[k]) << k;
        EXPECT_EQ(b->level, k == 3 ? 2 : 0) << k;
        EXPECT_EQ(h.state().symptoms.symptom_pain_day[k][0], k == 3 ? 2 : 0) << k;
    }
    SymptomsContinue* cont = continue_button(h);
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->enabled); // "Knees", "Back" and "Headache" wait for a level

    h.tap(kBarLeft + 200, bar_mid(0)); // Mild
    h.tap(kBarLeft + 500, bar_mid(1)); // Severe
    EXPECT_FALSE(cont->enabled);
    h.tap(kBarLeft + 700, bar_mid(2)); // Unbearable
    EXPECT_TRUE(cont->enabled); // slot 4, "Unspecified", needs none
    h.tap(kContinueX, kButtonsY);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms");
    const int stored[] = {1, 3, 4, 2, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(stored_level(h, "Year: 2026 Day: 166", k), stored[k]) << k;
}

TEST(SymptomsTodays, ATapSetsTheWidthAndTheLevelFollowsItsBorders)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    // The pairs 162/163, 329/330, 479/480 and 629/630 sit on both sides of a level's lower border.
    // Widths are measured from the bar's left edge at 165, so 330 is a tap at x 495 and yields
    // level 2.
    struct Case {
        double ww;
        int level;
    } cases[] = {{151, 0}, {162, 0}, {163, 1}, {329, 1}, {330, 2}, {479, 2}, {480, 3}, {629, 3}, {630, 4}, {749, 4}};
    SymptomBar* b = bar(h, 0);
    ASSERT_NE(b, nullptr);
    for (const Case& c : cases) {
        h.tap(kBarLeft + c.ww, bar_mid(0));
        EXPECT_EQ(b->ww, c.ww);
        EXPECT_EQ(b->level, c.level) << c.ww;
        EXPECT_FALSE(b->selected); // the release ends the press
    }
}

TEST(SymptomsTodays, DraggingHoldsTheWidthWithinTheBarAndPressesSelectOneBar)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    SymptomBar* b0 = bar(h, 0);
    SymptomBar* b1 = bar(h, 1);
    ASSERT_NE(b0, nullptr);
    ASSERT_NE(b1, nullptr);
    h.press(kBarLeft + 300, bar_mid(1));
    h.step();
    EXPECT_TRUE(b1->selected);
    h.move(10, bar_mid(2)); // left of the bar and over the next one
    h.step();
    EXPECT_EQ(b1->ww, 150);
    h.move(1075, bar_mid(1));
    h.step();
    EXPECT_EQ(b1->ww, 750);
    EXPECT_EQ(b1->label, "Unbearable");
    ASSERT_NE(bar(h, 2), nullptr);
    EXPECT_EQ(bar(h, 2)->ww, 150); // only the pressed bar follows
    h.release(1075, bar_mid(1));
    h.step();
    h.press(kBarLeft + 200, bar_mid(0));
    h.step();
    EXPECT_TRUE(b0->selected);
    EXPECT_FALSE(b1->selected);
    h.release(kBarLeft + 200, bar_mid(0));
    h.step();
}

TEST(SymptomsTodays, ContinueStoresTheTappedLevelsInTodaysSection)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {{{1, {1, 1, 1, 1, 1}}}}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    const double widths[] = {200, 400, 500, 700};
    for (int k = 0; k < 4; ++k)
        h.tap(kBarLeft + widths[k], bar_mid(k));
    ASSERT_NE(continue_button(h), nullptr);
    EXPECT_TRUE(continue_button(h)->enabled); // slot 4 is "Unspecified"
    EXPECT_EQ(continue_button(h)->image_index, 1);
    h.tap(kContinueX, kButtonsY);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms");
    // Slot 4 was not tapped and is still written, as 0; a skipped key would read as -1.
    const int want[] = {1, 2, 3, 4, 0};
    for (int k = 0; k < 5; ++k) {
        // The section name is spelled out instead of built with day_section, so its form is tested
        // as well: 31 + 28 + 31 + 30 + 31 + 15 = 166.
        EXPECT_EQ(stored_level(h, "Year: 2026 Day: 166", k), want[k]) << k;
        EXPECT_EQ(stored_level(h, "Year: 2026 Day: 165", k), 1) << k; // yesterday untouched
        EXPECT_EQ(h.state().symptoms.symptom_pain_day[k][0], want[k]) << k;
    }
}

TEST(SymptomsTodays, ContinueWaitsForEveryNamedSlot)
{
    // Slot 2 is empty and slot 4 has the fifth default: neither needs a level.
    const std::array<std::string, 5> titles = {"Knees", "Back", "Undefined", "Hayfever", "Unspecified"};
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {{{0, {1, 0, 0, 3, 0}}}}, &titles)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    SymptomsContinue* cont = continue_button(h);
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->enabled); // "Back" has no level
    EXPECT_EQ(cont->image_index, 0);
    h.tap(kContinueX, kButtonsY); // does nothing while disabled
    h.step(45);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms_todays");
    EXPECT_EQ(stored_level(h, "Year: 2026 Day: 166", 1), 0);
    cont = continue_button(h);
    ASSERT_NE(cont, nullptr);

    h.tap(kBarLeft + 162, bar_mid(1)); // still no level
    EXPECT_FALSE(cont->enabled);
    h.tap(kBarLeft + 163, bar_mid(1));
    EXPECT_TRUE(cont->enabled);
    h.tap(kBarLeft + 140, bar_mid(0)); // a named slot back to none
    EXPECT_FALSE(cont->enabled);
}

TEST(SymptomsTodays, WithoutTitlesInTheFileEverySlotIsEmptyAndContinueStoresZeros)
{
    // With nullptr the file has no "Symptoms" section at all, which the tracker reads as five
    // times "Undefined".
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, nullptr)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    for (int k = 0; k < 5; ++k) {
        ASSERT_NE(bar(h, k), nullptr);
        EXPECT_EQ(bar(h, k)->title, "Undefined") << k;
    }
    ASSERT_NE(continue_button(h), nullptr);
    EXPECT_TRUE(continue_button(h)->enabled);
    h.tap(kContinueX, kButtonsY);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(stored_level(h, "Year: 2026 Day: 166", k), 0) << k;
}

TEST(SymptomsTodays, CancelAfterMovingBarsKeepsFileAndMemory)
{
    const Diary diary{{{0, {1, 2, 3, 4, 1}}}};
    const std::string file = savefile_with(kToday, diary, &kNamed);
    Harness h({.time = kToday, .savefile = file});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    const std::string before = h.savefile();
    // Width 740 is level 4, which differs from the stored level in all slots but slot 3.
    for (int k = 0; k < 5; ++k)
        h.tap(kBarLeft + 740, bar_mid(k));
    h.tap(kCancelX, kButtonsY);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms");
    EXPECT_EQ(h.savefile(), before);
    // Index 0 is today; memory is compared as well, as an unchanged file would not show a moved
    // bar's level left behind there.
    const int want[] = {1, 2, 3, 4, 1};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(h.state().symptoms.symptom_pain_day[k][0], want[k]) << k;
}

// The first and the last day of a year, a leap year's day 366 among them; and a second
// Continue on one day overwriting its section.
TEST(SymptomsTodays, ContinueWritesTheSectionOfTheCalendarDay)
{
    struct Case {
        DateTime now;
        const char* section;
    } cases[] = {{{2024, 12, 31, 20, 0, 0}, "Year: 2024 Day: 366"},
                 {{2025, 12, 31, 9, 0, 0}, "Year: 2025 Day: 365"},
                 {{2027, 1, 1, 0, 30, 0}, "Year: 2027 Day: 1"}};
    for (const Case& c : cases) {
        Harness h({.time = c.now, .savefile = savefile_with(c.now, {}, nullptr)});
        ASSERT_NO_FATAL_FAILURE(enter_todays(h));
        // Round 1 stores level 4 and round 2, entered again through the tracker, level 1, so a
        // value kept from the first round would show as 4.
        for (int round = 1; round <= 2; ++round) {
            h.tap(kBarLeft + (round == 1 ? 700 : 200), bar_mid(3));
            h.tap(kContinueX, kButtonsY);
            h.step(40);
            ASSERT_EQ(h.rt().screen(), "rm_symptoms") << c.section;
            EXPECT_EQ(stored_level(h, c.section, 3), round == 1 ? 4 : 1) << c.section;
            if (round == 1) {
                ASSERT_NO_FATAL_FAILURE(enter_todays_from_tracker(h));
            }
        }
    }
}

// The presets were loaded before midnight; the Continue after it writes the new day.
TEST(SymptomsTodays, TheFirstContinueAfterMidnightWritesANewSection)
{
    const DateTime late{2026, 6, 15, 23, 59, 30};
    Harness h({.time = late, .savefile = savefile_with(late, {{{0, {2, 1, 3, 4, 1}}}}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    // Set after the bars have taken their levels, so Continue meets a day other than the one they
    // were loaded for.
    h.clock().set({2026, 6, 16, 0, 0, 10});
    h.tap(kContinueX, kButtonsY);
    h.step(40);
    const int want[] = {2, 1, 3, 4, 1};
    // Day 167 gets the levels still on the bars, untouched since entry; day 166 keeps the record
    // it began with.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(stored_level(h, "Year: 2026 Day: 167", k), want[k]) << k;
        EXPECT_EQ(stored_level(h, "Year: 2026 Day: 166", k), want[k]) << k;
    }
}

// Leaving through the menu stores nothing, and every entry leads where it says.
TEST(SymptomsTodays, LeavingThroughTheMenuStoresNothing)
{
    const std::pair<int, const char*> entries[] = {{0, "rm_main"},     {1, "rm_locations"}, {2, "rm_travel"},
                                                   {3, "rm_symptoms"}, {4, "rm_settings"},  {5, "rm_breathing"}};
    for (const auto& [code, screen] : entries) {
        Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_todays(h));
        for (int k = 0; k < 5; ++k)
            h.tap(kBarLeft + 600, bar_mid(k));
        close_current_screen(h.rt(), screen_for_code(code));
        h.step(40);
        EXPECT_EQ(h.rt().screen(), screen) << code;
        EXPECT_FALSE(section_stored(h, "Year: 2026 Day: 166")) << code;
        EXPECT_EQ(h.state().symptoms.symptom_pain_day[0][0], 0) << code;
    }
}

TEST(SymptomsTodays, AFailedWriteIsSaidOnScreen)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    // The save file's place taken by a folder: no write can land.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(h.savefile_path())));
    // Done after entering, because the levels and titles must first be read from the real file.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(h.savefile_path())));
    // Four levels, all 2, enable Continue; without them the tap would do nothing and no write
    // would be tried.
    for (int k = 0; k < 4; ++k)
        h.tap(kBarLeft + 400, bar_mid(k));
    h.tap(kContinueX, kButtonsY);
    h.step(2);
    const Notices& n = h.state().notices;
    // The notice may be on screen already or still wait behind another one, so both places count.
    const bool said = n.showing == kNoticeSaveFailed ||
                      std::find(n.pending.begin(), n.pending.end(), kNoticeSaveFailed) != n.pending.end();
    EXPECT_TRUE(said);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms");
}

// Every title sits above its bar, within its width, clear of the title and the bar around
// it; every label sits inside its bar, right of the level icon. A long title is fitted.
TEST(SymptomsTodays, TitlesAndLabelsStayInTheirPlaces)
{
    std::array<std::string, 5> titles = kNamed;
    titles[1] = "Stiffness in the lower back after sitting for a long time at work";
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {{{0, {1, 2, 3, 4, 0}}}}, &titles)});
    ASSERT_NO_FATAL_FAILURE(enter_todays(h));
    const auto texts = test::drawn_texts(h.rt());
    const std::string labels[] = {"Mild", "Moderate", "Severe", "Unbearable", "Set your pain level"};
    for (int k = 0; k < 5; ++k) {
        const test::Box bar{kBarLeft, bar_top(k), kBarLeft + 750, bar_top(k) + 150};
        // The room between two bars: bar 0 ends at 390 and bar 1 starts at 480, so title 1 must
        // lie within 390 to 466, leaving 14 px above its own bar.
        const test::Box above{kBarLeft, bar_top(k) - 90, kBarLeft + 750, bar_top(k) - 14};
        // The long title may be drawn cut short, so it is found by its first word rather than as a
        // whole.
        const auto title = test::find_text_containing(texts, k == 1 ? "Stiffness" : titles[k]);
        ASSERT_TRUE(title.has_value()) << k;
        EXPECT_TRUE(title->box.inside(above)) << k << ": " << title->box.left << "," << title->box.top << " "
                                              << title->box.right << "," << title->box.bottom;
        EXPECT_NEAR(title->box.left, kBarLeft, 0.5) << k;
        const auto label = test::find_text(texts, labels[k]);
        ASSERT_TRUE(label.has_value()) << k;
        EXPECT_TRUE(label->box.inside(bar)) << k;
        EXPECT_GE(label->box.left, kBarLeft + 150) << k; // clear of the level icon
    }
}

// Today's entry with a level in each bar, by day and at night: each fill reaches its width
// in its level's colour, and each title sits above its bar, clear of it.
TEST(SymptomsRender, TodaysEntryByDayAndAtNight)
{
    for (const auto& [hour, tag] : {std::pair{12, "day"}, std::pair{22, "night"}}) {
        const DateTime now{2026, 6, 15, hour, 0, 0};
        Harness h({.time = now, .savefile = savefile_with(now, {{{0, {1, 2, 3, 4, 0}}}}, &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_todays(h));
        const QImage img(QString::fromStdString(h.render_png(std::string("symptoms_todays_") + tag)));
        const Palette& p = h.state().pal;
        const bool night = hour == 22;
        // Indexed by level, not by bar; the entry for level 0 is there to keep the indices right
        // and is not compared.
        const Color fills[] = {night ? p.col_base : Color::white(), p.col_green_mild, p.col_yellow_moderate,
                               p.col_amber_severe, p.col_red_severe};
        const double widths[] = {270, 420, 570, 690, 150};
        const QColor backdrop = img.pixelColor(20, int(bar_mid(0)));
        for (int k = 0; k < 5; ++k) {
            const int level = (k + 1) % 5;
            const double end = kBarLeft + widths[k];
            // Inside the fill, below the label: the level's colour, mixed with the track beneath.
            if (level > 0) {
                // For bar 0 this is x 165 + 270 - 40 = 395, y 370: 40 px short of the fill's end
                // and 20 px above the bar's lower edge.
                const QColor in = img.pixelColor(int(end - 40), int(bar_top(k) + 130));
                const Color f = fills[level];
                // The three channel differences are added up, and the limit of 120 leaves room for
                // the track mixed into the colour.
                const int off = std::abs(in.red() - f.r) + std::abs(in.green() - f.g) + std::abs(in.blue() - f.b);
                EXPECT_LT(off, 120) << tag << " bar " << k << " got " << in.red() << "," << in.green() << ","
                                    << in.blue();
            }
            // Between the title and the bar only the backdrop shows.
            for (int x = int(kBarLeft); x < int(kBarLeft + 750); x += 5)
                ASSERT_EQ(img.pixelColor(x, int(bar_top(k) - 6)), backdrop) << tag << " bar " << k << " x " << x;
        }
    }
}

} // namespace
} // namespace sky::app
