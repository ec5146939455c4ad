// The symptom tracker: the diary loaded on entry, the graph's points in week and 30-day
// mode, the tracked list's scrolling, taps and show-all, and a new user's first visit.

#include "app/app_start.h"
#include "screens/symptoms/symptoms_graph.h"
#include "screens/symptoms/symptoms_tracked_list.h"
#include "screens/symptoms/symptoms_tracked_symptom.h"
#include "test_symptoms_support.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace sky::app {
namespace {

using namespace symptoms_test;

const DateTime kToday{2026, 6, 15, 12, 0, 0};
const std::array<std::string, 5> kNamed = {"Knees", "Back", "Headache", "Hayfever", "Unspecified"};

// Every day a different level for every slot: slot k has (k + i) % 5 on day i, so at each
// point of the graph exactly one slot's disc lies.
Diary latin_square(int days)
{
    Diary d;
    for (int i = 0; i < days; ++i)
        for (int k = 0; k < 5; ++k)
            d.days[i][k] = (k + i) % 5;
    return d;
}

// Where point i of a level belongs, in screen px: today at the right end.
double point_x(int i, int n) { return kPlotRight - i * (640.0 / (n - 1)); }
double point_y(int level) { return kPlotBottom - level * 82.5; }

bool near(const QColor& c, Color want, int tolerance)
{
    return std::abs(c.red() - want.r) <= tolerance && std::abs(c.green() - want.g) <= tolerance &&
           std::abs(c.blue() - want.b) <= tolerance;
}

Color slot_color(const Palette& p, int k)
{
    const Color c[] = {p.col_yellow_moderate, p.col_amber_severe, p.col_red_severe, p.col_base, p.col_green_mild};
    return c[k];
}

QImage picture(Harness& h, const std::string& name) { return QImage(QString::fromStdString(h.render_png(name))); }

// Checks that the disc at every day of the window has the colour of the slot whose level
// lies there. Thirty days lie so close that steep segments cross the neighbouring discs:
// there only the last slot, drawn over all others, is checked.
void expect_discs(Harness& h, const QImage& img, int n, const char* what)
{
    const Palette& pal = h.state().pal;
    for (int i = 0; i < n; ++i)
        for (int k = n == 30 ? 4 : 0; k < 5; ++k) {
            const int level = (k + i) % 5;
            const QColor c = img.pixelColor(int(std::lround(point_x(i, n))), int(std::lround(point_y(level))));
            EXPECT_TRUE(near(c, slot_color(pal, k), 30))
                << what << ": day " << i << " slot " << k << " got " << c.red() << "," << c.green() << "," << c.blue();
        }
}

TEST(SymptomsTracker, GraphDrawsTheReloadedDaysWeekAndThirtyDays)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, latin_square(30), &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    auto* g = h.rt().first<SymptomsGraph>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->graph_duration, "Week");
    EXPECT_EQ(h.state().symptoms.symptom_title[1], "Back");
    expect_discs(h, picture(h, "symptoms_graph_week"), 7, "week");

    h.tap(540 + 210, 150 + 75); // on the calendar rectangle's border: no toggle
    EXPECT_EQ(g->days_to_display, 7);
    h.tap(540 + 300, 150 + 45);
    EXPECT_EQ(g->graph_duration, "30 Days");
    EXPECT_EQ(g->days_to_display, 30);
    EXPECT_EQ(g->calendar_frame, 1);
    expect_discs(h, picture(h, "symptoms_graph_30_days"), 30, "30 days");
    h.tap(540 + 300, 150 + 45);
    EXPECT_EQ(g->graph_duration, "Week");
}

TEST(SymptomsTracker, SectionsAreReadAcrossNewYear)
{
    const DateTime jan3{2027, 1, 3, 9, 0, 0};
    std::string file = savefile_with(jan3, {}, &kNamed);
    // 2026 has 365 days: the window of 3 January runs back to Day 339 of 2026.
    const std::pair<const char*, int> days[] = {{"Year: 2027 Day: 3", 1},
                                                {"Year: 2027 Day: 1", 2},
                                                {"Year: 2026 Day: 365", 3},
                                                {"Year: 2026 Day: 339", 4},
                                                {"Year: 2026 Day: 338", 4}};
    for (const auto& [section, level] : days)
        file += std::string("[") + section + "]\nSymptom Pain 2=" + std::to_string(level) + "\n";
    Harness h({.time = jan3, .savefile = file});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    const auto& p = h.state().symptoms.symptom_pain_day[2];
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 2);
    EXPECT_EQ(p[3], 3);
    EXPECT_EQ(p[29], 4);
    for (int d = 4; d < 29; ++d)
        EXPECT_EQ(p[d], 0) << d;
}

