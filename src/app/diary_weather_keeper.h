#pragma once
// The weather that goes with a day of the symptom diary: the home place's, from its last
// answer when that came within the hour, with the pressure change over 24 hours and the
// day's air-quality maxima. Written with the day's entry when the user stores it, or into
// today's section at the next good answer when the entry came first.

#include "storage/diary_weather.h"
#include "weather/pressure_history.h"

#include <cstdint>
#include <optional>

namespace sky {
class Runtime;
}

namespace sky::app {

// Only an answer this recent stands for the weather of the moment (s).
inline constexpr std::int64_t kDiaryRecentAnswerSeconds = 3600;

// The home place's weather for the diary now; nothing without a recent answer of this run.
std::optional<storage::DiaryWeather> home_diary_weather(Runtime& rt, const weather::PressureHistory& history);

// Writes that weather into today's section when today's entry is stored and still waits
// for its weather.
void diary_weather_fill_today(Runtime& rt, const weather::PressureHistory& history);

} // namespace sky::app
