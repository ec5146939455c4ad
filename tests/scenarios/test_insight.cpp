// The insight screen: reached from the tracker's button and left by its back button, one
// card per tracked symptom, "Working it out…" until the figures are known, the days still
// needed, day and night.

#include "platform/display_list.h"
#include "screens/insight/insight_back.h"
#include "screens/insight/insight_frame.h"
#include "screens/insight/insight_words.h"
#include "screens/symptoms/symptoms_butt_insight.h"
#include "support/scenario.h"
#include "test_insight_support.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>

namespace sky::app {
namespace {

using namespace insight_test;
using test::texts_shown;

std::vector<std::string> texts(const InsightCards& cards)
{
    std::vector<std::string> out;
    for (const auto& it : cards.items())
        if (it.kind == InsightCards::Item::Kind::text) out.push_back(it.text);
    return out;
}

bool has_text(const InsightCards& cards, const std::string& part)
{
    const auto t = texts(cards);
    return std::any_of(t.begin(), t.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

QImage picture(Harness& h, const std::string& name) { return QImage(QString::fromStdString(h.render_png(name))); }

TEST(Insight, TheTrackersButtonLeadsThereAndTheBackButtonReturns)
{
    Harness h({.time = kToday, .savefile = diary_file(30)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    EXPECT_EQ(h.rt().count<InsightCards>(), 1);
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    h.tap(kBackX, kBackY);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms");
    // And the menu leads anywhere from it, as from every screen.
    h.step(120);
    h.tap(540, kInsightButtonY);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_insight");
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(40);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

TEST(Insight, WorkingItOutThenOneCardPerTrackedSymptomWithItsVerdicts)
{
    Harness h({.time = kToday, .savefile = diary_file(40)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    auto* cards = h.rt().first<InsightCards>();
    ASSERT_NE(cards, nullptr);
    // Forty days of three symptoms are not worked out within a frame or two.
    h.step();
    EXPECT_TRUE(has_text(*cards, insight::kWorkingItOut));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    EXPECT_FALSE(has_text(*cards, insight::kWorkingItOut));
    // Joint Pain, Headache and Hayfever; not the empty slot nor the unused fifth.
    const auto& symptoms = cards->work().symptoms();
    ASSERT_EQ(symptoms.size(), 3u);
    EXPECT_EQ(symptoms[0].sample().title, "Joint Pain");
    EXPECT_EQ(symptoms[1].sample().title, "Headache");
    EXPECT_EQ(symptoms[2].sample().title, "Hayfever");
    EXPECT_EQ(symptoms[0].factor(insight::Factor::humidity).verdict, insight::Verdict::clear_link);
    EXPECT_TRUE(has_text(*cards, "On the most humid third of your days your Joint Pain averaged"));
    EXPECT_TRUE(has_text(*cards, "On the days after pressure fell 5 hPa or more in 24 h your Joint Pain averaged"));
    EXPECT_TRUE(has_text(*cards, "clear link"));
    // Hayfever is 2 every day: nothing to compare, said as such.
    EXPECT_TRUE(has_text(*cards, "Your Hayfever was Moderate (2) on all 40 of these days"));
    // The screen says what the diary cannot tell, and no word claims a cause.
    const auto shown = texts_shown(h);
    EXPECT_NE(std::find(shown.begin(), shown.end(), insight::kNotWhy), shown.end());
    std::vector<std::string> all = texts(*cards);
    all.insert(all.end(), shown.begin(), shown.end());
    for (const std::string& t : all)
        for (const char* word : {"cause", "because", "trigger", "makes your", "due to", "leads to", "brings on"})
            EXPECT_EQ(t.find(word), std::string::npos) << t;
}

TEST(Insight, AYearOfDaysIsWorkedOutWhileTheScreenShows)
{
    Harness h({.time = kToday, .savefile = diary_file(366)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    h.step(45); // faded in
    auto* cards = h.rt().first<InsightCards>();
    ASSERT_NE(cards, nullptr);
    // How far the work has got depends on the machine: the picture shows whichever it is.
    picture(h, "insight_year_day");
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    EXPECT_TRUE(has_text(*cards, "366 days"));
}

TEST(Insight, TheThresholdOfTheWarningSplitsThePressureChange)
{
    std::string file = diary_file(40) + "[Preferences]\nPressure Alert=\"8\"\n";
    Harness h({.time = kToday, .savefile = file});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    auto* cards = h.rt().first<InsightCards>();
    ASSERT_NE(cards, nullptr);
    // Falls of 6.2 hPa do not reach 8: no day after a fall to compare.
    EXPECT_TRUE(has_text(*cards, "None of your 40 days came after a fall of 8 hPa or more"));
}

TEST(Insight, TooFewDaysSayHowManyMoreAreNeeded)
{
    for (const bool night : {false, true}) {
        Harness h({.time = night ? DateTime{2026, 6, 15, 22, 0, 0} : kToday, .savefile = diary_file(12)});
        ASSERT_NO_FATAL_FAILURE(enter_insight(h));
        ASSERT_NO_FATAL_FAILURE(finish_work(h));
        auto* cards = h.rt().first<InsightCards>();
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(has_text(*cards, "12 days with a level and the weather recorded so far; 8 more are needed"));
        EXPECT_FALSE(has_text(*cards, "clear link"));
        picture(h, night ? "insight_too_few_days_night" : "insight_too_few_days_day");
    }
}

TEST(Insight, DaysWithoutWeatherDoNotCount)
{
    Harness h({.time = kToday, .savefile = diary_file(40, false)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    auto* cards = h.rt().first<InsightCards>();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(has_text(*cards, "No day with a level and the weather recorded yet."));
}

TEST(Insight, DayAndNightPictures)
{
    for (const bool night : {false, true}) {
        const DateTime when = night ? DateTime{2026, 6, 15, 22, 0, 0} : kToday;
        // The diary's days end on the 15th either way.
        Harness h({.time = when, .savefile = diary_file(40)});
        ASSERT_NO_FATAL_FAILURE(enter_insight(h));
        ASSERT_NO_FATAL_FAILURE(finish_work(h));
        const QImage img = picture(h, night ? "insight_night" : "insight_day");
        ASSERT_FALSE(img.isNull());
        // The first card's face below its title band: white by day, the night card colour after dark.
        const QColor face = img.pixelColor(1000, static_cast<int>(InsightCards::kListTop) + 130);
        if (night)
            EXPECT_TRUE(face.red() < 20 && std::abs(face.green() - 65) < 12 && std::abs(face.blue() - 107) < 12)
                << face.name().toStdString();
        else
            EXPECT_EQ(face, QColor(255, 255, 255)) << face.name().toStdString();
        // Scrolled to the end, the last card and the words on the verdicts.
        auto* cards = h.rt().first<InsightCards>();
        ASSERT_NE(cards, nullptr);
        EXPECT_GT(cards->content_height(), 2000);
        swipe_cards_up(h, 12);
        EXPECT_DOUBLE_EQ(cards->scroll.scroll_yy, cards->scroll.scroll_yy_min);
        picture(h, night ? "insight_night_end" : "insight_day_end");
    }
}

TEST(Insight, TheTrackersButtonByDayAndNight)
{
    for (const bool night : {false, true}) {
        Harness h({.time = night ? DateTime{2026, 6, 15, 22, 0, 0} : kToday, .savefile = diary_file(5)});
        h.step(3);
        close_current_screen(h.rt(), ScreenId::rm_symptoms);
        h.step(40 + 120);
        auto* b = h.rt().first<SymptomsButtInsight>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->image, night ? SymptomsButtInsight::kImageNight : SymptomsButtInsight::kImage);
        const QImage img = picture(h, night ? "insight_tracker_button_night" : "insight_tracker_button_day");
        // The button's face at its centre's left: white by day, the dark brand blue at night.
        const QColor c = img.pixelColor(540 - 260, static_cast<int>(kInsightButtonY));
        if (night)
            EXPECT_TRUE(c.red() < 20 && std::abs(c.blue() - 107) < 15) << c.name().toStdString();
        else
            EXPECT_EQ(c, QColor(255, 255, 255)) << c.name().toStdString();
    }
}

} // namespace
} // namespace sky::app
