#include "screens/forecast/tab_daily_controller.h"

#include "app/location_search_controller.h"
#include "platform/canvas.h"
#include "screens/forecast/forecast_date.h"
#include "screens/forecast/forecast_pollen.h"
#include "screens/forecast/tab_overlay_background.h"
#include "weather/day_type.h"
#include "weather/forecast_icon.h"
#include "weather/weather_decoders.h"

#include <algorithm>

namespace sky::app {

void TabDailyController::on_create()
{
    const DateTime today = rt().clock().now();
    for (int i = 0; i < kRows; ++i) date_string[static_cast<std::size_t>(i)] = forecast_date_string(today.plus_days(i));
    fill_rows(kept_home_forecast(rt(), kept_from));
    tab_overlay_ensure(rt());
    rt().tween(*this, x, kRestX, kEnterSeconds, Ease::soft);
    rt().tween(*this, y, kRestY, kEnterSeconds, Ease::soft);
}

void TabDailyController::on_timer(int index)
{
    if (index != kForecastTimer || geoid.empty()) return;
    auto* lookup = app::LocationSearchController::find(rt());
    if (!lookup) return;
    forecast_get_ = lookup->service().weather_forecast_bygeoid(geoid);
    if (forecast_get_ != -1) rt().route_http(forecast_get_, *this); // decoded here
}

void TabDailyController::on_http(const HttpResponse& r)
{
    if (r.body.empty() || r.id < 0 || r.id != forecast_get_) return;
    // An error answer or a body that is not a forecast decodes to no steps: nothing changes.
    auto* lookup = app::LocationSearchController::find(rt());
    if (lookup) fill(lookup->service().forecast_decoded(r, rt().clock().unix_now()));
}

void TabDailyController::fill(const weather::forecast_report& steps)
{
    if (!forecast_has_steps(steps)) return; // an error answer: what is shown stays
    kept_from = 0;
    fill_rows(steps);
}

bool TabDailyController::any_shown() const
{
    return any_row_filled(rows);
}

std::string TabDailyController::temperature_cell(int i) const
{
    if (i < 0 || i >= kRows) return {};
    return temperature_text(rows[static_cast<std::size_t>(i)], st().temperature_units);
}

void TabDailyController::fill_rows(const weather::forecast_report& steps)
{
    for (int i = 0; i < kRows; ++i) {
        const int s = step_of_row(i, list_size_per_day);
        if (s < 0 || static_cast<std::size_t>(s) >= steps.size()) continue;
        forecast_row_fill(rows[static_cast<std::size_t>(i)], steps[static_cast<std::size_t>(s)]);
    }
}

void TabDailyController::on_update()
{
    if (die == 0) return;
    if (!leaving_) {
        leaving_ = true;
        rt().tween(*this, x, rt().width() + 450, kLeaveSeconds, Ease::soft);
        rt().tween(*this, y, kRestY, kLeaveSeconds, Ease::soft);
    } else if (x > rt().width() + 400) {
        remove();
    }
}

std::string TabDailyController::cell(int i, int k) const
{
    if (i < 0 || i >= kRows) return {};
    const ForecastRow& r = rows[static_cast<std::size_t>(i)];
    switch (k) {
    case 0: return precipitation_text(r);
    case 1: return wind_text(r, st().windspeed_units);
    case 2: return humidity_text(r);
    case 3: return r.pressure;
    default: return {};
    }
}

std::string TabDailyController::day_type(int i) const
{
    if (i < 0 || i >= kRows) return {};
    return std::string(
        weather::day_type_text(weather::weather_determine_daily(forecast_row_values(rows[static_cast<std::size_t>(i)]))));
}

std::string TabDailyController::icon(int i) const
{
    if (i < 0 || i >= kRows) return {};
    return std::string(weather::weather_determine_icon_daily(forecast_row_values(rows[static_cast<std::size_t>(i)])));
}

void TabDailyController::on_draw(Canvas& canvas)
{
    const Palette& pal = st().pal;
    const bool night = st().timeofday == 1;
    const Color light = night ? Color::white() : pal.col_base;
    const Color dark = night ? Color::white() : pal.col_base_dark;
    const double w = ww();

    const TextStyle date = panel_text_style(28, true, light);
    TextStyle temperature = panel_text_style(36, true, dark);
    temperature.halign = HAlign::right;
    const TextStyle type = panel_text_style(36, false, dark);
    const TextStyle label = panel_text_style(18, false, dark);
    const TextStyle value = panel_text_style(28, false, dark);
    const char* labels[] = {"PRECIP.", "WIND", "HUMID.", "PRESSURE"};

    if (!any_shown()) {
        TextStyle none = panel_text_style(36, false, dark);
        none.halign = HAlign::center;
        none.valign = VAlign::middle;
        canvas.text(x + w / 2, y + kRowHeight / 2, kNoForecastYet, none);
        return;
    }
    // A kept forecast is said to be one, above the first row.
    if (kept_from > 0) draw_kept_forecast_line(canvas, rt().clock(), kept_from, x + w, y - 6, dark, VAlign::bottom);
    const auto pollen = daily_pollen_levels(rt()); // beside the four columns, where known
    for (int i = 0; i < kRows; ++i) {
        if (!shown(i)) continue;
        const double top = row_top(i);
        canvas.line(x, top, x + w, top, light, 1, 0.5);
        canvas.text(x + kTextLeft, top + 30, date_string[static_cast<std::size_t>(i)], date);
        canvas.text(x + w, top + 30, temperature_cell(i), temperature);
        canvas.text(x + kTextLeft, top + 90, day_type(i), type);

        const double cx = x + kIconX, cy = top + kIconY;
        canvas.circle(cx, cy, kIconRadius, night ? pal.col_base_light : pal.col_base);
        canvas.sprite_stretched(icon(i), 5, cx - kIconRadius, cy - kIconRadius, cx + kIconRadius, cy + kIconRadius);

        for (int k = 0; k < 4; ++k) {
            canvas.text(label_left(k), top + 180, labels[k], label);
            canvas.text(label_left(k), top + 210, cell(i, k), value);
        }
        if (const auto& level = pollen[static_cast<std::size_t>(i)])
            draw_pollen_cell(canvas, pal, label_left(4) + kPollenGap, top, *level, label, value);
    }
}

void TabDailyController::describe_all(std::vector<Accessible>& out) const
{
    const double w = ww();
    const auto text = [&](std::string name, double x1, double y1, double x2, double y2) {
        out.push_back(static_text(std::move(name), x1, y1, x2, y2));
    };
    if (!any_shown()) {
        text(kNoForecastYet, x, y, x + w, y + kRowHeight);
        return;
    }
    if (kept_from > 0) text(kept_forecast_line(rt().clock(), kept_from), x + w / 2, y - 40, x + w, y);
    const auto pollen = daily_pollen_levels(rt());
    for (int i = 0; i < kRows; ++i) {
        if (!shown(i)) continue;
        const ForecastRow& r = rows[static_cast<std::size_t>(i)];
        const std::string values = row_in_words(r, st().temperature_units, st().windspeed_units);
        // The temperature leads the values, as it leads them in the row.
        const std::size_t comma = values.find(", ");
        std::string name = date_string[static_cast<std::size_t>(i)] + ", " + values.substr(0, comma) + ", " +
                           day_type(i) + values.substr(comma);
        if (const auto& level = pollen[static_cast<std::size_t>(i)])
            name += ", pollen " + weather::pollen_level_word(*level);
        text(std::move(name), x, row_top(i), x + w, row_top(i) + kRowHeight);
    }
}

} // namespace sky::app
