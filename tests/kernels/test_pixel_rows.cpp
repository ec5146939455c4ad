// Every pixel kernel against its plain form, bit for bit, on every unit this CPU offers
// (each forced in turn), over rows of every width from 1 to 67 at odd offsets from an
// aligned start, with runs of empty, solid and see-through pixels. Without Qt, so that
// the same program runs cross-built for arm64 under an emulator.
//
// SKY_EXPECT_TARGET names the unit the kernels must pick by themselves (e.g. NEON on an
// emulated Cortex-A72); unset, it is the best one Highway finds here.
#include "platform/kernels/pixel_rows.h"
#include "platform/kernels/pixel_rows_reference.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <hwy/targets.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ref = sky::pixel_rows::reference;
using Row = std::vector<std::uint32_t>;

// A valid premultiplied pixel: no channel above its alpha.
std::uint32_t premultiplied(std::mt19937& rng, std::uint32_t alpha)
{
    std::uniform_int_distribution<std::uint32_t> channel(0, alpha);
    return alpha << 24 | channel(rng) << 16 | channel(rng) << 8 | channel(rng);
}

// Runs of clear, solid and see-through pixels (alpha 1..254, and the edge values 1 and
// 254 often), so that whole vectors of each kind and vectors that mix them all occur.
Row row(std::mt19937& rng, int n)
{
    Row r(static_cast<std::size_t>(n));
    std::uniform_int_distribution<int> kind(0, 3), run(1, 40);
    std::uniform_int_distribution<std::uint32_t> alpha(1, 254);
    for (int i = 0; i < n;) {
        const int k = kind(rng), end = std::min(n, i + run(rng));
        for (; i < end; ++i) {
            const std::uint32_t a = k == 0 ? 0 : k == 1 ? 255 : k == 2 ? alpha(rng) : (i % 2 ? 1 : 254);
            r[i] = a == 0 ? 0 : premultiplied(rng, a);
        }
    }
    return r;
}

constexpr int kMaxWidth = 67;
constexpr int kOffsets[] = {0, 1, 3, 5};
constexpr std::uint32_t kOpacities[] = {0, 1, 128, 254, 255};
constexpr std::uint32_t kWeights[] = {0, 1, 64, 128, 192, 255, 256};
constexpr std::uint32_t kUnders[] = {0xff000000u, 0xffffffffu, 0xff3a7bd5u};

// Runs `kernel` and `plain` on copies of the same destination, each starting `offset`
// pixels into a buffer with a guard band either side, and compares all of it.
void expect_same(const char* what, int n, int offset, std::mt19937& rng,
                 const std::function<void(std::uint32_t*)>& kernel, const std::function<void(std::uint32_t*)>& plain)
{
    constexpr int kGuard = 16;
    Row ours = row(rng, n + offset + 2 * kGuard), theirs = ours;
    kernel(ours.data() + kGuard + offset);
    plain(theirs.data() + kGuard + offset);
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (ours[i] != theirs[i]) {
            ADD_FAILURE() << what << " on " << sky::pixel_rows::target() << ", width " << n << ", offset " << offset
                          << ": pixel " << static_cast<int>(i) - kGuard - offset << " is " << std::hex << ours[i]
                          << ", plainly " << theirs[i];
            return;
        }
}

