// Fitting texts to their places: a wrapped text broken into the lines a drawing shows, and
// a block drawn smaller only as far as it must to fit its height.

#include "app/text_fit.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

// Every character 10 px wide at 10 points (in proportion to the points), lines 12 px high.
class EvenMeasure final : public TextMeasure {
  public:
    double text_width(const std::string& utf8, double points, bool) const override
    {
        return static_cast<double>(utf8_length(utf8)) * points;
    }
    double text_height(const std::string& utf8, double points, bool bold, double wrap_width = 0) const override
    {
        const double lines =
            wrap_width > 0 ? static_cast<double>(wrapped_lines(*this, utf8, points, bold, wrap_width).size()) : 1;
        return lines * points * 1.2;
    }
};

TEST(WrappedLines, BreakAtWordsAndCutOnlyAWordWiderThanTheLine)
{
    const EvenMeasure m;
    const struct {
        std::string text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 200, {"one two three"}},
        {"abcdefghij kl", 40, {"abcd", "efgh", "ij", "kl"}},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9", 20, {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9"}}, // whole characters
        {"wide", 5, {"w", "i", "d", "e"}}, // narrower than one character: one a line
        {"", 50, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapped_lines(m, c.text, 10, false, c.width), c.lines) << c.text;
}

TEST(FitBlock, SmallerOnlyAsFarAsTheHeightNeeds)
{
    const EvenMeasure m;
    // Two lines of 12 px at full size fit 30 px: unchanged.
    EXPECT_DOUBLE_EQ(fit_block(m, "one two three", 10, false, 70, 30, 0.5).scale, 1);
    // Four lines of 12 px do not fit 30: drawn smaller, and then it fits.
    const FittedBlock f = fit_block(m, "aaa bbb ccc ddd", 10, false, 30, 30, 0.5);
    EXPECT_LT(f.scale, 1);
    EXPECT_LE(m.text_height("aaa bbb ccc ddd", 10, false, f.wrap_width) * f.scale, 30 + 1e-9);
    // Never below its least scale, fitting or not.
    EXPECT_DOUBLE_EQ(fit_block(m, "aaa bbb ccc ddd", 10, false, 30, 5, 0.8).scale, 0.8);
}

} // namespace
} // namespace sky::app
