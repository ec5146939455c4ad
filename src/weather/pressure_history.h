#pragma once
// What the app keeps of the home place's pressure: the service's sea-level series with the
// place it belongs to, the latest forecast's steps, and the device barometer's own series,
// which is never mixed with the service's (a barometer reads the pressure where it is, not
// at sea level).

#include "weather/pressure_series.h"
#include "weather/pressure_trend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sky::weather {

struct PressureHistory {
    std::string place;         // full name of the place the series and forecast belong to
    PressureSeries service;    // sea-level pressure from the current-weather answers
    PressureForecast forecast; // from the latest five-day forecast answer of that place
    PressureSeries barometer;  // the device's readings

    // A current-weather answer of `fullname`: another place than the series' starts it
    // (and its forecast) again. True when something changed.
    bool take_answer(const std::string& fullname, PressureSample sample, std::int64_t now);
    // A forecast answer of `fullname`; another place than the series' starts it again.
    void take_forecast(const std::string& fullname, PressureForecast f);
    // Samples and a forecast of `fullname` taken elsewhere (the watcher, while the app was
    // closed): each sample as an answer would be (one an hour, the later of an hour kept,
    // so none doubles), the forecast only when it is newer than the one held. True when
    // something changed.
    bool take_kept(const std::string& fullname, const PressureSeries& samples, const PressureForecast& f,
                   std::int64_t now);

    // The service's change over the last 3 and 24 hours, for `fullname` only.
    std::optional<double> change(const std::string& fullname, std::int64_t now, std::int64_t span) const;
    // The forecast's outlook, for `fullname` only.
    std::optional<PressureOutlook> outlook(const std::string& fullname, std::int64_t now) const;
    // The 3-hour change the gauge's arrow shows: the barometer's where it has one that
    // tells, else the service's.
    std::optional<double> change_3h(const std::string& fullname, std::int64_t now) const;

  private:
    void restart(const std::string& fullname);
};

} // namespace sky::weather
