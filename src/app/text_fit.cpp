#include "app/text_fit.h"

#include "platform/utf8.h"

#include <algorithm>

namespace sky::app {

namespace {

// The text cut at a character boundary so that it and an ellipsis fit the width.
std::string elided(const TextMeasure& m, std::string text, double points, bool bold, double width)
{
    const std::string dots = "\u2026";
    if (m.text_width(text, points, bold) <= width) return text;
    while (!text.empty()) {
        utf8_pop_back(text);
        if (m.text_width(text + dots, points, bold) <= width) break;
    }
    return text + dots;
}

} // namespace

std::string fit_tail(const TextMeasure& m, const std::string& text, double points, bool bold, double width)
{
    if (m.text_width(text, points, bold) <= width) return text;
    const std::string dots = "\u2026";
    std::size_t start = 0;
    while (start < text.size()) {
        start = utf8_next(text, start);
        if (m.text_width(dots + text.substr(start), points, bold) <= width) break;
    }
    return dots + text.substr(start);
}

FittedText fit_text(const TextMeasure& m, const std::string& text, double points, bool bold, double width,
                    double min_scale)
{
    const double wide = m.text_width(text, points, bold);
    if (wide <= width || width <= 0) return {text, 1};
    const double scale = std::max(min_scale, width / wide);
    return {elided(m, text, points, bold, width / scale), scale};
}

} // namespace sky::app
