#pragma once
// A place's pressure over the last days as a short series: at most one sample an hour (the
// latest of that hour), oldest first, nothing older than 7 days before the newest sample.
// A gap (the app was closed) stays a gap: nothing is filled in. The clock decides nothing
// that is lost: a sample later than now (taken while the clock was ahead, or now that it
// is set back) is kept, and left out of the changes, until newer samples age it out.

#include <cstdint>
#include <vector>

namespace sky::weather {

struct PressureSample {
    std::int64_t time = 0; // Unix seconds
    double hpa = 0;
    friend bool operator==(const PressureSample&, const PressureSample&) = default;
};

using PressureSeries = std::vector<PressureSample>;

inline constexpr std::int64_t kPressureKeepSeconds = 7 * 24 * 3600;
inline constexpr std::int64_t kPressureSampleSeconds = 3600; // one sample per clock hour
// Whatever a barometer or the service may report, at any altitude people live; anything
// else is no pressure at all (a default 0, a broken sensor).
inline constexpr double kPressureLowest = 300, kPressureHighest = 1100; // hPa

bool pressure_plausible(double hpa);

// Takes a sample: it replaces an earlier one of the same hour, an older one of the same
// hour is ignored, and samples older than 7 days before the newest are dropped (before
// `now`, when the newest is later than that: a clock set back drops nothing). A sample
// from the future or one that is no pressure is not taken. True when the series changed.
bool pressure_series_add(PressureSeries& series, PressureSample sample, std::int64_t now);

// The samples a reader could take from storage, in any order: those that are no pressure,
// or older than 7 days before the newest (or before `now`, when that is earlier), are
// dropped; of one hour the latest is kept; oldest first. Later than now is kept.
PressureSeries pressure_series_clean(std::vector<PressureSample> samples, std::int64_t now);

// The latest sample not later than `now`, or null.
const PressureSample* pressure_latest(const PressureSeries& series, std::int64_t now);

} // namespace sky::weather
