#include "weather/pollen_levels.h"

namespace sky::weather {

namespace {

// Lower bounds, grains/m³ as a daily mean, of low, moderate, high and very high; below the
// first, none. After the French RNSA / Atmo scale as open-source weather apps use it. A
// guide only: ragweed troubles many people at counts below its "moderate".
struct Bounds {
    double low, moderate, high, very_high;
};

Bounds bounds_of(PollenType t)
{
    switch (t) {
    case PollenType::alder:
    case PollenType::birch:
        return {1, 60, 100, 500};
    case PollenType::olive:
        return {1, 100, 200, 500};
    default: // grass, mugwort, ragweed
        return {1, 30, 50, 250};
    }
}

} // namespace

PollenLevel pollen_level(PollenType t, double grains)
{
    const Bounds b = bounds_of(t);
    if (grains >= b.very_high) return PollenLevel::very_high;
    if (grains >= b.high) return PollenLevel::high;
    if (grains >= b.moderate) return PollenLevel::moderate;
    if (grains >= b.low) return PollenLevel::low;
    return PollenLevel::none;
}

std::string pollen_level_word(PollenLevel l)
{
    switch (l) {
    case PollenLevel::low:
        return "low";
    case PollenLevel::moderate:
        return "moderate";
    case PollenLevel::high:
        return "high";
    case PollenLevel::very_high:
        return "very high";
    default:
        return "none";
    }
}

// The European Environment Agency's bands of its index.
AirQuality air_quality_of(double european_aqi)
{
    if (european_aqi < 20) return AirQuality::good;
    if (european_aqi < 40) return AirQuality::fair;
    if (european_aqi < 60) return AirQuality::moderate;
    if (european_aqi < 80) return AirQuality::poor;
    if (european_aqi < 100) return AirQuality::very_poor;
    return AirQuality::extremely_poor;
}

std::string air_quality_word(AirQuality q)
{
    switch (q) {
    case AirQuality::good:
        return "good";
    case AirQuality::fair:
        return "fair";
    case AirQuality::moderate:
        return "moderate";
    case AirQuality::poor:
        return "poor";
    case AirQuality::very_poor:
        return "very poor";
    default:
        return "extremely poor";
    }
}

} // namespace sky::weather
