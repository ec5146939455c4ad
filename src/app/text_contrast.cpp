#include "app/text_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky::app {

namespace {

double linear_of(double channel)
{
    const double c = std::clamp(channel, 0.0, 255.0) / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double linear(double channel)
{
    // Whole channels, as the discs and pills are drawn at rest, from a table: the text
    // colour is chosen on every draw, and pow was a tenth of the home screen's CPU at rest.
    static const std::array<double, 256> whole = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = linear_of(i);
        return t;
    }();
    if (channel >= 0 && channel <= 255) {
        const int i = static_cast<int>(channel);
        if (i == channel) return whole[static_cast<std::size_t>(i)];
    }
    return linear_of(channel);
}

constexpr double kAimed = kReadableContrast + 0.3; // the glyphs' soft edges lose some

} // namespace

double relative_luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast_ratio(Color a, Color b)
{
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color readable_on(Color fill, Color wanted)
{
    if (contrast_ratio(fill, wanted) >= kReadableContrast) return wanted;
    // The lightest shade of the fill's hue (its channels scaled down alike, whole numbers as
    // a screen shows them) that reaches the aim; black at the end of the scale always does
    // on a fill light enough to need it.
    for (int percent = 100; percent >= 0; --percent) {
        const double k = percent / 100.0;
        const Color shade{std::round(fill.r * k), std::round(fill.g * k), std::round(fill.b * k)};
        if (contrast_ratio(fill, shade) >= kAimed) return shade;
    }
    return Color::black();
}

} // namespace sky::app
