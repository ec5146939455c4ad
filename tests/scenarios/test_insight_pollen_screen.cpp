// The insight screen with pollen and air quality kept in the diary: Hayfever following the
// grass pollen shows as a clear link on its card, in words of the pollen; days without
// the index stay out of that factor.

#include "test_insight_support.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace sky::app {
namespace {

using namespace insight_test;

// 40 days: Hayfever 1..4 with the day's grass count at that level of the table, the
// other weather its own; the air index on all but every fourth day.
std::string pollen_diary()
{
    std::string f = "[General]\nHaveUsed=\"true\"\n[Symptoms]\nSymptom Title 0=\"Undefined\"\n"
                    "Symptom Title 1=\"Undefined\"\nSymptom Title 2=\"Undefined\"\nSymptom Title 3=\"Hayfever\"\n"
                    "Symptom Title 4=\"Unspecified\"\n";
    const char* grass[] = {"12", "41.50", "72", "310"}; // low, moderate, high, very high
    for (int d = 0; d < 40; ++d) {
        const int hay = 1 + (d * 7 + d / 4) % 4;
        f += "[" + storage::day_section(kToday.plus_days(-d)) + "]\n";
        f += "Symptom Pain 0=0\nSymptom Pain 1=0\nSymptom Pain 2=0\nSymptom Pain 3=" + std::to_string(hay) +
             "\nSymptom Pain 4=0\n";
        f += "Weather Temperature=\"" + std::to_string(8 + (d * 5) % 13) + ".50\"\n";
        f += "Weather Pressure=\"" + std::to_string(995 + (d * 11) % 31) + "\"\n";
        f += "Weather Humidity=\"" + std::to_string(40 + (d * 13) % 50) + "\"\n";
        f += "Weather Wind Speed=\"" + std::to_string(1 + (d * 3) % 7) + ".10\"\n";
        f += "Weather Clouds=\"" + std::to_string((d * 17) % 100) + "\"\nWeather Condition=\"803\"\n";
        f += "Weather Place=\"Brighton, England, United Kingdom\"\nWeather Time=\"" +
             std::to_string(1781524800 - 86400LL * d) + "\"\n";
        f += std::string("Weather Pollen Grass=\"") + grass[hay - 1] + "\"\nWeather Pollen Birch=\"3\"\n";
        if (d % 4 != 3) f += "Weather Air Quality=\"" + std::to_string(15 + (d * 9) % 40) + "\"\n";
    }
    return f;
}

bool has_text(const InsightCards& cards, const std::string& part)
{
    return std::any_of(cards.items().begin(), cards.items().end(), [&](const InsightCards::Item& it) {
        return it.kind == InsightCards::Item::Kind::text && it.text.find(part) != std::string::npos;
    });
}

TEST(InsightPollenScreen, HayfeverFollowingTheGrassPollenIsAClearLinkOnItsCard)
{
    for (const bool night : {false, true}) {
        Harness h({.time = night ? DateTime{2026, 6, 15, 22, 0, 0} : kToday, .savefile = pollen_diary()});
        ASSERT_NO_FATAL_FAILURE(enter_insight(h));
        ASSERT_NO_FATAL_FAILURE(finish_work(h));
        auto* cards = h.rt().first<InsightCards>();
        ASSERT_NE(cards, nullptr);
        const auto& symptoms = cards->work().symptoms();
        ASSERT_EQ(symptoms.size(), 1u);
        const auto& hay = symptoms[0];
        EXPECT_EQ(hay.factor(insight::Factor::pollen).verdict, insight::Verdict::clear_link);
        EXPECT_EQ(hay.factor(insight::Factor::pollen).days, 40);
        EXPECT_EQ(hay.factor(insight::Factor::air_quality).days, 30) << "days without the index stay out";
        for (int f = 0; f < insight::kFactorCount; ++f) {
            if (static_cast<insight::Factor>(f) == insight::Factor::pollen) continue;
            EXPECT_NE(hay.factor(static_cast<insight::Factor>(f)).verdict, insight::Verdict::clear_link) << f;
        }
        EXPECT_TRUE(has_text(*cards, "On the highest-pollen third of your days your Hayfever averaged"));
        EXPECT_TRUE(has_text(*cards, "corrected for seven"));
        // Down to the pollen's row, for a look.
        for (int i = 0; i < 5; ++i) {
            h.press(540, 1500);
            h.step();
            for (int s = 1; s <= 10; ++s) {
                h.move(540, 1500 - 100 * s);
                h.step();
            }
            h.release(540, 500);
            h.step();
        }
        h.step(30);
        EXPECT_FALSE(QImage(QString::fromStdString(h.render_png(night ? "insight_pollen_night" : "insight_pollen_day")))
                         .isNull());
    }
}

} // namespace
} // namespace sky::app
