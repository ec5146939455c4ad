#pragma once
// One symptom's insight: its counted days, and for each of the seven factors (five of the
// weather, the pollen and the air quality) the rank correlation with the level, its
// permutation p-value, the Holm-corrected p over the seven, the verdict, and the mean levels of the two groups of days with a bootstrap
// interval of their difference. Worked out in small slices (step), so that the screen can
// spread the work over frames.

#include "screens/insight/insight_stats.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace sky::app::insight {

// In the order the card lists them.
// pollen: the day's highest level of any type, 0..4; air_quality: the European index.
enum class Factor { pressure_change, pressure, humidity, temperature, wind, pollen, air_quality };
inline constexpr int kFactorCount = 7;
inline constexpr int kMinDays = 20;     // a symptom's counted days before it gets any figures
inline constexpr int kMinGroupDays = 5; // days on each side before two groups are compared

// One factor's values and the symptom's levels on the days where the factor is known.
struct FactorSample {
    std::vector<double> values, levels;
};

struct SymptomSample {
    int slot = 0;
    std::string title;
    int days = 0; // counted days: a level 1..4 and the recorded weather
    std::array<FactorSample, kFactorCount> factors;
};

struct FactorFigures {
    int days = 0;        // days behind the test
    bool tested = false; // enough days and a defined rho
    double rho = std::numeric_limits<double>::quiet_NaN();
    double p = 1, p_holm = 1;
    Verdict verdict = Verdict::no_clear_link;
    // The two groups: the upper third (or the days after a fall) against the lower third
    // (or the other days). compared: both hold at least kMinGroupDays.
    int days_a = 0, days_b = 0;
    double mean_a = 0, mean_b = 0;
    bool compared = false;
    Interval interval; // of mean_a - mean_b
};

class SymptomFigures {
  public:
    // fall_threshold: hPa of fall in 24 h that splits the pressure-change days.
    SymptomFigures(SymptomSample sample, double fall_threshold);
    SymptomFigures(SymptomFigures&&) noexcept;
    SymptomFigures& operator=(SymptomFigures&&) noexcept;
    ~SymptomFigures();

    // One slice of work, a few tens of permutations or resamples; true when all is done.
    bool step();
    bool done() const;
    // The verdicts are known once the permutation tests are done (the intervals follow).
    bool verdicts_ready() const;

    const SymptomSample& sample() const { return sample_; }
    bool enough_days() const { return sample_.days >= kMinDays; }
    const std::array<FactorFigures, kFactorCount>& factors() const { return figures_; }
    const FactorFigures& factor(Factor f) const { return figures_[static_cast<std::size_t>(f)]; }
    double fall_threshold() const { return threshold_; }
    std::uint64_t seed() const { return seed_; }

  private:
    struct Tests; // the permutation tests, one per set of days
    void finish_verdicts();

    SymptomSample sample_;
    double threshold_;
    std::uint64_t seed_ = 0;
    std::array<FactorFigures, kFactorCount> figures_{};
    std::unique_ptr<Tests> tests_;
    std::vector<std::pair<int, BootstrapDifference>> bootstraps_; // factor, its bootstrap
    std::size_t next_test_ = 0, next_bootstrap_ = 0;
    bool verdicts_ = false;
};

} // namespace sky::app::insight