void every_kernel_matches_its_plain_form()
{
    std::mt19937 rng(20270103);
    for (int n = 1; n <= kMaxWidth; ++n)
        for (const int off : kOffsets) {
            // Sources at their own odd offsets, with a pixel of room before and after for
            // the stretch's neighbours.
            const Row xs = row(rng, n + 8), ys = row(rng, n + 8);
            const std::uint32_t* x = xs.data() + 1 + off % 3;
            const std::uint32_t* y = ys.data() + 2;
            Row w(static_cast<std::size_t>(n));
            std::uniform_int_distribution<std::uint32_t> weight(0, 256);
            for (auto& v : w)
                v = rng() % 4 == 0 ? kWeights[rng() % std::size(kWeights)] : weight(rng);
            for (const std::uint32_t a : kOpacities) {
                expect_same(
                    "over", n, off, rng, [&](std::uint32_t* d) { sky::pixel_rows::over(d, x, n, a); },
                    [&](std::uint32_t* d) { ref::over(d, x, n, a); });
                for (const std::uint32_t u : kUnders)
                    expect_same(
                        "over_on", n, off, rng, [&](std::uint32_t* d) { sky::pixel_rows::over_on(d, x, n, a, u); },
                        [&](std::uint32_t* d) { ref::over_on(d, x, n, a, u); });
                for (const std::uint32_t wt : kWeights) {
                    expect_same(
                        "mix_over", n, off, rng,
                        [&](std::uint32_t* d) { sky::pixel_rows::mix_over(d, x, y, n, wt, a); },
                        [&](std::uint32_t* d) { ref::mix_over(d, x, y, n, wt, a); });
                    expect_same(
                        "mix_over_on", n, off, rng,
                        [&](std::uint32_t* d) { sky::pixel_rows::mix_over_on(d, x, y, n, wt, a, kUnders[2]); },
                        [&](std::uint32_t* d) { ref::mix_over_on(d, x, y, n, wt, a, kUnders[2]); });
                }
            }
            expect_same(
                "mix_each", n, off, rng, [&](std::uint32_t* d) { sky::pixel_rows::mix_each(d, x, y, w.data(), n); },
                [&](std::uint32_t* d) { ref::mix_each(d, x, y, w.data(), n); });
            expect_same(
                "double_width", 2 * n, off, rng, [&](std::uint32_t* d) { sky::pixel_rows::double_width(d, x, n); },
                [&](std::uint32_t* d) { ref::double_width(d, x, n); });
        }
    // Laid on a colour in place, as the sprite bank does: the source is the destination.
    for (int n = 1; n <= kMaxWidth; ++n) {
        Row ours = row(rng, n), theirs = ours;
        sky::pixel_rows::over_on(ours.data(), ours.data(), n, 255, kUnders[2]);
        ref::over_on(theirs.data(), theirs.data(), n, 255, kUnders[2]);
        EXPECT_EQ(ours, theirs) << "in place, width " << n;
    }
}

// The units Highway built the kernels for and this CPU runs, best first.
std::vector<std::int64_t> units()
{
    hwy::SetSupportedTargetsForTest(0);
    return hwy::SupportedAndGeneratedTargets();
}

class Units : public ::testing::Test {
  protected:
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
};

TEST_F(Units, TheKernelsTakeTheExpectedUnit)
{
    const std::vector<std::int64_t> all = units();
    ASSERT_FALSE(all.empty());
    const char* expected = std::getenv("SKY_EXPECT_TARGET");
    const std::string want = expected && *expected ? expected : hwy::TargetName(all.front());
    EXPECT_EQ(sky::pixel_rows::target(), want);
    std::cout << "kernels on " << sky::pixel_rows::target() << "\n";
}

TEST_F(Units, EveryKernelOnEveryUnitMatchesItsPlainForm)
{
    std::cout << "kernels compared on";
    for (const std::int64_t unit : units()) {
        std::cout << " " << hwy::TargetName(unit) << std::flush;
        hwy::SetSupportedTargetsForTest(unit);
        ASSERT_EQ(std::string(sky::pixel_rows::target()), hwy::TargetName(unit));
        every_kernel_matches_its_plain_form();
    }
    std::cout << "\n";
}

// The plain forms themselves at the values that matter: an empty source leaves the
// destination, a solid one replaces it, and weights 0 and 256 pick one side.
TEST(PlainForms, EdgesAreExact)
{
    std::mt19937 rng(7);
    const Row d = row(rng, 64), s = row(rng, 64);
    Row out = d;
    const Row clear(64, 0);
    ref::over(out.data(), clear.data(), 64, 255);
    EXPECT_EQ(out, d);
    Row solid(64);
    for (auto& p : solid)
        p = premultiplied(rng, 255);
    ref::over(out.data(), solid.data(), 64, 255);
    EXPECT_EQ(out, solid);
    ref::over(out.data(), s.data(), 64, 0);
    EXPECT_EQ(out, solid);
    const Row zero(64, 0), full(64, 256);
    ref::mix_each(out.data(), d.data(), s.data(), zero.data(), 64);
    EXPECT_EQ(out, d);
    ref::mix_each(out.data(), d.data(), s.data(), full.data(), 64);
    EXPECT_EQ(out, s);
}

} // namespace
