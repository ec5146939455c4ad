#include "app/symptom_look.h"

#include "app/text_fit.h"

#include <utility>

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
    FittedText f = fit_text(m, text, style.points, style.bold, width, kMinScale);
    style.scale = f.scale;
    return std::move(f.text);
}

bool symptom_title_needs_no_level(const std::string& title) { return title == "Undefined" || title == "Unspecified"; }

} // namespace sky::app
