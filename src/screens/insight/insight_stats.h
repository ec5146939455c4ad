#pragma once
// The statistics behind the insight screen, as pure functions of their numbers: rank
// correlation, its permutation test, the means of a factor's upper and lower third, a
// bootstrap interval of their difference, the Holm correction and the verdict.
//
// Random draws come from a generator of our own (xoshiro256**, seeded through splitmix64)
// and bounded by Lemire's method, so one diary gives the same figures on every machine and
// every build: the words a user reads do not change from one opening of the screen to the
// next.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sky::app::insight {

class Random {
  public:
    explicit Random(std::uint64_t seed);
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in 0 .. bound - 1, 0 < bound <= 65536, without bias: Lemire's multiply with
    // rejection on 16 random bits, four of them from each 64-bit draw. The shuffles and
    // resamples draw millions of these; a whole 64-bit draw each would double their cost.
    std::uint32_t below(std::uint32_t bound)
    {
        std::uint32_t m = bits16() * bound;
        if ((m & 0xFFFF) < bound) {
            const std::uint32_t threshold = (0x10000 - bound) % bound;
            while ((m & 0xFFFF) < threshold)
                m = bits16() * bound;
        }
        return m >> 16;
    }
    // Uniform in [0, 1), 53 bits.
    double unit();
    // Standard normal (Box-Muller), for simulated diaries.
    double normal();

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint32_t bits16()
    {
        if (left_ == 0) {
            word_ = next();
            left_ = 4;
        }
        --left_;
        const auto b = static_cast<std::uint32_t>(word_ & 0xFFFF);
        word_ >>= 16;
        return b;
    }
    std::array<std::uint64_t, 4> s_{};
    std::uint64_t word_ = 0;
    int left_ = 0;
};

inline constexpr std::uint32_t kMaxDraw = 0x10000; // the largest bound Random::below takes

// A seed from numbers: FNV-1a over their bits, then mixed. The same numbers give the same seed.
std::uint64_t seed_of(const std::vector<double>& values, std::uint64_t salt = 0);

// Ranks 1..n, ties given the mean of the ranks they span (3 values equal at ranks 4..6 all get 5).
std::vector<double> midranks(const std::vector<double>& v);

// Spearman's rank correlation: Pearson's correlation of the midranks. NaN when the sizes
// differ, fewer than 3 values are given, or either side holds one value throughout.
double spearman_rho(const std::vector<double>& x, const std::vector<double>& y);

// The permutation test of Spearman's rho for several factors against one level series,
// run in slices. Every permutation shuffles the levels once and is scored against every
// factor, so the factors' tests share the cost of the shuffles; each stays an exact
// Monte-Carlo permutation test of its own. Two-sided: p = (1 + #{|rho*| >= |rho|}) / (1 + B).
class PermutationTest {
  public:
    // factors[f] and levels hold one value per day, in the same day order.
    PermutationTest(const std::vector<std::vector<double>>& factors, const std::vector<double>& levels,
                    int permutations, std::uint64_t seed);
    // Runs up to `count` more permutations; true when all are done.
    bool run(int count);
    bool done() const { return done_count_ >= permutations_; }
    int permutations_done() const { return done_count_; }
    // Observed rho of factor f (NaN when undefined) and its p-value (1 when rho is undefined).
    double rho(int f) const { return rho_[static_cast<std::size_t>(f)]; }
    double p_value(int f) const;

  private:
    // Ranks doubled are whole numbers (a midrank is a multiple of 1/2), so the statistic,
    // sum (2 rank_x - (n + 1)) * 2 rank_y, is exact in integers: no rounding decides a tie
    // between a shuffle and the observed order.
    //
    // The levels take a few values, so a permutation only decides which days get which
    // level. The centred ranks sum to 0, so the commonest level can count as 0, and a
    // permutation needs only the days of the other levels: a random choice of them (the
    // first draws of a shuffle) and, per factor, a sum over them. That is the same test,
    // at about half the draws and no multiplications.
    std::vector<std::int32_t> centred_;    // factor f's doubled centred rank of day i at i * factors + f
    std::vector<std::uint32_t> order_;     // day indices, partly shuffled by each permutation
    std::vector<std::uint32_t> block_end_; // order_[block_end_[g - 1] .. block_end_[g]) take level group g
    std::vector<std::int64_t> weight_;     // each group's doubled rank less the commonest one's
    std::vector<std::int64_t> observed_;   // |statistic| before shuffling
    std::vector<bool> defined_;
    std::vector<double> rho_;
    std::vector<int> extreme_; // permutations at least as extreme as observed
    int permutations_;
    int done_count_ = 0;
    Random rng_;
};

