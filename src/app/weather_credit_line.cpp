#include "app/weather_credit_line.h"

#include "app/text_fit.h"
#include "platform/canvas.h"
#include "weather/weather_credit.h"

namespace sky::app {

void draw_weather_credit(Runtime& rt, Canvas& canvas, double x, double y, HAlign align, double room, double opacity)
{
    const App& app = app_of(rt);
    const std::string text = weather::weather_credit_text(app.services);
    if (text.empty()) return;
    const FittedText shown = fit_text(rt.measure(), text, kCreditPoints, false, room, 0.7);
    TextStyle t;
    t.points = kCreditPoints;
    t.color = app.state.timeofday == 1 ? Color::white() : app.state.pal.col_screen_title;
    t.halign = align;
    t.valign = VAlign::middle;
    t.scale = shown.scale;
    t.opacity = opacity;
    canvas.text(x, y, shown.text, t);
}

Pos WeatherCreditLine::place_on_foot(const Runtime& rt, double menu_radius)
{
    return {rt.width() - 2 * menu_radius - kGapToMenu, rt.height() - menu_radius};
}

void WeatherCreditLine::on_draw(Canvas& canvas)
{
    if (opacity <= 0) return;
    draw_weather_credit(rt(), canvas, x, y, HAlign::right, x - kLeftMargin, opacity);
}

} // namespace sky::app
