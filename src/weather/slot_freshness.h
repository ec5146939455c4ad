#pragma once
// The freshness of a saved place's weather now: its slot's time of the last good answer,
// and whether the lookup controller saw every request for it fail in the last ten minutes.

#include "platform/runtime.h"
#include "weather/freshness.h"

namespace sky::weather {

// Slot i of the place table (0..49); `local_times`: also fill the local times the header
// names, which the cards' short line does without.
Freshness slot_freshness(Runtime& rt, int slot, bool local_times = true);

} // namespace sky::weather