// Convenience for one factor: the p-value of its permutation test, run whole.
double permutation_p(const std::vector<double>& x, const std::vector<double>& y, int permutations, std::uint64_t seed);

// Two groups of days and their mean levels: a, the days the factor's words are about (its
// upper third, the days after a fall), against b (its lower third, the other days).
struct GroupMeans {
    std::vector<double> a, b; // the levels of each group's days
    double mean_a = 0, mean_b = 0;
    bool valid = false; // both groups hold days and no day is in both
};

// The days in the factor's upper third against its lower third. With the values sorted,
// the lower third holds every day whose value is at most the value at position ceil(n / 3)
// and the upper third every day at least the value at position n + 1 - ceil(n / 3)
// (positions from 1), so days of equal value always fall together and a third may be a
// little larger than n / 3. Invalid when the two cuts meet (the factor barely varied) or
// when ties make either side more than half the days.
GroupMeans third_means(const std::vector<double>& factor, const std::vector<double>& levels);

// Days whose value is at most -threshold (pressure fell at least that much) against the others.
GroupMeans fall_means(const std::vector<double>& change, const std::vector<double>& levels, double threshold);

struct Interval {
    double low = 0, high = 0;
    bool valid = false;
};

// The sum of one resample of a group: |v| values drawn from v with replacement. A group
// of a few distinct values (pain levels 1 to 4) needs only how many times each is drawn,
// which follows a multinomial law: drawn as one binomial after another, each by inverting
// its distribution function (tables kept per number of trials). That gives the same
// resampled sums as drawing every day, at a handful of draws instead of |v|. Other groups
// are resampled day by day.
class GroupResampler {
  public:
    explicit GroupResampler(const std::vector<double>& v);
    double draw_sum(Random& rng);
    std::size_t size() const { return m_; }

  private:
    std::uint32_t binomial(std::size_t stage, std::uint32_t trials, Random& rng);

    std::size_t m_ = 0;
    std::vector<double> raw_;    // resampled day by day when there are many distinct values
    std::vector<double> values_; // the distinct values, otherwise
    std::vector<double> share_;  // stage j: count of value j over the counts of values j and above
    // stage -> trials -> the distribution function, and a guide to where in it each
    // hundredth of [0, 1) begins, so that a draw finds its place in a step or two
    struct Table {
        std::vector<double> cdf;
        std::vector<std::uint32_t> guide;
    };
    std::vector<std::vector<Table>> tables_;
    std::vector<double> reciprocal_; // 1 / k
};

// Percentile bootstrap of mean(a) - mean(b): each resample draws |a| days from a and |b| from b,
// with replacement; the interval runs between the 2.5th and 97.5th percentiles of the
// differences (linear between neighbours, numpy's and R's default). Invalid when a group is empty.
class BootstrapDifference {
  public:
    BootstrapDifference(std::vector<double> a, std::vector<double> b, int resamples, std::uint64_t seed);
    bool run(int count); // true when all resamples are done
    bool done() const { return static_cast<int>(diffs_.size()) >= resamples_; }
    Interval interval() const; // valid once done

  private:
    GroupResampler a_, b_;
    std::vector<double> diffs_;
    int resamples_;
    Random rng_;
};

Interval bootstrap_difference(const std::vector<double>& a, const std::vector<double>& b, int resamples,
                              std::uint64_t seed);

// Holm's step-down correction: adjusted p of each, in the order given, capped at 1.
std::vector<double> holm(const std::vector<double>& p);

enum class Verdict { no_clear_link, possible_link, clear_link };

// "clear link" when the corrected p is below 0.05, "possible link, may be chance" when only
// the uncorrected one is, else "no clear link yet".
Verdict verdict_of(double p_holm, double p_raw);
const char* verdict_words(Verdict v);

inline constexpr int kPermutations = 2000;
inline constexpr int kResamples = 2000;
inline constexpr double kAlpha = 0.05;

} // namespace sky::app::insight
