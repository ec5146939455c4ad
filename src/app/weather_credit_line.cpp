#include "app/weather_credit_line.h"

#include "app/text_fit.h"
#include "platform/canvas.h"
#include "weather/weather_credit.h"

namespace sky::app {

void draw_weather_credit(Runtime& rt, Canvas& canvas, double x, double y, HAlign align, double room, double opacity)
{
    const App& app = app_of(rt);
    // The home screen's pollen line shows the air-quality service's figures (the daily
    // panel's levels come from the same answer).
    const ShowsAirQuality* pollen = rt.first<ShowsAirQuality>();
    const std::string text = weather::weather_credit_text(app.services, pollen && pollen->shows_air_quality());
    if (text.empty()) return;
    const TextMeasure& m = rt.measure();
    TextStyle t;
    t.points = kCreditPoints;
    t.color = app.state.timeofday == 1 ? Color::white() : app.state.pal.col_screen_title;
    t.halign = align;
    t.valign = VAlign::middle;
    t.opacity = opacity;
    // A credit too long for its room at nearly its size goes on two lines, the
    // forecasts' source on the second.
    const std::size_t at = text.find(", CAMS");
    if (m.text_width(text, kCreditPoints, false) * 0.9 > room && at != std::string::npos) {
        const std::string lines[2] = {text.substr(0, at + 1), text.substr(at + 2)};
        const double line_h = m.text_height("Ag", kCreditPoints, false);
        for (int i = 0; i < 2; ++i) {
            const FittedText shown = fit_text(m, lines[i], kCreditPoints, false, room, 0.7);
            t.scale = shown.scale;
            canvas.text(x, y + (i - 0.5) * line_h, shown.text, t);
        }
        return;
    }
    const FittedText shown = fit_text(m, text, kCreditPoints, false, room, 0.7);
    t.scale = shown.scale;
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
