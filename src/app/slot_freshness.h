#pragma once
// A saved place's freshness as the running app knows it: the place table and the lookup
// controller's recent outcomes.

#include "platform/runtime.h"
#include "weather/freshness.h"

namespace sky::app {

// Slot i of the place table (0..49); see weather::slot_freshness.
weather::Freshness slot_freshness(Runtime& rt, int slot, bool local_times = true);

} // namespace sky::app
