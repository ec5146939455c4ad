#pragma once
// The hourly forecast panel: seven three-hour steps of the home place's forecast as a
// table, rising from the bottom over the home screen. The lookup controller hands it the
// home place's city id; the panel then asks for the forecast itself, and the lookup
// controller fills the rows from the answer. Each row is labelled with its own step's
// local time at the place. Until a forecast has come it says so instead of showing rows;
// the home place's kept forecast stands in, with its time, until the panel's own answer.

#include "app/choreo.h"
#include "app/core/app_widget.h"
#include "screens/forecast/forecast_row.h"
#include "weather/forecast_panel_hook.h"

#include <array>
#include <string>

namespace sky::app {

class TabHourlyController final : public AppWidget, public weather::ForecastPanelHook {
public:
    static constexpr int kRows = 7;
    static constexpr int kForecastTimer = 1;       // asks for the forecast of geoid
    static constexpr int kForecastDelayFrames = 5; // after a lookup hands the panel its place
    static constexpr double kRestX = 15, kRestY = 300;
    static constexpr double kEnterSeconds = 1.1, kLeaveSeconds = 0.7;
    // Layout, px from the panel's (x, y).
    static constexpr double kColumnLeft = 15, kColumnPitch = 105;
    static constexpr double kTableTop = 150, kRowHeight = 120;
    static constexpr double kHeadingTop = 90, kHeaderBottom = 60, kBackgroundTop = 30;
    static constexpr double kIconRadius = 40;
    static constexpr Color kBackground{204, 228, 240};
    static constexpr const char* kChevron = "spr_main_tab_day_chevron";
    // The chevron's centre, from the panel's right edge and top, and half the square that
    // takes its tap (px).
    static constexpr double kChevronRight = 60, kChevronY = 30, kChevronHalf = 50;

    // Where the tab creates it: below the bottom edge, to rise into place.
    static Pos start_position(const Runtime& rt) { return {kRestX, rt.height() + 300}; }

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // The date, then each shown row as one text ("15:00, 12 degrees, ..."), or the
    // no-forecast line; the kept forecast's line last.
    void describe_all(std::vector<Accessible>& out) const override;

    // --- what the lookup controller sees --------------------------------------------------
    Kind forecast_kind() const override { return Kind::hourly; }
    bool open() const override { return die == 0; }
    void set_geoid(std::string id) override { geoid = std::move(id); }
    void fetch_forecast_soon() override { timer[kForecastTimer] = kForecastDelayFrames; }
    int forecast_get() const override { return forecast_get_; }
    // Row i from step i of the answer; a row without a step keeps what it showed.
    void fill(const weather::forecast_report& steps) override;
    // Whether row i holds a step of a forecast that came (only such rows are drawn).
    bool shown(int i) const { return i >= 0 && i < kRows && rows[static_cast<std::size_t>(i)].filled; }
    bool any_shown() const;

    double ww() const { return rt().width() - 30; }  // panel width
    double hh() const { return rt().height() - 800; } // panel height
    // Left edge of column k (0 hour, 1 icon, 2 temperature .. 6 pressure).
    double column_left(int k) const { return x + kColumnLeft + kColumnPitch * k; }
    double row_top(int i) const { return y + kTableTop + kRowHeight * i; }
    // The text of row i's value column k (2 .. 6), as drawn.
    std::string cell(int i, int k) const;
    // The icon row i shows, the first and the last row's night swap made.
    std::string icon(int i) const;

    std::string geoid;
    int die = 0;
    std::string date_string; // today, worked out once
    std::array<std::string, kRows> time; // the hour of the row's step ("3", "12", "5:30")
    std::array<std::string, kRows> am_pm;
    std::array<bool, kRows> night_row{};  // the row's step lies in the night hours
    std::array<ForecastRow, kRows> rows;
    std::int64_t kept_from = 0; // the rows are the kept forecast of this time; 0: the panel's own

private:
    void fill_rows(const weather::forecast_report& steps);
    int forecast_get_ = -1;
    bool leaving_ = false;
};

} // namespace sky::app
