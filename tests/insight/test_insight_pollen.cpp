// The pollen and air-quality factors from the diary: a seeded diary whose Hayfever follows
// the grass pollen finds that link and no other, and days without data stay out of a factor.

#include "screens/insight/insight_days.h"
#include "screens/insight/insight_figures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace sky::app::insight {
namespace {

constexpr int kHayfever = 3;

storage::DiaryEntry day_of(int d)
{
    storage::DiaryEntry e;
    e.date = DateTime{2026, 4, 1, 12, 0, 0}.plus_days(d);
    storage::DayWeather& w = e.weather;
    w.time = 1775000000.0 + d * 86400.0;
    w.condition = 800;
    w.place = "Brighton, England, United Kingdom";
    return e;
}

// 70 spring days; the grass count known on all but every seventh, the air index on all
// but every fifth. Hayfever rises with the grass, the other weather is its own.
storage::Diary grass_diary(std::uint64_t seed)
{
    Random rng(seed);
    storage::Diary diary;
    diary.titles = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Unspecified"};
    for (int d = 0; d < 70; ++d) {
        storage::DiaryEntry e = day_of(d);
        storage::DayWeather& w = e.weather;
        const double u = rng.normal();
        const double grass = std::clamp(std::round(std::exp(3.2 + 1.1 * u)), 0.0, 2000.0); // grains/m³
        const double v = 0.6 * u + 0.8 * rng.normal();
        e.level[kHayfever] = 1 + (v > -0.5244) + (v > 0.2533) + (v > 1.0364);
        e.level[0] = 1 + static_cast<int>(rng.below(4));
        w.temperature = std::round((12 + 5 * rng.normal()) * 10) / 10;
        w.pressure = std::round((1013 + 8 * rng.normal()) * 10) / 10;
        w.humidity = std::clamp(std::round(65 + 14 * rng.normal()), 15.0, 100.0);
        w.wind_speed = std::round(std::abs(4 + 2 * rng.normal()) * 10) / 10;
        w.clouds = 50;
        w.pressure_change_24h = std::round(4.5 * rng.normal() * 10) / 10;
        const double aqi = std::round(std::clamp(30 + 15 * rng.normal(), 1.0, 150.0));
        if (d % 7 != 6) {
            w.pollen[static_cast<std::size_t>(weather::PollenType::grass)] = grass;
            w.pollen[static_cast<std::size_t>(weather::PollenType::birch)] = 5;
        }
        if (d % 5 != 4) w.aqi = aqi;
        diary.days.push_back(e);
    }
    return diary;
}

SymptomFigures finished(SymptomSample s)
{
    SymptomFigures f(std::move(s), 5);
    for (int i = 0; i < 100000 && !f.step(); ++i) {
    }
    EXPECT_TRUE(f.done());
    return f;
}

TEST(InsightPollen, HayfeverFollowingGrassPollenFindsThatLinkAndNoOther)
{
    const SymptomSample sample = symptom_sample(grass_diary(20270103), kHayfever);
    EXPECT_EQ(sample.days, 70);
    EXPECT_EQ(sample.factors[static_cast<std::size_t>(Factor::pollen)].values.size(), 60u);
    EXPECT_EQ(sample.factors[static_cast<std::size_t>(Factor::air_quality)].values.size(), 56u);
    // The factor is the day's level, 0..4, by the table: never a raw count.
    for (double v : sample.factors[static_cast<std::size_t>(Factor::pollen)].values)
        EXPECT_TRUE(v >= 0 && v <= 4 && std::trunc(v) == v) << v;

    const SymptomFigures f = finished(sample);
    for (int i = 0; i < kFactorCount; ++i) {
        const auto factor = static_cast<Factor>(i);
        const FactorFigures& fig = f.factor(factor);
        EXPECT_TRUE(fig.tested) << i;
        if (factor == Factor::pollen) {
            EXPECT_EQ(fig.verdict, Verdict::clear_link) << "p_holm " << fig.p_holm;
            EXPECT_GT(fig.rho, 0.3);
            EXPECT_TRUE(fig.compared);
            EXPECT_GT(fig.mean_a, fig.mean_b);
        } else {
            EXPECT_NE(fig.verdict, Verdict::clear_link) << i << " p_holm " << fig.p_holm;
        }
    }
}

TEST(InsightPollen, ADiaryWithoutPollenOrAirDataLeavesThoseFactorsOut)
{
    storage::Diary diary = grass_diary(7);
    for (storage::DiaryEntry& e : diary.days) {
        e.weather.pollen = {};
        e.weather.aqi.reset();
    }
    const SymptomSample sample = symptom_sample(diary, kHayfever);
    EXPECT_EQ(sample.days, 70);
    EXPECT_TRUE(sample.factors[static_cast<std::size_t>(Factor::pollen)].values.empty());
    EXPECT_TRUE(sample.factors[static_cast<std::size_t>(Factor::air_quality)].values.empty());
    const SymptomFigures f = finished(sample);
    EXPECT_FALSE(f.factor(Factor::pollen).tested);
    EXPECT_EQ(f.factor(Factor::pollen).p_holm, 1.0);
    EXPECT_TRUE(f.factor(Factor::humidity).tested);
}

} // namespace
} // namespace sky::app::insight
