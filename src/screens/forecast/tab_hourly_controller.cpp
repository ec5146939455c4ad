#include "screens/forecast/tab_hourly_controller.h"

#include "app/location_search_controller.h"
#include "app/shown_units.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/forecast/forecast_date.h"
#include "screens/forecast/tab_overlay_background.h"
#include "weather/forecast_icon.h"

#include <algorithm>

namespace sky::app {

namespace {

constexpr double kCellGap = 8; // px kept clear before the next column

} // namespace

void TabHourlyController::on_create()
{
    date_string = forecast_date_string(rt().clock().now());
    fill_rows(kept_home_forecast(rt(), kept_from));
    tab_overlay_ensure(rt());
    rt().tween(*this, x, kRestX, kEnterSeconds, Ease::soft);
    rt().tween(*this, y, kRestY, kEnterSeconds, Ease::soft);
}

void TabHourlyController::on_timer(int index)
{
    if (index != kForecastTimer || geoid.empty()) return;
    if (auto* lookup = app::LocationSearchController::find(rt()))
        forecast_get_ = lookup->service().weather_forecast_bygeoid(geoid);
}

void TabHourlyController::fill(const weather::forecast_report& steps)
{
    if (!forecast_has_steps(steps)) return; // an error answer: what is shown stays
    kept_from = 0;
    fill_rows(steps);
}

void TabHourlyController::fill_rows(const weather::forecast_report& steps)
{
    const std::size_t n = std::min(steps.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!forecast_row_fill(rows[i], steps[i])) continue;
        if (!rows[i].time_local) continue;
        const HourLabel label = hour_label(*rows[i].time_local);
        time[i] = label.time;
        am_pm[i] = label.am_pm;
        const AppState& s = st();
        night_row[i] = label.hour >= s.hour_night_start || label.hour < s.hour_night_end;
    }
}

bool TabHourlyController::any_shown() const
{
    return any_row_filled(rows);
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
    case 2: return temperature_text(r, st().temperature_units);
    case 3: return precipitation_text(r);
    case 4: return wind_text(r, st().windspeed_units);
    case 5: return humidity_text(r);
    case 6: return r.pressure;
    default: return {};
    }
}

std::string TabHourlyController::icon(int i) const
{
    if (i < 0 || i >= kRows) return {};
    std::string name(weather::weather_determine_icon_daily(forecast_row_values(rows[static_cast<std::size_t>(i)])));
    const bool swapped = name == "icon_clear_warm" || name == "icon_clear_cold" || name == "icon_rain_mild";
    if (night_row[static_cast<std::size_t>(i)] && swapped) name = "icon_night_clear_warm";
    return name;
}

void TabHourlyController::on_draw(Canvas& canvas)
{
    const Palette& pal = st().pal;
    const TextMeasure& m = rt().measure();
    const double w = ww();

    canvas.rect(x, y + kBackgroundTop, x + w, y + hh(), kBackground);

    if (any_shown()) {
        const TextStyle heading = panel_text_style(18, true, pal.col_base_dark);
        const char* headings[] = {"TEMP", "PRECIP.", "WIND", "HUMID.", "PRESSURE"};
        for (int k = 2; k <= 6; ++k) canvas.text(column_left(k), y + kHeadingTop, headings[k - 2], heading);
        canvas.line(x, y + kTableTop, x + w, y + kTableTop, pal.col_base, 1, 0.5);
    } else {
        TextStyle none = panel_text_style(36, false, pal.col_base_dark);
        none.halign = HAlign::center;
        none.valign = VAlign::middle;
        canvas.text(x + w / 2, y + kTableTop + kRowHeight, kNoForecastYet, none);
    }

    const TextStyle ampm = panel_text_style(18, true, pal.col_base_dark);
    const TextStyle hour = panel_text_style(36, false, pal.col_base_dark);
    TextStyle value = panel_text_style(28, false, pal.col_base_dark);
    value.valign = VAlign::middle;
    for (int i = 0; i < kRows; ++i) {
        if (!shown(i)) continue;
        const double top = row_top(i), middle = top + kRowHeight / 2;
        canvas.line(x, top + kRowHeight, x + w, top + kRowHeight, pal.col_base, 1, 0.5);
        canvas.text(column_left(0), top + 20, am_pm[static_cast<std::size_t>(i)], ampm);
        const FittedText hour_fit = fit_text(m, time[static_cast<std::size_t>(i)], hour.points, hour.bold,
                                             kColumnPitch - kCellGap, 0);
        TextStyle hour_fitted = hour;
        hour_fitted.scale = hour_fit.scale;
        canvas.text(column_left(0), top + 45, hour_fit.text, hour_fitted);

        const double cx = column_left(1);
        const bool dark = night_row[static_cast<std::size_t>(i)];
        canvas.circle(cx, middle, kIconRadius, dark ? pal.col_base_dark : pal.col_base);
        canvas.sprite_stretched(icon(i), 5, cx - kIconRadius, middle - kIconRadius, cx + kIconRadius,
                                middle + kIconRadius);

        for (int k = 2; k <= 6; ++k) {
            if (k == 4) {
                // The wind's unit in smaller type after its number, so both fit the column.
                const WindspeedShown wind =
                    windspeed_shown(rows[static_cast<std::size_t>(i)].wind_speed, st().windspeed_units);
                const std::string number = std::to_string(wind.number);
                canvas.text(column_left(k), middle, number, value);
                TextStyle unit = panel_text_style(18, false, pal.col_base_dark);
                unit.valign = VAlign::middle;
                const double unit_left = column_left(k) + m.text_width(number, value.points, value.bold) + 2;
                canvas.text(unit_left, middle + 4, wind.unit, unit);
                continue;
            }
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
    TextStyle date = panel_text_style(28, true, Color::white());
    date.valign = VAlign::middle;
    canvas.text(x + kColumnLeft, y + 30, date_string, date);
    canvas.sprite(kChevron, 0, x + w - kChevronRight, y + kChevronY, SpriteStyle{});
    // A kept forecast is said to be one, right of the column headings.
    if (kept_from > 0 && any_shown())
        draw_kept_forecast_line(canvas, rt().clock(), kept_from, x + w - kColumnLeft, y + kHeadingTop,
                                pal.col_base_dark, VAlign::top);
}

void TabHourlyController::describe_all(std::vector<Accessible>& out) const
{
    const double w = ww();
    const auto text = [&](std::string name, double x1, double y1, double x2, double y2) {
        out.push_back(static_text(std::move(name), x1, y1, x2, y2));
    };
    text(date_string, x, y, x + w - 2 * kChevronRight, y + kHeaderBottom);
    if (!any_shown()) {
        text(kNoForecastYet, x, y + kTableTop, x + w, y + kTableTop + 2 * kRowHeight);
        return;
    }
    for (int i = 0; i < kRows; ++i) {
        if (!shown(i)) continue;
        const ForecastRow& r = rows[static_cast<std::size_t>(i)];
        // A step without its time is still told apart by its place in the table.
        const std::string when = r.time_local ? hour_in_words(*r.time_local) : "Step " + std::to_string(i + 1);
        text(when + ", " + row_in_words(r, st().temperature_units, st().windspeed_units), x, row_top(i), x + w,
             row_top(i) + kRowHeight);
    }
    if (kept_from > 0)
        text(kept_forecast_line(rt().clock(), kept_from), x + w / 2, y + kHeaderBottom, x + w, y + kTableTop);
}

} // namespace sky::app
