#include "screens/insight/insight_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace sky::app::insight {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t splitmix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double mean(const std::vector<double>& v)
{
    if (v.empty()) return kNaN;
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The value at fraction q of the values as if sorted, linear between neighbours. Only the
// two neighbours are put in place (nth_element), not the whole: v is reordered.
double percentile(std::vector<double>& v, double q)
{
    const double pos = q * static_cast<double>(v.size() - 1);
    const auto i = static_cast<std::size_t>(std::floor(pos));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    if (i + 1 >= v.size()) return v[i];
    const double next = *std::min_element(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, v.end());
    return v[i] + (next - v[i]) * (pos - static_cast<double>(i));
}

GroupMeans finish(GroupMeans g)
{
    g.mean_a = mean(g.a);
    g.mean_b = mean(g.b);
    g.valid = !g.a.empty() && !g.b.empty();
    return g;
}

} // namespace

// --- random numbers ----------------------------------------------------------------------

Random::Random(std::uint64_t seed)
{
    for (auto& word : s_)
        word = splitmix64(seed);
}

double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::normal()
{
    double u = unit();
    while (u <= 0)
        u = unit();
    const double v = unit();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265358979323846 * v);
}

std::uint64_t seed_of(const std::vector<double>& values, std::uint64_t salt)
{
    std::uint64_t h = 0xCBF29CE484222325ULL ^ salt;
    for (double v : values) {
        std::uint64_t bits = 0;
        const double d = v == 0 ? 0.0 : v; // -0 and 0 alike
        std::memcpy(&bits, &d, sizeof bits);
        for (int b = 0; b < 8; ++b) {
            h ^= (bits >> (8 * b)) & 0xFF;
            h *= 0x100000001B3ULL;
        }
    }
    return splitmix64(h);
}

// --- ranks and correlation -----------------------------------------------------------------

std::vector<double> midranks(const std::vector<double>& v)
{
    const std::size_t n = v.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&v](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && v[order[j + 1]] == v[order[i]])
            ++j;
        const double rank = (static_cast<double>(i + j) + 2) / 2; // mean of ranks i+1 .. j+1
        for (std::size_t k = i; k <= j; ++k)
            r[order[k]] = rank;
        i = j + 1;
    }
    return r;
}

double spearman_rho(const std::vector<double>& x, const std::vector<double>& y)
{
    if (x.size() != y.size() || x.size() < 3) return kNaN;
    const std::vector<double> rx = midranks(x), ry = midranks(y);
    const double mx = mean(rx), my = mean(ry);
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < rx.size(); ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    if (sxx <= 0 || syy <= 0) return kNaN;
    return sxy / std::sqrt(sxx * syy);
}

// --- the permutation test ------------------------------------------------------------------

