#include "app/card_heading.h"

#include "app/text_fit.h"

namespace sky::app {

namespace {
constexpr double kNameGap = 30; // px kept free between the name and the temperature
constexpr double kNameMinScale = 0.75;
} // namespace

void draw_card_heading(Canvas& canvas, const TextMeasure& m, double text_scale, double left, double right,
                       double top, const std::string& name, const std::string& degrees, Color accent)
{
    const double normal = 1 / text_scale;
    TextStyle temp{.points = 36, .color = accent, .halign = HAlign::right, .scale = normal};
    canvas.text(right, top, degrees, temp);

    TextStyle style{.points = 36, .bold = true, .color = accent, .valign = VAlign::middle};
    const double room = (right - left) - m.text_width(degrees, 36, false) - kNameGap;
    const FittedText shown = fit_text(m, name, 36, true, room, kNameMinScale);
    style.scale = shown.scale * normal;
    canvas.text(left, top + m.text_height("Ag", 36, true) / 2, shown.text, style);
}

void draw_card_advice(Canvas& canvas, const TextMeasure& m, double text_scale, double left, double card_top,
                      double bottom, double width, const std::string& text, TextStyle style)
{
    const double top = card_top + 120;
    const FittedBlock fit = fit_block(m, text, style.points, style.bold, width, bottom - top, 1 / text_scale);
    style.scale = fit.scale;
    style.wrap_width = fit.wrap_width;
    canvas.text(left, top, text, style);
}

} // namespace sky::app
