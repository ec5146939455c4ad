#pragma once
// The decoded air-quality answer: the European air-quality index and the six European
// pollen types, now and hour by hour. A value the service had no data for is absent, never
// 0: pollen exists only in Europe and in season.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky::weather {

// In the order the service names them and the diary and export list them.
enum class PollenType { alder, birch, grass, mugwort, olive, ragweed };
inline constexpr int kPollenTypes = 6;

// "Alder" … "Ragweed".
std::string pollen_type_name(PollenType t);
// The service's series name: "alder_pollen" … "ragweed_pollen".
std::string pollen_series_name(PollenType t);

struct AirQualityValues {
    std::optional<double> aqi;                              // European AQI, 0 and up
    std::array<std::optional<double>, kPollenTypes> pollen; // grains/m³, by PollenType
    std::optional<double> of(PollenType t) const { return pollen[static_cast<std::size_t>(t)]; }
    friend bool operator==(const AirQualityValues&, const AirQualityValues&) = default;
};

struct AirQualityHour {
    std::int64_t time = 0; // Unix seconds, UTC, the hour's start
    AirQualityValues values;
    friend bool operator==(const AirQualityHour&, const AirQualityHour&) = default;
};

struct AirQualityReport {
    bool ok = false;             // false: a failed answer, nothing else carries meaning
    std::int64_t utc_offset = 0; // seconds, the place's local time minus UTC
    std::optional<AirQualityHour> current;
    std::vector<AirQualityHour> hours; // in time order
};

} // namespace sky::weather