PermutationTest::PermutationTest(const std::vector<std::vector<double>>& factors, const std::vector<double>& levels,
                                 int permutations, std::uint64_t seed)
    : permutations_(std::max(0, permutations)), rng_(seed)
{
    const std::size_t n = levels.size();
    const bool testable = n >= 3 && n <= kMaxDraw;
    const std::vector<double> ry = midranks(levels);
    const double my = mean(ry);
    double syy = 0;
    std::vector<std::int32_t> doubled(n);
    for (std::size_t i = 0; i < n; ++i) {
        syy += (ry[i] - my) * (ry[i] - my);
        doubled[i] = static_cast<std::int32_t>(std::lround(2 * ry[i]));
    }
    const std::size_t count = factors.size();
    centred_.assign(n * count, 0);
    for (std::size_t f = 0; f < count; ++f) {
        const std::vector<double>& factor = factors[f];
        bool defined = testable && factor.size() == n && syy > 0;
        const std::vector<double> rx = defined ? midranks(factor) : std::vector<double>(n, 0.0);
        double sxx = 0, sxy = 0;
        std::int64_t s = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double cx = rx[i] - (static_cast<double>(n) + 1) / 2;
            sxx += cx * cx;
            sxy += cx * (ry[i] - my);
            const auto c = static_cast<std::int32_t>(std::lround(2 * rx[i])) - static_cast<std::int32_t>(n + 1);
            centred_[i * count + f] = c;
            s += static_cast<std::int64_t>(c) * doubled[i];
        }
        defined = defined && sxx > 0;
        if (!defined)
            for (std::size_t i = 0; i < n; ++i)
                centred_[i * count + f] = 0; // scores 0, counted never
        rho_.push_back(defined ? sxy / std::sqrt(sxx * syy) : kNaN);
        observed_.push_back(s < 0 ? -s : s);
        defined_.push_back(defined);
        extreme_.push_back(0);
    }
    if (!testable || syy <= 0) {
        done_count_ = permutations_; // nothing to test
        return;
    }
    // The level groups, the commonest last: its days are the ones left unchosen.
    std::vector<std::pair<std::int32_t, std::uint32_t>> groups; // doubled rank, days
    for (std::int32_t v : doubled) {
        auto it = std::find_if(groups.begin(), groups.end(), [v](const auto& g) { return g.first == v; });
        if (it == groups.end())
            groups.emplace_back(v, 1);
        else
            ++it->second;
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::int32_t base = groups.back().first;
    std::uint32_t end = 0;
    for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
        end += groups[g].second;
        block_end_.push_back(end);
        weight_.push_back(static_cast<std::int64_t>(groups[g].first) - base);
    }
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
}

namespace {

// One permutation's statistic for F factors: the sums over each level group's chosen days,
// weighted. F is known here, so the sums stay in registers.
template <std::size_t F>
void score(const std::int32_t* centred, const std::uint32_t* order, const std::vector<std::uint32_t>& block_end,
           const std::vector<std::int64_t>& weight, std::int64_t* out)
{
    std::array<std::int64_t, F> sums{};
    std::uint32_t j = 0;
    for (std::size_t g = 0; g < block_end.size(); ++g) {
        std::array<std::int64_t, F> block{};
        for (; j < block_end[g]; ++j) {
            const std::int32_t* c = centred + static_cast<std::size_t>(order[j]) * F;
#pragma GCC unroll 8
            for (std::size_t f = 0; f < F; ++f)
                block[f] += c[f];
        }
#pragma GCC unroll 8
        for (std::size_t f = 0; f < F; ++f)
            sums[f] += weight[g] * block[f];
    }
    for (std::size_t f = 0; f < F; ++f)
        out[f] = sums[f];
}

using Score = void (*)(const std::int32_t*, const std::uint32_t*, const std::vector<std::uint32_t>&,
                       const std::vector<std::int64_t>&, std::int64_t*);

Score score_for(std::size_t factors)
{
    constexpr Score kScores[] = {score<0>, score<1>, score<2>, score<3>, score<4>,
                                 score<5>, score<6>, score<7>, score<8>};
    return factors < std::size(kScores) ? kScores[factors] : nullptr;
}

} // namespace

bool PermutationTest::run(int count)
{
    const auto n = static_cast<std::uint32_t>(order_.size());
    const std::size_t factors = observed_.size();
    const Score scored = score_for(factors);
    if (!scored) { // more factors than anyone asks for: nothing is claimed of them
        done_count_ = permutations_;
        extreme_.assign(factors, permutations_);
        return true;
    }
    const std::uint32_t chosen = block_end_.empty() ? 0 : block_end_.back();
    std::uint32_t* order = order_.data();
    std::vector<std::int64_t> sums(factors);
    for (int k = 0; k < count && done_count_ < permutations_; ++k, ++done_count_) {
        // A uniformly random choice of `chosen` days, in random order.
        for (std::uint32_t j = 0; j < chosen; ++j)
            std::swap(order[j], order[j + rng_.below(n - j)]);
        scored(centred_.data(), order, block_end_, weight_, sums.data());
        for (std::size_t f = 0; f < factors; ++f)
            if (defined_[f] && (sums[f] < 0 ? -sums[f] : sums[f]) >= observed_[f]) ++extreme_[f];
    }
    return done();
}

