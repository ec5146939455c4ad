#pragma once
// The lookup controller's one shared lookup result, and the rule that fills its weather
// members from a current-weather answer.

#include "app/core/app_state.h"
#include "weather/weather_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace sky::weather {

// Names from the last city info, weather values as decimal text from the last current
// weather, flags 0/1. Shared by every channel and never cleared.
struct lookup_result {
    std::string tt_name;
    std::string tt_fullname;
    std::string tt_temp;       // °C (kelvin minus 273)
    std::string tt_pressure;   // hPa
    std::string tt_clouds;     // per cent
    std::string tt_humidity;   // per cent
    std::string tt_wind_speed; // m/s
    int tt_rain = 0;
    int tt_snow = 0;
    int tt_thunderstorm = 0;
    int tt_drizzle = 0;
    int tt_mist = 0;
    int tt_condition = 0; // the first condition code of the last weather; 0 none
};

// The weather flags rule, for a report with "status" 1: the five values as decimal text
// ("" for a value the answer lacked) and the five flags from the intensities.
void set_weather_members(lookup_result& result, const weather_report& report);

// The number a decimal text holds; nothing for an empty or malformed text.
std::optional<double> decimal_number(std::string_view text);

// Copies the five weather values, the five flags and the condition code into a slot of the
// place table. A value the answer lacked (empty text) keeps the slot's stored number: no
// invented 0 °C.
void write_weather_into_slot(const lookup_result& r, app::LocationTable& t, int slot);

} // namespace sky::weather
