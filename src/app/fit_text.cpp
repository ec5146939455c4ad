#include "app/fit_text.h"

#include <algorithm>

namespace sky::app {

std::string elided(const TextMeasure& m, std::string text, double points, bool bold, double width)
{
    const std::string dots = "\u2026";
    if (m.text_width(text, points, bold) <= width) return text;
    while (!text.empty()) {
        // One whole UTF-8 sequence: continuation bytes up to and including their lead.
        unsigned char c = 0;
        do {
            c = static_cast<unsigned char>(text.back());
            text.pop_back();
        } while (!text.empty() && (c & 0xC0) == 0x80);
        if (m.text_width(text + dots, points, bold) <= width) break;
    }
    return text + dots;
}

FittedText fit_text(const TextMeasure& m, const std::string& text, double points, bool bold, double room,
                    double min_scale)
{
    FittedText out{text, 1};
    const double wide = m.text_width(text, points, bold);
    if (wide <= room || room <= 0) return out;
    out.scale = std::max(min_scale, room / wide);
    out.text = elided(m, text, points, bold, room / out.scale);
    return out;
}

} // namespace sky::app