// Values a hand-edited file holds that are no level (off the scale, below it, between two
// levels) are nothing recorded, drawn on the baseline like any day without a record.
TEST(SymptomsTracker, AValueThatIsNoLevelIsDrawnOnTheBaseline)
{
    // Slot 4, drawn over the others, over the week: today first.
    const char* stored[7] = {"2", "7", "-7", "1.5", "4", "9", "1"};
    const int level[7] = {2, 0, 0, 0, 4, 0, 1};
    std::string file = savefile_with(kToday, {}, &kNamed);
    for (int d = 0; d < 7; ++d)
        file += "[" + storage::day_section(kToday.plus_days(-d)) + "]\nSymptom Pain 4=" + stored[d] + "\n";
    Harness h({.time = kToday, .savefile = file});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    const QImage img = picture(h, "symptoms_graph_no_level");
    ASSERT_FALSE(img.isNull());
    const Color green = h.state().pal.col_green_mild;
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(stored[d]);
        EXPECT_EQ(h.state().symptoms.symptom_pain_day[4][d], level[d]);
        const QColor at = img.pixelColor(int(std::lround(point_x(d, 7))), int(std::lround(point_y(level[d]))));
        EXPECT_TRUE(near(at, green, 30)) << at.red() << "," << at.green() << "," << at.blue();
    }
}

TEST(SymptomsTracker, ARowTapShowsOneLineAndShowAllRestoresThem)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, latin_square(7), &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    auto* g = h.rt().first<SymptomsGraph>();
    ASSERT_NE(g, nullptr);
    for (int twice = 0; twice < 2; ++twice) {
        h.tap(kRowLeftPart, row_mid(2));
        EXPECT_EQ(g->do_draw_line, (std::array<int, 5>{0, 0, 1, 0, 0}));
    }
    // Only slot 2's discs remain: where slot 0's lay, the card shows.
    const QImage img = picture(h, "symptoms_graph_one_line");
    EXPECT_TRUE(near(img.pixelColor(int(point_x(3, 7)), int(point_y((2 + 3) % 5))), h.state().pal.col_red_severe, 30));
    EXPECT_FALSE(near(img.pixelColor(int(point_x(3, 7)), int(point_y(3))), h.state().pal.col_yellow_moderate, 60));

    drag(h, 540, 1600, 1100); // up to the end of the list: show-all comes into view
    ASSERT_NE(h.rt().first<SymptomsTrackedList>(), nullptr);
    EXPECT_EQ(h.rt().first<SymptomsTrackedList>()->offset, -300);
    h.tap(540, kListTop + 900 - 300);
    EXPECT_EQ(g->do_draw_line, (std::array<int, 5>{1, 1, 1, 1, 1}));

    // Leaving and coming back: week, all lines, the list at the top.
    h.tap(kRowLeftPart, row_mid(1, -300));
    close_current_screen(h.rt(), ScreenId::rm_symptoms);
    h.step(40);
    h.step(120);
    g = h.rt().first<SymptomsGraph>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->do_draw_line, (std::array<int, 5>{1, 1, 1, 1, 1}));
    ASSERT_NE(h.rt().first<SymptomsTrackedList>(), nullptr);
    EXPECT_EQ(h.rt().first<SymptomsTrackedList>()->offset, 0);
}

