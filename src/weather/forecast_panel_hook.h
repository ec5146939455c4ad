#pragma once
// What the lookup controller needs of the hourly and daily forecast panels. A panel widget
// implements this too; the controller finds the live ones among the runtime's widgets, so
// a panel registers nothing and a removed panel is simply not found.

#include "weather/weather_records.h"

#include <string>

namespace sky::weather {

class ForecastPanelHook {
public:
    enum class Kind { hourly, daily };

    virtual ~ForecastPanelHook() = default;

    virtual Kind forecast_kind() const = 0;
    // Shown and taking answers (not leaving).
    virtual bool open() const = 0;
    // The geoid of the place whose forecast the panel fetches on its timer 1.
    virtual void set_geoid(std::string geoid) = 0;
    // Asks for the forecast of that geoid a few frames from now (5), on the panel's own timer.
    virtual void fetch_forecast_soon() = 0;
    // Id of the panel's outstanding forecast request; -1 for none.
    virtual int forecast_get() const = 0;
    // The hourly panel's rows from a decoded forecast (the daily panel decodes its own).
    virtual void fill(const forecast_report& steps) = 0;
};

} // namespace sky::weather
