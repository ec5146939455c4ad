#pragma once
// The daily forecast panel: five days of the home place's forecast, one row per day,
// sliding in from the right over the home screen. Each row stands for its day by one
// three-hour step (the fourth of each 24-hour run of the answer: steps 3, 11, 19, 27, 35)
// and shows that step's values with the day type the day rules give them at any hour.
// The lookup controller hands it the city id; the panel asks for the forecast and decodes
// the answer itself. Until a forecast has come it says so instead of showing rows; the
// home place's kept forecast stands in, with its time, until the panel's own answer.

#include "app/choreo.h"
#include "app/core/app_widget.h"
#include "screens/forecast/forecast_row.h"
#include "weather/forecast_panel_hook.h"

#include <array>
#include <string>

namespace sky::app {

class TabDailyController final : public AppWidget, public weather::ForecastPanelHook {
public:
    static constexpr int kRows = 5;
    static constexpr int kForecastTimer = 1;       // asks for the forecast of geoid
    static constexpr int kForecastDelayFrames = 5; // after a lookup hands the panel its place
    static constexpr double kRestX = 15, kRestY = 300;
    static constexpr double kEnterSeconds = 1.1, kLeaveSeconds = 0.7;
    // Layout, px from the panel's (x, y) and a row's top.
    static constexpr double kRowHeight = 270;
    static constexpr double kTextLeft = 180, kLabelPitch = 135;
    static constexpr double kIconX = 75, kIconY = 135, kIconRadius = 60;
    // The pollen column, right of the pressure's, past its widest value.
    static constexpr double kPollenGap = 45;

    // Where the tab creates it: beyond the right edge, to slide into place.
    static Pos start_position(const Runtime& rt) { return {rt.width() + 450, kRestY}; }
    // The step that stands for row i: the fourth of its 24-hour run.
    static constexpr int step_of_row(int i, int per_day = 8) { return 3 + per_day * i; }

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_http(const HttpResponse& response) override;
    void on_draw(Canvas& canvas) override;
    // Each shown row as one text: its date, temperature, day type, values and pollen
    // level where known; or the no-forecast line. The kept forecast's line first.
    void describe_all(std::vector<Accessible>& out) const override;

    // --- what the lookup controller sees --------------------------------------------------
    Kind forecast_kind() const override { return Kind::daily; }
    bool open() const override { return die == 0; }
    void set_geoid(std::string id) override { geoid = std::move(id); }
    void fetch_forecast_soon() override { timer[kForecastTimer] = kForecastDelayFrames; }
    int forecast_get() const override { return forecast_get_; }
    // Row i from step 3 + 8i; a row whose step is missing keeps what it showed.
    void fill(const weather::forecast_report& steps) override;
    // Whether row i holds a step of a forecast that came (only such rows are drawn).
    bool shown(int i) const { return i >= 0 && i < kRows && rows[static_cast<std::size_t>(i)].filled; }
    bool any_shown() const;
    // Row i's temperature as drawn.
    std::string temperature_cell(int i) const;

    double ww() const { return rt().width() - 30; } // panel width
    double row_top(int i) const { return y + kRowHeight * i; }
    // Left edge of label column k (0 precipitation, 1 wind, 2 humidity, 3 pressure).
    double label_left(int k) const { return x + kTextLeft + kLabelPitch * k; }
    // The text under label column k of row i, as drawn.
    std::string cell(int i, int k) const;
    // The day type row i shows, by the day rules whatever the hour.
    std::string day_type(int i) const;
    std::string icon(int i) const;

    int list_size_per_day = 8;
    std::string geoid;
    int die = 0;
    std::array<std::string, kRows> date_string; // row i: today plus i days, worked out once
    std::array<ForecastRow, kRows> rows;
    std::int64_t kept_from = 0; // the rows are the kept forecast of this time; 0: the panel's own

private:
    void fill_rows(const weather::forecast_report& steps);
    int forecast_get_ = -1;
    bool leaving_ = false;
};

} // namespace sky::app
