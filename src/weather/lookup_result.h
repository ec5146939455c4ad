#pragma once
// The lookup controller's one shared lookup result, and the rule that fills its weather
// members from a current-weather answer.

#include "model/location_table.h"
#include "weather/weather_records.h"

#include <cstdint>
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
    // When the answer behind the weather members was fetched, Unix seconds; 0 while none.
    std::int64_t tt_time = 0;
    int tt_condition = 0; // the first condition code of the last weather; 0 none
};

// The weather flags rule, for a report with "status" 1: the five values as decimal text
// ("" for a value the answer lacked) and the five flags from the intensities; fetched_at,
// the answer's time in Unix seconds, goes with them.
void set_weather_members(lookup_result& result, const weather_report& report, std::int64_t fetched_at = 0);


// Copies the five weather values, the five flags and the condition code into a slot of the
// place table. A value the answer lacked (empty text) keeps the slot's stored number: no
// invented 0 °C; a result that no weather answer has filled yet changes nothing. The slot's
// time of its last good answer becomes the result's, never older than it was: an answer
// handed out again carries the time it was fetched, not the time it was reused. `now`: the
// clock's Unix seconds (see answer_time_after).
void write_weather_into_slot(const lookup_result& r, app::LocationTable& t, int slot, std::int64_t now);

// A slot's time of its last good answer after an answer fetched at `answer` is taken at
// `now` (Unix seconds): the later of the two, except that a kept time later than now is no
// time at all (left by a run with the clock ahead) and gives way to the answer's.
std::int64_t answer_time_after(std::int64_t kept, std::int64_t answer, std::int64_t now);

} // namespace sky::weather
