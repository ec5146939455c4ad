#pragma once
// The freshness of a saved place's weather now: its slot's time of the last good answer,
// and whether every request for it failed in the last ten minutes.

#include "model/app_state.h"
#include "platform/clock.h"
#include "weather/freshness.h"
#include "weather/lookup_outcomes.h"

namespace sky::weather {

// Slot i of the place table (0..49); `outcomes`: the lookups' recent outcomes, null when no
// lookup has run; `local_times`: also fill the local times the header names, which the
// cards' short line does without.
Freshness slot_freshness(const app::LocationTable& t, int slot, const Clock& clock, const LookupOutcomes* outcomes,
                         bool local_times = true);

} // namespace sky::weather
