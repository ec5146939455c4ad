#include "app/time_of_day.h"

namespace sky::app {

int time_of_day(const DateTime& now, int hour_night_start, int hour_night_end)
{
    DateTime night_start = now;
    night_start.hour = hour_night_start;
    night_start.minute = night_start.second = 0;
    DateTime night_end = night_start;
    night_end.hour = hour_night_end;

    int t = time_of_day_before(now, night_start) ? 0 : 1;
    if (time_of_day_before(now, night_end)) t = 1;
    return t;
}

} // namespace sky::app