double PermutationTest::p_value(int f) const
{
    const auto i = static_cast<std::size_t>(f);
    if (i >= rho_.size() || !defined_[i] || permutations_ == 0) return 1;
    return (1.0 + extreme_[i]) / (1.0 + permutations_);
}

double permutation_p(const std::vector<double>& x, const std::vector<double>& y, int permutations, std::uint64_t seed)
{
    PermutationTest t({x}, y, permutations, seed);
    t.run(permutations);
    return t.p_value(0);
}

// --- effects -------------------------------------------------------------------------------

GroupMeans third_means(const std::vector<double>& factor, const std::vector<double>& levels)
{
    GroupMeans g;
    const std::size_t n = factor.size();
    if (n != levels.size() || n < 3) return g;
    std::vector<double> sorted = factor;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t k = (n + 2) / 3; // ceil(n / 3)
    const double cut_low = sorted[k - 1], cut_high = sorted[n - k];
    if (!(cut_low < cut_high)) return g;
    for (std::size_t i = 0; i < n; ++i) {
        if (factor[i] >= cut_high)
            g.a.push_back(levels[i]);
        else if (factor[i] <= cut_low)
            g.b.push_back(levels[i]);
    }
    // Ties can swell a "third" to most of the days, where its words would mislead.
    if (2 * g.a.size() > n || 2 * g.b.size() > n) return GroupMeans{};
    return finish(std::move(g));
}

GroupMeans fall_means(const std::vector<double>& change, const std::vector<double>& levels, double threshold)
{
    GroupMeans g;
    if (change.size() != levels.size()) return g;
    for (std::size_t i = 0; i < change.size(); ++i)
        (change[i] <= -threshold ? g.a : g.b).push_back(levels[i]);
    return finish(std::move(g));
}

GroupResampler::GroupResampler(const std::vector<double>& v) : m_(v.size())
{
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || sorted[i] != sorted[i - 1]) {
            values_.push_back(sorted[i]);
            counts.push_back(0);
        }
        ++counts.back();
    }
    constexpr std::size_t kFewValues = 8;
    // A binomial's table starts at (1 - q)^trials, q <= 1/2: above the smallest normal
    // double (2^-1022) up to 1,000 trials. Larger groups (years of days) are drawn day by day.
    constexpr std::size_t kMostTrials = 1000;
    if (values_.size() > kFewValues || m_ > kMostTrials) {
        raw_ = v;
        values_.clear();
        return;
    }
    std::size_t rest = m_;
    for (std::size_t j = 0; j + 1 < values_.size(); ++j) {
        share_.push_back(static_cast<double>(counts[j]) / static_cast<double>(rest));
        rest -= counts[j];
    }
    tables_.assign(share_.size(), std::vector<Table>(m_ + 1));
    reciprocal_.resize(m_ + 2);
    for (std::size_t k = 1; k < reciprocal_.size(); ++k)
        reciprocal_[k] = 1.0 / static_cast<double>(k);
}

// Binomial(trials, share_[stage]) by inversion. The table is built for the smaller of the
// share and its complement, whose first term (1 - q)^trials stays far from underflow.
std::uint32_t GroupResampler::binomial(std::size_t stage, std::uint32_t trials, Random& rng)
{
    const double p = share_[stage];
    if (trials == 0 || p <= 0) return 0;
    if (p >= 1) return trials;
    const bool flip = p > 0.5;
    Table& t = tables_[stage][trials];
    constexpr std::uint32_t kGuide = 100;
    if (t.cdf.empty()) {
        const double q = flip ? 1 - p : p, odds = q / (1 - q);
        double term = 1;
        for (std::uint32_t i = 0; i < trials; ++i)
            term *= 1 - q;
        double sum = 0;
        t.cdf.reserve(trials + 1);
        for (std::uint32_t k = 0; k <= trials; ++k) {
            sum += term;
            t.cdf.push_back(sum);
            // Multiplications only: a division's wait, once per entry, made the tables the
            // larger part of a bootstrap.
            term *= static_cast<double>(trials - k) * reciprocal_[k + 1] * odds;
        }
        t.cdf.back() = 2; // above every uniform draw: rounding never runs off the table
        std::uint32_t k = 0;
        for (std::uint32_t g = 0; g < kGuide; ++g) {
            while (t.cdf[k] <= static_cast<double>(g) / kGuide)
                ++k;
            t.guide.push_back(k);
        }
    }
    const double u = rng.unit();
    auto k = t.guide[static_cast<std::uint32_t>(u * kGuide)];
    while (t.cdf[k] <= u)
        ++k;
    return flip ? trials - k : k;
}

