#include "screens/home/main_gauge.h"

#include "app/text_contrast.h"
#include "platform/canvas.h"
#include "weather/slot_values.h"

namespace sky::app {

int MainGauge::home_slot() const
{
    const int h = st().location_home;
    return h >= 0 && h < kLocationSlots ? h : -1;
}

bool MainGauge::home_has_weather() const
{
    const int h = home_slot();
    return h >= 0 && weather::slot_has_weather(table(), h);
}

void MainGauge::set_disc(Color fill)
{
    bg_col = fill;
    text_col = readable_on(fill, Color::white());
}

void MainGauge::draw_face(Canvas& canvas)
{
    canvas.circle(x, y, kDiscRadius, bg_col);
    const double half = rt().measure().text_width(label, kLabelPoints, false) / 2;
    const double label_h = rt().measure().text_height(label, kLabelPoints, false);
    canvas.round_rect(x - half - 15, y + 85, x + half + 15, y + 95 + label_h, 30, bg_col);
    TextStyle t;
    t.points = kLabelPoints;
    t.color = readable_on(bg_col, Color::white());
    t.halign = HAlign::center;
    canvas.text(x, y + 90, label, t);
}

void MainGauge::draw_no_value(Canvas& canvas)
{
    TextStyle t;
    t.points = 72;
    t.bold = true;
    t.color = readable_on(bg_col, Color::white());
    t.halign = HAlign::center;
    t.valign = VAlign::middle;
    canvas.text(x + 4, y - 20, kNoValue, t);
}

void MainGauge::draw_value_gauge(Canvas& canvas, const std::string& value, const char* image, int frame)
{
    draw_face(canvas);
    TextStyle t;
    t.points = 36;
    t.bold = true;
    t.color = text_col;
    t.halign = HAlign::center;
    canvas.text(x, y + 30, value, t);
    canvas.sprite(image, frame, x, y, SpriteStyle{});
}

bool MainGauge::describe(Accessible& out) const
{
    const std::string words = value_in_words();
    out = access_element(AccessRole::graphic, label + " " + (words.empty() ? std::string("not known yet") : words),
                         x - kDiscRadius, y - kDiscRadius, x + kDiscRadius, y + kDiscRadius);
    return true;
}

} // namespace sky::app