TEST(SymptomsTracker, AMoveBelowThirtyPixelsIsATapThirtyOnlyScrolls)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    auto* g = h.rt().first<SymptomsGraph>();
    auto* list = h.rt().first<SymptomsTrackedList>();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(list, nullptr);
    const double y0 = row_mid(1);
    drag(h, kRowLeftPart, y0, y0 - 30);
    EXPECT_EQ(g->do_draw_line, (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(list->offset, -30);
    drag(h, kRowLeftPart, y0, y0 + 100); // back to the top, and no further
    EXPECT_EQ(list->offset, 0);
    drag(h, kRowLeftPart, y0, y0 - 29);
    EXPECT_EQ(g->do_draw_line, (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(list->offset, -29);
    drag(h, 540, 1650, 1000);
    EXPECT_EQ(list->offset, -300);
}

TEST(SymptomsTracker, ANewUsersFirstVisitShowsTheStartUpTitles)
{
    Harness h({.time = kToday}); // no save file: a new installation
    h.step(6);
    h.tap(540, 960); // through the splash screen into the empty home screen
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 120));
    h.step(60);
    close_current_screen(h.rt(), ScreenId::rm_symptoms);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(h.state().symptoms.symptom_title[k], kStartTitles[k]) << k;
    IniFile ini(h.savefile_path());
    EXPECT_EQ(ini.read_text("Symptoms", "Symptom Title 0", ""), "Joint Pain");
}

TEST(SymptomsTracker, AFileWithoutTitlesReadsUndefinedAlsoAfterDeletingAllData)
{
    Harness h({.time = kToday, .savefile = "[General]\nHaveUsed=\"true\"\n[Units]\nTemperature=\"f\"\n"});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(h.state().symptoms.symptom_title[k], "Undefined") << k;
    // What deleting all data leaves; start-up runs again and the titles are not brought back.
    h.write_savefile("[Units]\nTemperature=\"f\"\n");
    app_start(h.rt());
    EXPECT_EQ(h.state().symptoms.symptom_title[0], "Joint Pain"); // in memory until the tracker loads
    EXPECT_FALSE(section_stored(h, "Symptoms"));
}

// The tracker with a week of varied levels, by day and at night: the discs in their slots'
// colours, and the masks hiding the row scrolled below the list's window.
TEST(SymptomsRender, TrackerWithAWeekOfLevels)
{
    for (const auto& [hour, tag] : {std::pair{12, "day"}, std::pair{22, "night"}}) {
        const DateTime now{2026, 6, 15, hour, 0, 0};
        Harness h({.time = now, .savefile = savefile_with(now, latin_square(7), &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
        const QImage img = picture(h, std::string("symptoms_tracker_") + tag);
        expect_discs(h, img, 7, tag);
        const Color backdrop = hour == 12 ? Color{194, 228, 236} : h.state().pal.col_bg_nighttime_dark;
        EXPECT_TRUE(near(img.pixelColor(300, int(row_mid(4))), backdrop, 4)) << tag;  // row 4 below the window
        EXPECT_FALSE(near(img.pixelColor(300, int(row_mid(0))), backdrop, 4)) << tag; // row 0 shows

        drag(h, 540, 1650, 1000);
        const QImage scrolled = picture(h, std::string("symptoms_tracker_scrolled_") + tag);
        // Above the window, left of the button to what the diary shows, which lies over the mask.
        EXPECT_TRUE(near(scrolled.pixelColor(230, int(row_mid(0, -300))), backdrop, 4)) << tag;
        EXPECT_FALSE(near(scrolled.pixelColor(300, int(row_mid(4, -300))), backdrop, 4)) << tag;
    }
}

// The list's header says how its rows work and draws no control of its own: no pencil that
// looks pressable and does nothing (each row carries its own).
TEST(SymptomsRender, TheListHeaderHoldsNoPencilOfItsOwn)
{
    for (const auto& [hour, tag] : {std::pair{12, "day"}, std::pair{22, "night"}}) {
        const DateTime now{2026, 6, 15, hour, 0, 0};
        Harness h({.time = now, .savefile = savefile_with(now, latin_square(7), &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
        const QImage img = picture(h, std::string("symptoms_tracker_header_") + tag);
        // Where a pencil stood in the header's right end, level with its second line: the
        // header's own colour only, no white ink.
        const int left = int(540 - 330 + 560), top = int(kListTop + 80);
        int ink = 0;
        for (int y = top; y < top + 45; ++y)
            for (int x = left; x < left + 50; ++x)
                if (img.pixelColor(x, y).lightness() > 200) ++ink;
        EXPECT_EQ(ink, 0) << tag;
        // Its words are white on it: ink where the second line begins.
        int words = 0;
        for (int y = top + 10; y < top + 50; ++y)
            for (int x = int(540 - 330 + 40); x < int(540 - 330 + 120); ++x)
                if (img.pixelColor(x, y).lightness() > 200) ++words;
        EXPECT_GT(words, 0) << tag;
    }
}

// A long title is drawn smaller and cut short rather than running under the edit icon.
TEST(SymptomsRender, ALongTitleStaysClearOfTheEditIcon)
{
    const std::array<std::string, 5> titles = {"Pain in both knees after long walks uphill", "Back", "Headache",
                                               "Hayfever", "Unspecified"};
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &titles)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    const QImage img = picture(h, "symptoms_tracker_long_title");
    // Between the end of the title's room and the edit icon no ink of the title: the row's
    // light face only (the title's ink is dark blue, red channel near 0).
    const double row_left = 540 - 325;
    for (int y = int(row_mid(0) - 30); y <= int(row_mid(0) + 30); y += 2)
        for (int x = int(row_left + 545); x <= int(row_left + 550); ++x)
            ASSERT_GT(img.pixelColor(x, y).red(), 200) << x << "," << y;
    // The title itself is drawn: ink where it begins.
    int ink = 0;
    for (int x = int(row_left + 180); x < int(row_left + 300); ++x)
        if (img.pixelColor(x, int(row_mid(0))).red() < 100) ++ink;
    EXPECT_GT(ink, 0);
}

} // namespace
} // namespace sky::app
