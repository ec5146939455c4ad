#include "weather/pressure_warning.h"

#include <cmath>

namespace sky::weather {

bool quiet_hour(int local_hour) { return local_hour >= kQuietFromHour || local_hour < kQuietUntilHour; }

bool pressure_warning_due(const std::optional<PressureOutlook>& coming, std::optional<double> threshold,
                          const PressureWarning& last, std::int64_t now)
{
    if (!coming || !threshold || !std::isfinite(coming->change)) return false;
    const double fall = -coming->change;
    if (fall < *threshold) return false;
    if (last.told <= 0 || last.told > now) return true;
    if (now - last.told >= kWarnAgainSeconds) return true;
    if (last.low < now) return true; // that fall is over: this one is another
    return fall >= last.fall + kWarnAgainDeeperHpa;
}

} // namespace sky::weather
