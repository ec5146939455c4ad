#include "devtools/value_box.h"

#include "platform/canvas.h"
#include "weather/weather_text.h"

#include <algorithm>

namespace sky::devtools {

void ValueBox::on_create() { image = kImage; }

void ValueBox::on_draw(Canvas& canvas)
{
    Widget::on_draw(canvas);
    const std::string text = weather::decimal_text(value);
    TextStyle style;
    style.points = kTextPoints;
    style.color = Color::black();
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    // A light sensor reads tens of thousands of lux: large values shrink to fit the box.
    const double room = rt().sprites().info(kImage).width - 12;
    const double wide = rt().measure().text_width(text, style.points, style.bold);
    if (wide > room) style.scale = std::max(0.3, room / wide);
    canvas.text(x, y, text, style);
}

} // namespace sky::devtools
