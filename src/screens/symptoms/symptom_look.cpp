#include "screens/symptoms/symptom_look.h"

#include <algorithm>

namespace sky::app {

Color symptom_slot_color(const Palette& pal, int k)
{
    switch (k) {
    case 0:
        return pal.col_yellow_moderate;
    case 1:
        return pal.col_amber_severe;
    case 2:
        return pal.col_red_severe;
    case 3:
        return pal.col_base;
    default:
        return pal.col_green_mild;
    }
}

std::string symptom_fitted_text(const TextMeasure& m, const std::string& text, double width, TextStyle& style)
{
    constexpr double kMinScale = 0.75;
    style.scale = 1;
    const double wide = m.text_width(text, style.points, style.bold);
    if (wide <= width || width <= 0) return text;
    style.scale = std::max(kMinScale, width / wide);
    const double room = width / style.scale;
    if (wide <= room) return text;
    const std::string dots = "\u2026";
    std::string cut = text;
    while (!cut.empty() && m.text_width(cut + dots, style.points, style.bold) > room) {
        // One whole UTF-8 sequence: continuation bytes up to and including their lead.
        unsigned char c = 0;
        do {
            c = static_cast<unsigned char>(cut.back());
            cut.pop_back();
        } while (!cut.empty() && (c & 0xC0) == 0x80);
    }
    return cut + dots;
}

bool symptom_title_needs_no_level(const std::string& title) { return title == "Undefined" || title == "Unspecified"; }

} // namespace sky::app
