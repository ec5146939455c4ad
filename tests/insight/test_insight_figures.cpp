// One symptom's figures: which factors get tested, the Holm correction held over all seven,
// the groups compared, and the same diary giving the same figures however it is sliced.

#include "screens/insight/insight_figures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sky::app::insight {
namespace {

// Days with humidity rising with the level and the other factors unrelated; the pressure
// change known on `change_days` of them.
SymptomSample sample(int days, int change_days)
{
    SymptomSample s;
    s.title = "Joint Pain";
    s.days = days;
    for (int d = 0; d < days; ++d) {
        const double level = 1 + d % 4;
        const double values[kFactorCount] = {-8.0 + (d * 7) % 15, 1000.0 + (d * 5) % 23, 40.0 + 10 * level + d % 3,
                                             10.0 + (d * 3) % 11, 1.0 + (d * 2) % 9,
                                             static_cast<double>((d * 3) % 5), 15.0 + (d * 11) % 37};
        for (int f = 0; f < kFactorCount; ++f) {
            if (f == static_cast<int>(Factor::pressure_change) && d >= change_days) continue;
            s.factors[static_cast<std::size_t>(f)].values.push_back(values[f]);
            s.factors[static_cast<std::size_t>(f)].levels.push_back(level);
        }
    }
    return s;
}

SymptomFigures finished(SymptomSample s, double threshold = 5)
{
    SymptomFigures f(std::move(s), threshold);
    for (int i = 0; i < 100000 && !f.step(); ++i) {
    }
    EXPECT_TRUE(f.done());
    return f;
}

TEST(InsightFigures, NineteenDaysGiveNoFiguresTwentyDo)
{
    const SymptomFigures few = finished(sample(19, 19));
    EXPECT_FALSE(few.enough_days());
    for (const FactorFigures& f : few.factors()) {
        EXPECT_FALSE(f.tested);
        EXPECT_EQ(f.verdict, Verdict::no_clear_link);
    }
    const SymptomFigures enough = finished(sample(20, 20));
    EXPECT_TRUE(enough.enough_days());
    for (const FactorFigures& f : enough.factors())
        EXPECT_TRUE(f.tested);
    EXPECT_EQ(enough.factor(Factor::humidity).verdict, Verdict::clear_link);
    EXPECT_GT(enough.factor(Factor::humidity).rho, 0.9);
}

TEST(InsightFigures, TooFewPressureChangesLeaveThatFactorOutButTheCorrectionCountsSeven)
{
    const SymptomFigures f = finished(sample(40, 12));
    const FactorFigures& change = f.factor(Factor::pressure_change);
    EXPECT_EQ(change.days, 12);
    EXPECT_FALSE(change.tested);
    EXPECT_FALSE(change.compared);
    EXPECT_EQ(change.p, 1.0);
    const FactorFigures& hum = f.factor(Factor::humidity);
    EXPECT_TRUE(hum.tested);
    // The smallest p of seven is multiplied by seven.
    EXPECT_DOUBLE_EQ(hum.p_holm, std::min(1.0, 7 * hum.p));
}

TEST(InsightFigures, GroupsAreComparedWithAnIntervalAroundTheirDifference)
{
    const SymptomFigures f = finished(sample(60, 60));
    const FactorFigures& hum = f.factor(Factor::humidity);
    ASSERT_TRUE(hum.compared);
    EXPECT_GE(hum.days_a, 20);
    EXPECT_GE(hum.days_b, 20);
    EXPECT_GT(hum.mean_a, hum.mean_b);
    ASSERT_TRUE(hum.interval.valid);
    EXPECT_LE(hum.interval.low, hum.mean_a - hum.mean_b);
    EXPECT_GE(hum.interval.high, hum.mean_a - hum.mean_b);
    // Falls of 5 hPa or more: the change values run -8 .. 6, so some days qualify.
    const FactorFigures& change = f.factor(Factor::pressure_change);
    EXPECT_TRUE(change.compared);
    EXPECT_EQ(change.days_a + change.days_b, 60);
    // A threshold no day reaches compares nothing.
    EXPECT_FALSE(finished(sample(60, 60), 50).factor(Factor::pressure_change).compared);
}

TEST(InsightFigures, TheSameDiaryGivesTheSameFigures)
{
    const SymptomFigures a = finished(sample(45, 30)), b = finished(sample(45, 30));
    EXPECT_EQ(a.seed(), b.seed());
    for (int i = 0; i < kFactorCount; ++i) {
        EXPECT_EQ(a.factors()[i].p, b.factors()[i].p);
        EXPECT_EQ(a.factors()[i].interval.low, b.factors()[i].interval.low);
        EXPECT_EQ(a.factors()[i].interval.high, b.factors()[i].interval.high);
    }
    EXPECT_NE(a.seed(), finished(sample(46, 30)).seed());
}

// A factor's own days at the minimum's edge: 19 known pressure changes are no test, 20 are.
TEST(InsightFigures, AFactorNeedsTwentyDaysOfItsOwn)
{
    const FactorFigures few = finished(sample(40, 19)).factor(Factor::pressure_change);
    EXPECT_FALSE(few.tested);
    EXPECT_EQ(few.days_a + few.days_b, 0) << "no groups either";
    const FactorFigures enough = finished(sample(40, 20)).factor(Factor::pressure_change);
    EXPECT_TRUE(enough.tested);
    EXPECT_EQ(enough.days_a + enough.days_b, 20) << "its days in the two groups";
}

// 30 days, the first `falls` of them after a fall of 6 hPa, the others after none.
SymptomSample with_falls(int falls)
{
    SymptomSample s = sample(30, 0);
    FactorSample& change = s.factors[static_cast<std::size_t>(Factor::pressure_change)];
    for (int d = 0; d < 30; ++d) {
        change.values.push_back(d < falls ? -6.0 : 0.0);
        change.levels.push_back(1 + d % 4);
    }
    return s;
}

// Each group needs five days: four on either side compares nothing.
TEST(InsightFigures, TwoGroupsAreComparedFromFiveDaysEach)
{
    const struct {
        int falls;
        bool compared;
    } cases[] = {{4, false}, {5, true}, {25, true}, {26, false}};
    for (const auto& c : cases) {
        const FactorFigures f = finished(with_falls(c.falls)).factor(Factor::pressure_change);
        EXPECT_EQ(f.days_a, c.falls) << c.falls;
        EXPECT_EQ(f.days_b, 30 - c.falls) << c.falls;
        EXPECT_EQ(f.compared, c.compared) << c.falls;
    }
}

// A diary holding -0 (a change of "-0" hPa) is the diary holding 0: the same seed, the
// same figures, whichever way the zero was written.
TEST(InsightFigures, MinusZeroSeedsAsZero)
{
    EXPECT_EQ(seed_of({-0.0, 1.5, 3}), seed_of({0.0, 1.5, 3}));
    EXPECT_EQ(seed_of({-0.0}, 7), seed_of({0.0}, 7));
    SymptomSample plus = with_falls(10), minus = with_falls(10);
    for (double& v : minus.factors[static_cast<std::size_t>(Factor::pressure_change)].values)
        if (v == 0) v = -0.0;
    const SymptomFigures a = finished(plus), b = finished(minus);
    EXPECT_EQ(a.seed(), b.seed());
    EXPECT_EQ(a.factor(Factor::pressure_change).p, b.factor(Factor::pressure_change).p);
    EXPECT_EQ(a.factor(Factor::pressure_change).interval.low, b.factor(Factor::pressure_change).interval.low);
}

} // namespace
} // namespace sky::app::insight
