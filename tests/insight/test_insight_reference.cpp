// The insight statistics against reference figures computed by SciPy and statsmodels
// (tests/fixtures/insight_reference.json, written by tools/insight-reference/make_reference.py,
// whose docstring says how each figure was computed). The deterministic figures (ranks,
// rho, the thirds' means and sizes, Holm) must match to rounding; the app's seeded
// permutation and bootstrap figures, drawn 2,000 times, must lie within the Monte-Carlo
// error of the reference's 100,000 draws.

#include "screens/insight/insight_stats.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace sky::app::insight {
namespace {

QJsonObject reference()
{
    QFile f(QStringLiteral(SKYEASE_FIXTURES_DIR "/insight_reference.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "missing fixture insight_reference.json";
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

std::vector<double> numbers(const QJsonValue& v)
{
    std::vector<double> out;
    for (const QJsonValue& x : v.toArray())
        out.push_back(x.toDouble());
    return out;
}

// The two groups of a thirds or fall comparison as the app forms them, checked against
// the reference's sizes and means, and the app's interval against the reference's.
void expect_groups(const std::string& what, const GroupMeans& g, const QJsonValue& ref, std::uint64_t seed)
{
    if (ref.isNull()) {
        EXPECT_FALSE(g.valid) << what;
        return;
    }
    const QJsonObject r = ref.toObject();
    ASSERT_TRUE(g.valid) << what;
    EXPECT_EQ(static_cast<int>(g.a.size()), r["n_a"].toInt()) << what;
    EXPECT_EQ(static_cast<int>(g.b.size()), r["n_b"].toInt()) << what;
    EXPECT_NEAR(g.mean_a, r["mean_a"].toDouble(), 1e-12) << what;
    EXPECT_NEAR(g.mean_b, r["mean_b"].toDouble(), 1e-12) << what;

    const std::vector<double> ci = numbers(r["ci"]);
    ASSERT_EQ(ci.size(), 2u);
    const Interval mine = bootstrap_difference(g.a, g.b, kResamples, seed);
    ASSERT_TRUE(mine.valid) << what;
    // A percentile's Monte-Carlo error from 2,000 draws is a few hundredths of a level
    // here; a tenth of the interval's width is about four of those. The differences of
    // means of a few whole levels lie on a lattice, and a percentile near an atom may land
    // on its neighbour: one step of it, 1 / (the larger group's days), is allowed besides.
    const double step = 1.0 / std::max(g.a.size(), g.b.size());
    const double tolerance = std::max(0.1 * (ci[1] - ci[0]), 0.02) + step;
    EXPECT_NEAR(mine.low, ci[0], tolerance) << what;
    EXPECT_NEAR(mine.high, ci[1], tolerance) << what;
    std::printf("[ reference ] %-32s interval %+.3f .. %+.3f, SciPy %+.3f .. %+.3f\n", what.c_str(), mine.low,
                mine.high, ci[0], ci[1]);
}

TEST(InsightReference, RanksCorrelationPermutationsThirdsAndIntervalsMatchSciPy)
{
    const QJsonObject ref = reference();
    const QJsonArray cases = ref["cases"].toArray();
    ASSERT_GE(cases.size(), 6);
    for (const QJsonValue& cv : cases) {
        const QJsonObject c = cv.toObject();
        const std::string name = c["name"].toString().toStdString();
        const std::vector<double> x = numbers(c["x"]), y = numbers(c["y"]);
        ASSERT_EQ(x.size(), y.size()) << name;

        EXPECT_EQ(midranks(x), numbers(c["midranks_x"])) << name;

        const double rho = spearman_rho(x, y);
        const double p = permutation_p(x, y, kPermutations, seed_of(x, 7));
        if (c["rho"].isNull()) {
            EXPECT_TRUE(std::isnan(rho)) << name;
            EXPECT_EQ(p, 1.0) << name;
        } else {
            EXPECT_NEAR(rho, c["rho"].toDouble(), 1e-12) << name;
            const double p_ref = c["p"].toDouble();
            const double tolerance = 4 * std::sqrt(p_ref * (1 - p_ref) / kPermutations) + 0.002;
            EXPECT_NEAR(p, p_ref, tolerance) << name;
            std::printf("[ reference ] %-32s rho %+.4f, p %.4f, SciPy p %.4f (tolerance %.4f)\n", name.c_str(), rho, p,
                        p_ref, tolerance);
        }

        expect_groups(name + " thirds", third_means(x, y), c["thirds"], seed_of(x, 11));
        if (c.contains("fall")) {
            const double threshold = c["fall"].toObject()["threshold"].toDouble();
            expect_groups(name + " fall", fall_means(x, y, threshold), c["fall"], seed_of(x, 13));
        }
    }
}

// The app's own seeded figures for the reference diaries, as this generator draws them:
// every draw is the same on every machine, so they are exact (to a few units in the last
// place). A change to the p-value's counting, the interval's bounds or percentile, or the
// rule for ties changes them, though the SciPy comparison above may not notice.
TEST(InsightReference, TheSeededFiguresAreExactlyAsRecorded)
{
    const struct Golden {
        const char* name;
        double p;
        double thirds_low, thirds_high; // NaN: no groups
        double fall_low, fall_high;     // NaN: no fall comparison
    } golden[] = {
        {"humidity_linked_40", 0.00049975012493753122, 0.32500000000000018, 1.5833333333333335, NAN, NAN},
        {"temperature_unlinked_30", 0.83458270864567718, -0.99999999999999978, 0.90000000000000013, NAN, NAN},
        {"pressure_strong_negative_25", 0.00049975012493753122, -2.5555555555555554, -1.4444444444444442, NAN, NAN},
        {"wind_heavy_ties_20", 0.98400799600199895, NAN, NAN, NAN, NAN},
        {"pressure_change_falls_36", 0.011494252873563218, -1.5714285714285716, -0.023809523809523725,
         0.10714285714285721, 1.5540178571428547},
        {"constant_level_20", 1, 0, 0, NAN, NAN},
    };
    const QJsonArray cases = reference()["cases"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(cases.size()), std::size(golden));
    for (std::size_t i = 0; i < std::size(golden); ++i) {
        const QJsonObject c = cases[static_cast<int>(i)].toObject();
        const Golden& g = golden[i];
        ASSERT_EQ(c["name"].toString().toStdString(), g.name);
        const std::vector<double> x = numbers(c["x"]), y = numbers(c["y"]);
        const double p = permutation_p(x, y, kPermutations, seed_of(x, 7));
        const auto interval = [](const GroupMeans& m, std::uint64_t seed) {
            return m.valid ? bootstrap_difference(m.a, m.b, kResamples, seed) : Interval{};
        };
        const Interval thirds = interval(third_means(x, y), seed_of(x, 11));
        const double threshold = c.contains("fall") ? c["fall"].toObject()["threshold"].toDouble() : 0;
        const Interval fall = c.contains("fall") ? interval(fall_means(x, y, threshold), seed_of(x, 13)) : Interval{};
        EXPECT_DOUBLE_EQ(p, g.p) << g.name;
        const auto expect_interval = [&](const char* what, const Interval& got, double low, double high) {
            if (std::isnan(low)) {
                EXPECT_FALSE(got.valid) << g.name << " " << what;
                return;
            }
            ASSERT_TRUE(got.valid) << g.name << " " << what;
            EXPECT_DOUBLE_EQ(got.low, low) << g.name << " " << what;
            EXPECT_DOUBLE_EQ(got.high, high) << g.name << " " << what;
        };
        expect_interval("thirds", thirds, g.thirds_low, g.thirds_high);
        expect_interval("fall", fall, g.fall_low, g.fall_high);
    }
}

TEST(InsightReference, HolmMatchesStatsmodels)
{
    const QJsonArray cases = reference()["holm"].toArray();
    ASSERT_GE(cases.size(), 5);
    for (const QJsonValue& cv : cases) {
        const std::vector<double> p = numbers(cv.toObject()["p"]);
        const std::vector<double> want = numbers(cv.toObject()["adjusted"]);
        const std::vector<double> got = holm(p);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-12) << "case p[" << i << "]";
    }
}

TEST(InsightStats, TheSameNumbersGiveTheSameDrawsAndOthersOthers)
{
    const std::vector<double> x{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
    const std::vector<double> y{2, 1, 3, 1, 2, 4, 1, 3, 3, 2, 2, 4, 3, 3, 4, 1, 2, 1, 4, 2};
    EXPECT_EQ(seed_of(x), seed_of(x));
    EXPECT_NE(seed_of(x), seed_of(y));
    EXPECT_NE(seed_of(x, 1), seed_of(x, 2));
    EXPECT_EQ(permutation_p(x, y, kPermutations, 42), permutation_p(x, y, kPermutations, 42));
    const Interval a = bootstrap_difference(x, y, kResamples, 5), b = bootstrap_difference(x, y, kResamples, 5);
    EXPECT_EQ(a.low, b.low);
    EXPECT_EQ(a.high, b.high);
    // Run in slices or whole, the test draws the same permutations.
    PermutationTest sliced({x}, y, kPermutations, 42);
    for (int i = 0; i < 1000 && !sliced.run(7); ++i) {
    }
    EXPECT_TRUE(sliced.done());
    EXPECT_EQ(sliced.p_value(0), permutation_p(x, y, kPermutations, 42));
}

TEST(InsightStats, BoundedDrawsAreUniform)
{
    // 60,000 draws below 6: each face within 5 standard errors of 10,000.
    Random r(3);
    std::array<int, 6> seen{};
    for (int i = 0; i < 60000; ++i)
        ++seen[r.below(6)];
    for (int face = 0; face < 6; ++face)
        EXPECT_NEAR(seen[face], 10000, 5 * std::sqrt(60000 * (1.0 / 6) * (5.0 / 6)));
}

TEST(InsightStats, AResampledGroupHasTheMeanAndSpreadOfDrawingEveryDay)
{
    // Resampling n days with replacement: the resampled mean averages the group's mean,
    // with a standard deviation of the group's (over n) / sqrt(n). Levels, a long diary's
    // two levels (counted, not drawn day by day) and many distinct values (drawn day by day).
    struct Case {
        const char* what;
        std::vector<double> group;
    };
    std::vector<double> levels, long_diary, many;
    for (int i = 0; i < 60; ++i)
        levels.push_back(1 + (i * 7) % 4);
    for (int i = 0; i < 1500; ++i)
        long_diary.push_back(i % 2 == 0 ? 1 : 2);
    for (int i = 0; i < 40; ++i)
        many.push_back(0.5 * i);
    const Case cases[] = {{"levels", levels}, {"long diary", long_diary}, {"many values", many}};
    for (const Case& c : cases) {
        const auto n = static_cast<double>(c.group.size());
        const double mean = std::accumulate(c.group.begin(), c.group.end(), 0.0) / n;
        double var = 0;
        for (double v : c.group)
            var += (v - mean) * (v - mean) / n;
        const double se = std::sqrt(var / n);
        GroupResampler resampler(c.group);
        Random rng(11);
        constexpr int kDraws = 4000;
        double sum = 0, sum2 = 0;
        for (int k = 0; k < kDraws; ++k) {
            const double m = resampler.draw_sum(rng) / n;
            sum += m;
            sum2 += m * m;
        }
        const double got_mean = sum / kDraws, got_sd = std::sqrt(sum2 / kDraws - got_mean * got_mean);
        EXPECT_NEAR(got_mean, mean, 5 * se / std::sqrt(kDraws)) << c.what;
        EXPECT_NEAR(got_sd, se, 0.1 * se) << c.what;
    }
}

TEST(InsightStats, ThirdsKeepEqualValuesTogetherAndNeedSpread)
{
    // Nine days: ceil(9/3) = 3; the third and fourth smallest are equal, so four days form
    // the lower third.
    const std::vector<double> x{1, 2, 3, 3, 5, 6, 7, 8, 9};
    const std::vector<double> y{1, 1, 2, 2, 2, 3, 3, 4, 4};
    const GroupMeans g = third_means(x, y);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.b, (std::vector<double>{1, 1, 2, 2}));
    EXPECT_EQ(g.a, (std::vector<double>{3, 4, 4}));
    // A factor that is the same on two thirds of the days has no upper third: the six
    // days of 5 would form it.
    EXPECT_FALSE(third_means({5, 5, 5, 5, 5, 5, 1, 2, 3}, y).valid);
    // Nor has one that takes a single value.
    EXPECT_FALSE(third_means({4, 4, 4, 4, 4, 4, 4, 4, 4}, y).valid);
    EXPECT_FALSE(third_means({}, {}).valid);
}

TEST(InsightStats, AFallOfExactlyTheThresholdCounts)
{
    const GroupMeans g = fall_means({-5, -4.99, 3, -8}, {4, 1, 2, 3}, 5);
    EXPECT_EQ(g.a, (std::vector<double>{4, 3}));
    EXPECT_EQ(g.b, (std::vector<double>{1, 2}));
    EXPECT_FALSE(fall_means({1, 2}, {1, 2}, 5).valid); // no fall at all
}

TEST(InsightVerdict, WordsForEachCase)
{
    struct Case {
        double p_holm, p_raw;
        const char* words;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {0.002, 0.0005, "clear link"},
        {0.0499, 0.01, "clear link"},
        {0.05, 0.01, "possible link, may be chance"}, // corrected p exactly at 0.05 is not below it
        {0.2, 0.0499, "possible link, may be chance"},
        {0.2, 0.05, "no clear link yet"},
        {1, 1, "no clear link yet"},
        {nan, nan, "no clear link yet"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(verdict_words(verdict_of(c.p_holm, c.p_raw)), c.words) << c.p_holm << " " << c.p_raw;
}

} // namespace
} // namespace sky::app::insight
