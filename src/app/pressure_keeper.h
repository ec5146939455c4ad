#pragma once
// Keeps the home place's pressure for the whole run: takes each good current-weather answer
// of the home place into its history, the device barometer's readings into their own
// series and the home place's five-day forecasts (the panels' and its own, asked for as
// forecast_schedule says while the home screen shows), the latest of which it also keeps
// whole for the forecast panels and the temperature gauge; saves them; works out the trend
// the pressure gauge and the day card show; and takes in what the background watcher kept
// while the app was closed (its own file, watch.ini). Each new home answer is handed on to
// the diary's weather (diary_weather_keeper).

#include "app/core/app_widget.h"
#include "weather/forecast_schedule.h"
#include "weather/kept_forecast.h"
#include "weather/pressure_history.h"

#include <cstdint>
#include <string>

namespace sky::app {

class PressureKeeper final : public AppWidget {
  public:
    static constexpr int kCheckFrames = 60; // the trend and the forecast's turn, once a second
    // The background watcher's samples are taken in at start and every minute after.
    static constexpr int kWatchMergeChecks = 60;

    void on_create() override;
    void on_update() override;
    void on_timer(int index) override;
    void on_http(const HttpResponse& r) override;
    void on_sensor(const SensorReading& reading) override;
    void on_screen_leave() override { save_barometer(); }
    void on_app_end() override { save_barometer(); }

    // --- what the screens read ------------------------------------------------------------
    weather::PressureArrow arrow() const { return arrow_; }
    // The day card's warning line under the pressure alert setting; "" for none.
    const std::string& alert_line() const { return alert_line_; }
    const weather::PressureHistory& history() const { return history_; }
    // The home place's latest forecast (the panels' and its own).
    const weather::KeptForecast& forecast() const { return forecast_; }

    // Works the trend out anew now (the setting changed, a test moved the clock).
    void refresh();

  private:
    void take_home_answer();
    void take_watch_samples();
    void fetch_forecast_when_due();
    void take_forecast(const HttpResponse& r);
    void save_history();
    void save_barometer();
    const std::string& home_name() const;

    weather::PressureHistory history_;
    weather::KeptForecast forecast_;
    weather::PressureArrow arrow_ = weather::PressureArrow::none;
    std::string alert_line_;
    int seen_home_ = -1;
    std::int64_t seen_updated_ = -1;
    int forecast_get_ = -1;
    weather::ForecastAsk forecast_asked_;
    bool barometer_dirty_ = false;
    int checks_ = 0;
};

// Creates the keeper once (after the save file's places are loaded); later calls do nothing.
void ensure_pressure_keeper(Runtime& rt);

} // namespace sky::app
