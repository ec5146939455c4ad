#pragma once
// Which of the diary's days count for a symptom, and which symptoms get a card.

#include "screens/insight/insight_figures.h"
#include "storage/diary.h"

#include <optional>
#include <vector>

namespace sky::app::insight {

// The day's pollen factor: the highest level (0..4) of any type recorded, by the level
// table; nothing when no type was.
std::optional<double> pollen_level_of(const storage::DayWeather& w);

// A symptom's counted days: its level 1..4 and the recorded weather; the pressure change
// only on the days it is known.
SymptomSample symptom_sample(const storage::Diary& diary, int slot);

// The slots that get a card, in slot order: every titled slot, but the fifth default
// ("Unspecified") only once the diary holds a level for it.
std::vector<int> tracked_slots(const storage::Diary& diary);

} // namespace sky::app::insight
