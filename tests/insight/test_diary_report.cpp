// The doctor's report as laid out: the period, the graphs with their named levels and
// weekly dates, the gaps of days without an entry, the pressure line's own scale, and the
// table's rows.

#include "model/app_state.h"
#include "platform/qt_text_measure.h"
#include "screens/insight/diary_report.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app::insight {
namespace {

const DateTime kToday{2026, 6, 15, 12, 0, 0};

int texts_equal(const DisplayList& page, const std::string& text)
{
    int n = 0;
    for (const DrawOp& op : page.ops())
        if (const auto* t = std::get_if<TextOp>(&op); t && t->text == text) ++n;
    return n;
}

// Knees entered on every day but every fourth, Headache on three days; weather on each.
storage::Diary gappy_diary(std::vector<int>& knees_days)
{
    storage::Diary d;
    d.titles = {"Knees", "Undefined", "Headache", "Undefined", "Undefined"};
    for (int i = 29; i >= 0; --i) {
        const bool knees = i % 4 != 1, head = i == 3 || i == 4 || i == 20;
        if (!knees && !head) continue;
        storage::DiaryEntry e;
        e.date = kToday.plus_days(-i);
        e.level[0] = knees ? 1 + i % 4 : 0;
        e.level[2] = head ? 3 : 0;
        e.weather.temperature = 12.5;
        e.weather.pressure = 1008;
        e.weather.humidity = 70;
        e.weather.pressure_change_24h = i % 5 == 0 ? -7.5 : 2;
        e.weather.place = "Hove, England, United Kingdom";
        d.days.push_back(e);
        if (knees) knees_days.push_back(29 - i); // its place in the period, oldest 0
    }
    return d;
}

TEST(DiaryReport, GraphsNameTheLevelsDateEveryWeekAndLeaveGapsForDaysWithoutAnEntry)
{
    QtTextMeasure m;
    AppState s;
    std::vector<int> knees;
    const storage::Diary diary = gappy_diary(knees);
    const DisplayList page = report_page(m, s, diary, {}, kToday);
    EXPECT_DOUBLE_EQ(page.width(), kReportWidth);
    EXPECT_EQ(texts_equal(page, "Period: 17 May 2026 to 15 June 2026 (30 days)"), 1);
    // Two graphs: each names the four levels and dates the first day of every week.
    for (const char* level : {"Mild", "Moderate", "Severe", "Unbearable"})
        EXPECT_GE(texts_equal(page, level), 2) << level;
    for (const char* date : {"17 May", "24 May", "31 May", "7 Jun", "14 Jun"})
        EXPECT_EQ(texts_equal(page, date), 2) << date;
    EXPECT_EQ(texts_equal(page, "Knees"), 2); // its graph and its column
    EXPECT_EQ(texts_equal(page, "Headache"), 2);
    // A dot for every entered level and nothing for a day without one, not even on the
    // baseline; the line joins only neighbouring days that both have an entry.
    int dots = 0, joins = 0;
    const Color ink{0, 65, 107};
    for (const DrawOp& op : page.ops())
        if (const auto* sh = std::get_if<ShapeOp>(&op); sh && sh->color.same_as(ink)) {
            dots += sh->shape == ShapeOp::Shape::circle;
            joins += sh->shape == ShapeOp::Shape::line;
        }
    int knees_joins = 0;
    for (std::size_t k = 1; k < knees.size(); ++k)
        knees_joins += knees[k] == knees[k - 1] + 1;
    EXPECT_EQ(dots, static_cast<int>(knees.size()) + 3);
    EXPECT_EQ(joins, knees_joins + 1); // Headache's two neighbouring days
    // The table: a row for every day with an entry, none for the others.
    for (int i = 0; i < 30; ++i) {
        const DateTime day = kToday.plus_days(-i);
        const bool entered = i % 4 != 1 || i == 3 || i == 4 || i == 20;
        EXPECT_EQ(texts_equal(page, long_date(day)), entered ? 1 : 0) << long_date(day);
    }
    // The pressure line is the tracker's choice: off here.
    EXPECT_EQ(texts_equal(page, "hPa in 24 h"), 0);
}

TEST(DiaryReport, ThePressureChangeHasItsOwnLabelledScale)
{
    QtTextMeasure m;
    AppState s;
    s.prefs.graph_pressure = true;
    std::vector<int> knees;
    const DisplayList page = report_page(m, s, gappy_diary(knees), {}, kToday);
    EXPECT_EQ(texts_equal(page, "hPa in 24 h"), 2);
    // Falls of 7.5 hPa: 10 either side of 0, in the app's signs.
    EXPECT_EQ(texts_equal(page, "+10"), 2);
    EXPECT_EQ(texts_equal(page, "\u221210"), 2);
    EXPECT_EQ(texts_equal(page, "0"), 2);
}

TEST(DiaryReport, AnEmptyPeriodSaysSo)
{
    QtTextMeasure m;
    AppState s;
    storage::Diary d;
    d.titles = {"Knees", "Undefined", "Undefined", "Undefined", "Undefined"};
    const DisplayList page = report_page(m, s, d, {}, kToday);
    EXPECT_EQ(texts_equal(page, "No symptom was entered in this period."), 1);
    EXPECT_EQ(texts_equal(page, "No day of this period has an entry."), 1);
}

TEST(DiaryReport, LevelNames)
{
    const std::pair<int, const char*> table[] = {{0, ""},           {1, "Mild"}, {2, "Moderate"}, {3, "Severe"},
                                                 {4, "Unbearable"}, {5, ""},     {-1, ""}};
    for (const auto& [level, name] : table)
        EXPECT_EQ(level_name(level), name) << level;
}

} // namespace
} // namespace sky::app::insight
