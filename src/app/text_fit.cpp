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

double fit_scale(const TextMeasure& m, const std::string& text, double points, bool bold, double width,
                 double height)
{
    double scale = 1;
    if (width > 0) scale = std::min(scale, width / std::max(1e-9, m.text_width(text, points, bold)));
    if (height > 0) scale = std::min(scale, height / std::max(1e-9, m.text_height(text, points, bold)));
    return scale;
}

FittedBlock fit_block(const TextMeasure& m, const std::string& text, double points, bool bold, double width,
                      double height, double min_scale)
{
    const auto fits = [&](double s) { return m.text_height(text, points, bold, width / s) * s <= height; };
    if (height <= 0 || fits(1)) return {1, width};
    if (!fits(min_scale)) return {min_scale, width / min_scale};
    double lo = min_scale, hi = 1; // fits at lo, not at hi
    for (int i = 0; i < 12; ++i) {
        const double mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return {lo, width / lo};
}

std::vector<std::string> wrapped_lines(const TextMeasure& m, const std::string& text, double points, bool bold,
                                       double width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string word = text.substr(i, end - i);
        i = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (m.text_width(joined, points, bold) <= width || line.empty()) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
        // A word wider than the width alone: cut it where it reaches the edge.
        // At least one whole character a line, however narrow the width.
        while (m.text_width(line, points, bold) > width && utf8_next(line, 0) < line.size()) {
            std::size_t cut = utf8_next(line, 0);
            for (std::size_t next = utf8_next(line, cut);
                 next <= line.size() && m.text_width(line.substr(0, next), points, bold) <= width && cut < line.size();
                 next = utf8_next(line, next))
                cut = next;
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace sky::app
