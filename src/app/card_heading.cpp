#include "app/card_heading.h"

#include "app/text_fit.h"

namespace sky::app {

namespace {
constexpr double kNameGap = 30; // px kept free between the name and the temperature
constexpr double kNameMinScale = 0.75;
} // namespace

void draw_card_heading(Canvas& canvas, const TextMeasure& m, double left, double right, double top,
                       const std::string& name, const std::string& degrees, Color accent)
{
    TextStyle temp{.points = 36, .color = accent, .halign = HAlign::right};
    canvas.text(right, top, degrees, temp);

    TextStyle style{.points = 36, .bold = true, .color = accent, .valign = VAlign::middle};
    const double room = (right - left) - m.text_width(degrees, 36, false) - kNameGap;
    const FittedText shown = fit_text(m, name, 36, true, room, kNameMinScale);
    style.scale = shown.scale;
    canvas.text(left, top + m.text_height("Ag", 36, true) / 2, shown.text, style);
}

} // namespace sky::app
