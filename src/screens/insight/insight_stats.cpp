#include "screens/insight/insight_stats.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

// The value at fraction q of the sorted values, linear between neighbours.
double percentile(const std::vector<double>& sorted, double q)
{
    const double pos = q * static_cast<double>(sorted.size() - 1);
    const auto i = static_cast<std::size_t>(std::floor(pos));
    if (i + 1 >= sorted.size()) return sorted.back();
    const double frac = pos - static_cast<double>(i);
    return sorted[i] + (sorted[i + 1] - sorted[i]) * frac;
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
    for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t Random::next()
{
    const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = std::rotl(s_[3], 45);
    return result;
}

std::uint32_t Random::below(std::uint32_t bound)
{
    std::uint64_t m = (next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = (next() >> 32) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::normal()
{
    double u = unit();
    while (u <= 0) u = unit();
    const double v = unit();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265358979323846 * v);
}

std::uint64_t seed_of(const std::vector<double>& values, std::uint64_t salt)
{
    std::uint64_t h = 0xCBF29CE484222325ULL ^ salt;
    for (double v : values) {
        const auto bits = std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v); // -0 and 0 alike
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
        while (j + 1 < n && v[order[j + 1]] == v[order[i]]) ++j;
        const double rank = (static_cast<double>(i + j) + 2) / 2; // mean of ranks i+1 .. j+1
        for (std::size_t k = i; k <= j; ++k) r[order[k]] = rank;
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
    levels_ = midranks(levels);
    const double my = mean(levels_);
    double syy = 0;
    for (double r : levels_) syy += (r - my) * (r - my);
    for (const auto& factor : factors) {
        std::vector<double> c = factor.size() == levels.size() ? midranks(factor) : std::vector<double>{};
        const double mx = mean(c);
        double sxx = 0, s = 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            c[i] -= mx;
            sxx += c[i] * c[i];
            s += c[i] * levels_[i];
        }
        const bool defined = c.size() >= 3 && sxx > 0 && syy > 0;
        rho_.push_back(defined ? s / std::sqrt(sxx * syy) : kNaN);
        observed_.push_back(std::abs(s));
        // Ties make equal sums common; a sum that equals the observed one up to rounding counts.
        tolerance_.push_back(1e-9 * std::sqrt(sxx * syy));
        centred_.push_back(defined ? std::move(c) : std::vector<double>{});
        extreme_.push_back(0);
    }
    if (levels_.size() < 3 || syy <= 0) done_count_ = permutations_; // nothing to test
}

bool PermutationTest::run(int count)
{
    const std::size_t n = levels_.size();
    for (int k = 0; k < count && done_count_ < permutations_; ++k, ++done_count_) {
        for (std::size_t i = n - 1; i > 0; --i)
            std::swap(levels_[i], levels_[rng_.below(static_cast<std::uint32_t>(i + 1))]);
        for (std::size_t f = 0; f < centred_.size(); ++f) {
            const std::vector<double>& c = centred_[f];
            if (c.empty()) continue;
            double s = 0;
            for (std::size_t i = 0; i < n; ++i) s += c[i] * levels_[i];
            if (std::abs(s) >= observed_[f] - tolerance_[f]) ++extreme_[f];
        }
    }
    return done();
}

double PermutationTest::p_value(int f) const
{
    const auto i = static_cast<std::size_t>(f);
    if (i >= rho_.size() || std::isnan(rho_[i]) || permutations_ == 0) return 1;
    return (1.0 + extreme_[i]) / (1.0 + permutations_);
}

double permutation_p(const std::vector<double>& x, const std::vector<double>& y, int permutations,
                     std::uint64_t seed)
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
        if (factor[i] >= cut_high) g.a.push_back(levels[i]);
        else if (factor[i] <= cut_low) g.b.push_back(levels[i]);
    }
    // Ties can swell a "third" to most of the days, where its words would mislead.
    if (2 * g.a.size() > n || 2 * g.b.size() > n) return GroupMeans{};
    return finish(std::move(g));
}

GroupMeans fall_means(const std::vector<double>& change, const std::vector<double>& levels, double threshold)
{
    GroupMeans g;
    if (change.size() != levels.size()) return g;
    for (std::size_t i = 0; i < change.size(); ++i) (change[i] <= -threshold ? g.a : g.b).push_back(levels[i]);
    return finish(std::move(g));
}

BootstrapDifference::BootstrapDifference(std::vector<double> a, std::vector<double> b, int resamples,
                                         std::uint64_t seed)
    : a_(std::move(a)), b_(std::move(b)), resamples_(std::max(0, resamples)), rng_(seed)
{
    if (a_.empty() || b_.empty()) resamples_ = 0;
    diffs_.reserve(static_cast<std::size_t>(resamples_));
}

bool BootstrapDifference::run(int count)
{
    const auto na = static_cast<std::uint32_t>(a_.size()), nb = static_cast<std::uint32_t>(b_.size());
    for (int k = 0; k < count && !done(); ++k) {
        double sa = 0, sb = 0;
        for (std::uint32_t i = 0; i < na; ++i) sa += a_[rng_.below(na)];
        for (std::uint32_t i = 0; i < nb; ++i) sb += b_[rng_.below(nb)];
        diffs_.push_back(sa / na - sb / nb);
    }
    return done();
}

Interval BootstrapDifference::interval() const
{
    Interval out;
    if (resamples_ == 0 || !done()) return out;
    std::vector<double> sorted = diffs_;
    std::sort(sorted.begin(), sorted.end());
    out.low = percentile(sorted, 0.025);
    out.high = percentile(sorted, 0.975);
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
    case Verdict::clear_link: return "clear link";
    case Verdict::possible_link: return "possible link, may be chance";
    default: return "no clear link yet";
    }
}

} // namespace sky::app::insight
