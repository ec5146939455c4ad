#pragma once
// When a coming pressure fall is worth a desktop warning while the app is closed: once per
// fall, again only when it deepens by 3 hPa or a day has passed, never in the quiet hours
// of the night (a fall still coming is told at the first chance after them).

#include "weather/pressure_trend.h"

#include <cstdint>
#include <optional>

namespace sky::weather {

inline constexpr int kQuietFromHour = 22, kQuietUntilHour = 7; // local time, [22:00, 07:00)
inline constexpr double kWarnAgainDeeperHpa = 3;
inline constexpr std::int64_t kWarnAgainSeconds = 24 * 3600;

// What was last told.
struct PressureWarning {
    std::int64_t told = 0; // Unix seconds; 0 for never
    double fall = 0;       // hPa, positive
    std::int64_t low = 0;  // Unix seconds of the lowest step it named
    friend bool operator==(const PressureWarning&, const PressureWarning&) = default;
};

bool quiet_hour(int local_hour);

// True when `coming` falls by the threshold or more and is not the fall last told. It is
// that fall while that one's low still lies ahead, it was told less than a day ago and
// this is less than 3 hPa deeper. A warning from the future (a clock set back) holds
// nothing back. The quiet hours are the caller's: it knows the local time.
bool pressure_warning_due(const std::optional<PressureOutlook>& coming, std::optional<double> threshold,
                          const PressureWarning& last, std::int64_t now);

} // namespace sky::weather
