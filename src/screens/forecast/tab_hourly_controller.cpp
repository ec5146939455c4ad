#include "screens/forecast/tab_hourly_controller.h"

#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/forecast/forecast_date.h"
#include "screens/forecast/tab_overlay_background.h"
#include "weather/forecast_icon.h"
#include "weather/location_search_controller.h"

#include <algorithm>

namespace sky::app {

namespace {

constexpr double kCellGap = 8; // px kept clear before the next column

TextStyle style(double points, bool bold, Color color)
{
    TextStyle t;
    t.points = points;
    t.bold = bold;
    t.color = color;
    return t;
}

} // namespace

void TabHourlyController::on_create()
{
    for (int i = 0; i < kRows; ++i) {
        const int hour = 3 + 3 * i;
        time[i] = hour < 12 ? hour : hour == 12 ? 12 : hour - 12;
        am_pm[i] = hour < 12 ? "AM" : "PM";
    }
    date_string = forecast_date_string(rt().clock().now());
    tab_overlay_ensure(rt());
    rt().tween(*this, x, kRestX, kEnterSeconds, Ease::soft);
    rt().tween(*this, y, kRestY, kEnterSeconds, Ease::soft);
}

void TabHourlyController::on_timer(int index)
{
    if (index != kForecastTimer || geoid.empty()) return;
    if (auto* lookup = weather::LocationSearchController::find(rt()))
        forecast_get_ = lookup->service().weather_forecast_bygeoid(geoid);
}

void TabHourlyController::fill(const weather::forecast_report& steps)
{
    const std::size_t n = std::min(steps.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) forecast_row_fill(rows[i], steps[i]);
}

void TabHourlyController::on_update()
{
    if (die == 0) {
        // The header's down chevron folds the panel away, as the overlay's close button does.
        Input& in = input();
        const double cx = x + ww() - kChevronRight, cy = y + kChevronY;
        if (in.released() && mouse_check_area(cx - kChevronHalf, cy - kChevronHalf, cx + kChevronHalf, cy + kChevronHalf)) {
            in.consume_release();
            TabOverlayBackground* overlay = nullptr;
            for (TabOverlayBackground* o : rt().all_of<TabOverlayBackground>())
                if (!o->closing()) overlay = o;
            if (overlay) overlay->close_all();
            else die = 1;
        }
        return;
    }
    if (!leaving_) {
        leaving_ = true;
        rt().tween(*this, x, kRestX, kLeaveSeconds, Ease::soft);
        rt().tween(*this, y, rt().height() + 300, kLeaveSeconds, Ease::soft);
    } else if (y > rt().height() + 30) {
        remove();
    }
}

std::string TabHourlyController::cell(int i, int k) const
{
    if (i < 0 || i >= kRows) return {};
    const ForecastRow& r = rows[static_cast<std::size_t>(i)];
    switch (k) {
    case 2: return temperature_text(r);
    case 3: return precipitation_text(r);
    case 4: return wind_text(r);
    case 5: return humidity_text(r);
    case 6: return r.pressure;
    default: return {};
    }
}

std::string TabHourlyController::icon(int i) const
{
    if (i < 0 || i >= kRows) return {};
    std::string name(weather::weather_determine_icon_daily(forecast_row_values(rows[static_cast<std::size_t>(i)])));
    const bool night_row = i == 0 || i == kRows - 1; // 3 AM and 9 PM
    if (night_row && (name == "icon_clear_warm" || name == "icon_clear_cold" || name == "icon_rain_mild"))
        name = "icon_night_clear_warm";
    return name;
}

void TabHourlyController::on_draw(Canvas& canvas)
{
    const Palette& pal = st().pal;
    const TextMeasure& m = rt().measure();
    const double w = ww();

    canvas.rect(x, y + kBackgroundTop, x + w, y + hh(), kBackground);

    const TextStyle heading = style(18, true, pal.col_base_dark);
    const char* headings[] = {"TEMP", "PRECIP.", "WIND", "HUMID.", "PRESSURE"};
    for (int k = 2; k <= 6; ++k) canvas.text(column_left(k), y + kHeadingTop, headings[k - 2], heading);

    canvas.line(x, y + kTableTop, x + w, y + kTableTop, pal.col_base, 1, 0.5);
    for (int i = 0; i < kRows; ++i) {
        const double bottom = row_top(i) + kRowHeight;
        canvas.line(x, bottom, x + w, bottom, pal.col_base, 1, 0.5);
    }

    const TextStyle ampm = style(18, true, pal.col_base_dark);
    const TextStyle hour = style(36, false, pal.col_base_dark);
    TextStyle value = style(28, false, pal.col_base_dark);
    value.valign = VAlign::middle;
    for (int i = 0; i < kRows; ++i) {
        const double top = row_top(i), middle = top + kRowHeight / 2;
        canvas.text(column_left(0), top + 20, am_pm[static_cast<std::size_t>(i)], ampm);
        canvas.text(column_left(0), top + 45, std::to_string(time[static_cast<std::size_t>(i)]), hour);

        const double cx = column_left(1);
        const bool dark = i == 0 || i == kRows - 1;
        canvas.circle(cx, middle, kIconRadius, dark ? pal.col_base_dark : pal.col_base);
        canvas.sprite_stretched(icon(i), 5, cx - kIconRadius, middle - kIconRadius, cx + kIconRadius,
                                middle + kIconRadius);

        for (int k = 2; k <= 6; ++k) {
            const std::string text = cell(i, k);
            // A value wider than its column (a two-digit wind, a fractional per cent) is
            // drawn narrower rather than running into its neighbour.
            const double room = (k < 6 ? kColumnPitch : x + w - column_left(k)) - kCellGap;
            const FittedText fit = fit_text(m, text, value.points, value.bold, room, 0);
            TextStyle fitted = value;
            fitted.scale = fit.scale;
            canvas.text(column_left(k), middle, fit.text, fitted);
        }
    }

    canvas.round_rect(x - 2, y - 2, x + w + 2, y + kHeaderBottom, 30, pal.col_base);
    TextStyle date = style(28, true, Color::white());
    date.valign = VAlign::middle;
    canvas.text(x + kColumnLeft, y + 30, date_string, date);
    canvas.sprite(kChevron, 0, x + w - kChevronRight, y + kChevronY, SpriteStyle{});
}

} // namespace sky::app
