// Honest numbers: seeded diaries of 60 days, 1,000 with a known link between humidity and
// the level (Spearman's rho about 0.5) and 1,000 with none, run through the app's own
// figures. The linked diaries must get "clear link" for humidity in at least 80 %; the
// others "clear link" for any of the seven factors in at most 6.5 % (the correction holds
// the true rate at 5 %, and 1,000 diaries leave it about 0.7 points of chance either way).
// The measured rates are printed as [ figures ].

#include "screens/insight/insight_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace sky::app::insight {
namespace {

constexpr int kDiaries = 1000;
constexpr int kDays = 60;
// A latent correlation of 0.55 between humidity and the level, cut into levels 1..4,
// gives a Spearman rho of about 0.50 over 60 days (printed below).
constexpr double kLatentLink = 0.55;
// Levels 1..4 on 30, 30, 25 and 15 % of days: cuts at the standard normal's quantiles.
constexpr double kCuts[3] = {-0.5244, 0.2533, 1.0364};

double tenth(double v) { return std::round(v * 10) / 10; }

// Levels 0..4 on 35, 25, 20, 12 and 8 % of days: a season's mix, many ties.
double pollen_level(Random& rng)
{
    const double v = rng.normal();
    return (v > -0.3853) + (v > 0.2533) + (v > 0.9945) + (v > 1.4051);
}

SymptomSample simulated_diary(Random& rng, double link)
{
    SymptomSample s;
    s.title = "Joint Pain";
    s.days = kDays;
    for (int d = 0; d < kDays; ++d) {
        const double u = rng.normal();
        const double v = link * u + std::sqrt(1 - link * link) * rng.normal();
        const double level = 1 + (v > kCuts[0]) + (v > kCuts[1]) + (v > kCuts[2]);
        const double values[kFactorCount] = {
            tenth(4.5 * rng.normal()),                        // pressure change, hPa
            tenth(1013 + 8 * rng.normal()),                   // pressure, hPa
            std::clamp(std::round(65 + 14 * u), 15.0, 100.0), // humidity, whole per cent
            tenth(12 + 6 * rng.normal()),                     // temperature, °C
            tenth(std::abs(4 + 2 * rng.normal())),            // wind, m/s
            pollen_level(rng),                                // pollen, the day's highest level 0..4
            std::round(std::clamp(30 + 15 * rng.normal(), 1.0, 150.0)), // European AQI, whole
        };
        for (int f = 0; f < kFactorCount; ++f) {
            s.factors[static_cast<std::size_t>(f)].values.push_back(values[f]);
            s.factors[static_cast<std::size_t>(f)].levels.push_back(level);
        }
    }
    return s;
}

std::vector<Verdict> verdicts(SymptomSample s)
{
    SymptomFigures figures(std::move(s), 5);
    // A bounded loop: 2,000 permutations in slices of 25 take 80 steps.
    for (int i = 0; i < 10000 && !figures.verdicts_ready(); ++i)
        figures.step();
    EXPECT_TRUE(figures.verdicts_ready());
    std::vector<Verdict> out;
    for (const FactorFigures& f : figures.factors())
        out.push_back(f.verdict);
    return out;
}

TEST(InsightSimulation, ClearLinksInLinkedDiariesAndRarelyInOthers)
{
    Random linked_rng(20240601), unlinked_rng(20240602);
    int linked_found = 0, unlinked_found = 0;
    double rho_sum = 0;
    for (int i = 0; i < kDiaries; ++i) {
        SymptomSample linked = simulated_diary(linked_rng, kLatentLink);
        const auto& hum = linked.factors[static_cast<std::size_t>(Factor::humidity)];
        rho_sum += spearman_rho(hum.values, hum.levels);
        if (verdicts(std::move(linked))[static_cast<std::size_t>(Factor::humidity)] == Verdict::clear_link)
            ++linked_found;
        const std::vector<Verdict> none = verdicts(simulated_diary(unlinked_rng, 0));
        if (std::count(none.begin(), none.end(), Verdict::clear_link) > 0) ++unlinked_found;
    }
    const double linked_rate = 100.0 * linked_found / kDiaries, unlinked_rate = 100.0 * unlinked_found / kDiaries;
    std::printf("[ figures ] linked diaries (mean Spearman rho %.3f): clear link for humidity in %.1f %% (%d of %d)\n",
                rho_sum / kDiaries, linked_rate, linked_found, kDiaries);
    std::printf("[ figures ] unlinked diaries: clear link for any factor in %.1f %% (%d of %d)\n", unlinked_rate,
                unlinked_found, kDiaries);
    EXPECT_NEAR(rho_sum / kDiaries, 0.5, 0.03);
    EXPECT_GE(linked_rate, 80.0);
    EXPECT_LE(unlinked_rate, 6.5);
}

} // namespace
} // namespace sky::app::insight