double GroupResampler::draw_sum(Random& rng)
{
    if (!raw_.empty()) {
        const auto n = static_cast<std::uint32_t>(m_);
        double s = 0;
        for (std::uint32_t i = 0; i < n; ++i)
            s += raw_[rng.below(n)];
        return s;
    }
    auto left = static_cast<std::uint32_t>(m_);
    double s = 0;
    for (std::size_t j = 0; j < share_.size() && left > 0; ++j) {
        const std::uint32_t drawn = binomial(j, left, rng);
        s += values_[j] * drawn;
        left -= drawn;
    }
    if (!values_.empty()) s += values_.back() * left;
    return s;
}

BootstrapDifference::BootstrapDifference(std::vector<double> a, std::vector<double> b, int resamples,
                                         std::uint64_t seed)
    : a_(a), b_(b), resamples_(std::max(0, resamples)), rng_(seed)
{
    if (a.empty() || b.empty() || a.size() > kMaxDraw || b.size() > kMaxDraw) resamples_ = 0;
    diffs_.reserve(static_cast<std::size_t>(resamples_));
}

bool BootstrapDifference::run(int count)
{
    const auto na = static_cast<double>(a_.size()), nb = static_cast<double>(b_.size());
    for (int k = 0; k < count && !done(); ++k) {
        const double sa = a_.draw_sum(rng_);
        const double sb = b_.draw_sum(rng_);
        diffs_.push_back(sa / na - sb / nb);
    }
    return done();
}

Interval BootstrapDifference::interval() const
{
    Interval out;
    if (resamples_ == 0 || !done()) return out;
    std::vector<double> v = diffs_;
    out.low = percentile(v, 0.025);
    out.high = percentile(v, 0.975);
    out.valid = true;
    return out;
}

Interval bootstrap_difference(const std::vector<double>& a, const std::vector<double>& b, int resamples,
                              std::uint64_t seed)
{
    BootstrapDifference bd(a, b, resamples, seed);
    bd.run(resamples);
    return bd.interval();
}

// --- correction and verdict ------------------------------------------------------------------

std::vector<double> holm(const std::vector<double>& p)
{
    const std::size_t m = p.size();
    auto value = [&p](std::size_t i) { return std::isnan(p[i]) ? 1.0 : p[i]; };
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return value(a) < value(b); });
    std::vector<double> adjusted(m);
    double running = 0;
    for (std::size_t j = 0; j < m; ++j) {
        running = std::max(running, std::min(1.0, static_cast<double>(m - j) * value(order[j])));
        adjusted[order[j]] = running;
    }
    return adjusted;
}

Verdict verdict_of(double p_holm, double p_raw)
{
    if (p_holm < kAlpha) return Verdict::clear_link;
    if (p_raw < kAlpha) return Verdict::possible_link;
    return Verdict::no_clear_link; // NaN falls here too
}

const char* verdict_words(Verdict v)
{
    switch (v) {
    case Verdict::clear_link:
        return "clear link";
    case Verdict::possible_link:
        return "possible link, may be chance";
    default:
        return "no clear link yet";
    }
}

} // namespace sky::app::insight
