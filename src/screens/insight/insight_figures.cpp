#include "screens/insight/insight_figures.h"

#include <cmath>
#include <utility>

namespace sky::app::insight {

namespace {

constexpr int kPermutationsPerStep = 25;
constexpr int kResamplesPerStep = 50;

// The seed of a symptom's figures: every value it is computed from, so the same diary
// always gives the same words and another diary other draws.
std::uint64_t seed_of_sample(const SymptomSample& s)
{
    std::vector<double> all;
    for (const FactorSample& f : s.factors) {
        all.push_back(static_cast<double>(f.values.size()));
        all.insert(all.end(), f.values.begin(), f.values.end());
        all.insert(all.end(), f.levels.begin(), f.levels.end());
    }
    return seed_of(all);
}

std::uint64_t derived(std::uint64_t seed, std::uint64_t salt) { return seed ^ (salt * 0x9E3779B97F4A7C15ULL); }

} // namespace

// Factors measured on the same days share one test, whose shuffles they all score.
struct SymptomFigures::Tests {
    struct Group {
        std::vector<int> factors;
        PermutationTest test;
    };
    std::vector<Group> groups;
};

SymptomFigures::SymptomFigures(SymptomSample sample, double fall_threshold)
    : sample_(std::move(sample)), threshold_(fall_threshold), tests_(std::make_unique<Tests>())
{
    seed_ = seed_of_sample(sample_);
    for (int f = 0; f < kFactorCount; ++f)
        figures_[static_cast<std::size_t>(f)].days =
            static_cast<int>(sample_.factors[static_cast<std::size_t>(f)].values.size());
    if (!enough_days()) {
        verdicts_ = true;
        return;
    }
    std::vector<std::vector<int>> sets; // factor indices by identical level series
    for (int f = 0; f < kFactorCount; ++f) {
        const FactorSample& fs = sample_.factors[static_cast<std::size_t>(f)];
        if (static_cast<int>(fs.values.size()) < kMinDays) continue;
        bool placed = false;
        for (auto& set : sets)
            if (sample_.factors[static_cast<std::size_t>(set.front())].levels == fs.levels) {
                set.push_back(f);
                placed = true;
                break;
            }
        if (!placed) sets.push_back({f});
    }
    for (std::size_t g = 0; g < sets.size(); ++g) {
        std::vector<std::vector<double>> values;
        for (int f : sets[g])
            values.push_back(sample_.factors[static_cast<std::size_t>(f)].values);
        const auto& levels = sample_.factors[static_cast<std::size_t>(sets[g].front())].levels;
        tests_->groups.push_back({sets[g], PermutationTest(values, levels, kPermutations, derived(seed_, 1 + g))});
    }
}

SymptomFigures::SymptomFigures(SymptomFigures&&) noexcept = default;
SymptomFigures& SymptomFigures::operator=(SymptomFigures&&) noexcept = default;
SymptomFigures::~SymptomFigures() = default;

bool SymptomFigures::verdicts_ready() const { return verdicts_; }

bool SymptomFigures::done() const { return verdicts_ && next_bootstrap_ >= bootstraps_.size(); }

bool SymptomFigures::step()
{
    if (!verdicts_) {
        auto& groups = tests_->groups;
        if (next_test_ < groups.size() && groups[next_test_].test.run(kPermutationsPerStep)) ++next_test_;
        if (next_test_ >= groups.size()) finish_verdicts();
        return done();
    }
    if (next_bootstrap_ < bootstraps_.size() && bootstraps_[next_bootstrap_].second.run(kResamplesPerStep)) {
        auto& [f, bootstrap] = bootstraps_[next_bootstrap_];
        figures_[static_cast<std::size_t>(f)].interval = bootstrap.interval();
        ++next_bootstrap_;
    }
    return done();
}

void SymptomFigures::finish_verdicts()
{
    std::vector<double> raw(kFactorCount, 1.0);
    for (const auto& group : tests_->groups)
        for (std::size_t i = 0; i < group.factors.size(); ++i) {
            const int f = group.factors[i];
            FactorFigures& fig = figures_[static_cast<std::size_t>(f)];
            fig.rho = group.test.rho(static_cast<int>(i));
            fig.tested = !std::isnan(fig.rho);
            fig.p = group.test.p_value(static_cast<int>(i));
            raw[static_cast<std::size_t>(f)] = fig.p;
        }
    // Over all seven, an untested factor counting as p = 1: a symptom with fewer factors
    // known is held to the same standard, never a laxer one.
    const std::vector<double> adjusted = holm(raw);
    for (int f = 0; f < kFactorCount; ++f) {
        FactorFigures& fig = figures_[static_cast<std::size_t>(f)];
        fig.p_holm = adjusted[static_cast<std::size_t>(f)];
        fig.verdict = fig.tested ? verdict_of(fig.p_holm, fig.p) : Verdict::no_clear_link;

        if (fig.days < kMinDays) continue;
        const FactorSample& fs = sample_.factors[static_cast<std::size_t>(f)];
        const GroupMeans g = static_cast<Factor>(f) == Factor::pressure_change
                                 ? fall_means(fs.values, fs.levels, threshold_)
                                 : third_means(fs.values, fs.levels);
        fig.days_a = static_cast<int>(g.a.size());
        fig.days_b = static_cast<int>(g.b.size());
        fig.mean_a = g.mean_a;
        fig.mean_b = g.mean_b;
        fig.compared = g.valid && fig.days_a >= kMinGroupDays && fig.days_b >= kMinGroupDays;
        if (fig.compared)
            bootstraps_.emplace_back(f, BootstrapDifference(g.a, g.b, kResamples, derived(seed_, 100 + f)));
    }
    tests_->groups.clear();
    verdicts_ = true;
}

} // namespace sky::app::insight
