#pragma once
// Day or night from the local time: night from hour_night_start inclusive to
// hour_night_end exclusive, across midnight.

#include "platform/clock.h"

namespace sky::app {

// 0 by day, 1 at night.
int time_of_day(const DateTime& now, int hour_night_start, int hour_night_end);

} // namespace sky::app
