#pragma once
// Levels, not counts: the one table of pollen levels by type and of the European
// air-quality index's bands, with their words.

#include "weather/air_quality.h"

#include <string>

namespace sky::weather {

// 0..4, the number the insight counts by.
enum class PollenLevel { none = 0, low = 1, moderate = 2, high = 3, very_high = 4 };

// A day's level from its mean count (grains/m³).
PollenLevel pollen_level(PollenType t, double grains);
// "none", "low", "moderate", "high", "very high".
std::string pollen_level_word(PollenLevel l);

enum class AirQuality { good, fair, moderate, poor, very_poor, extremely_poor };
AirQuality air_quality_of(double european_aqi);
// "good", "fair", "moderate", "poor", "very poor", "extremely poor".
std::string air_quality_word(AirQuality q);

} // namespace sky::weather
