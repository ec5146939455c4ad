#include "screens/home/gauge_grades.h"

#include "weather/weather_text.h"

#include <cmath>

namespace sky::app {

namespace {

int whole(double v) { return weather::whole_number(v); }

} // namespace

Color gauge_level_colour(GaugeLevel level, bool settled, const Palette& pal)
{
    switch (level) {
    case GaugeLevel::low: return pal.col_green_mild;
    case GaugeLevel::medium: return settled ? pal.col_amber_severe : pal.col_yellow_moderate;
    case GaugeLevel::high: return pal.col_red_severe;
    }
    return pal.col_green_mild;
}

Color temperature_colour(int t, const Palette& pal)
{
    if (t > 24 || t < 3) return pal.col_red_severe;
    if (t > 20 || t < 12) return pal.col_amber_severe;
    return pal.col_green_mild;
}

GaugeLevel humidity_level(double h)
{
    if (h >= 75) return GaugeLevel::high;
    if (h < 35) return GaugeLevel::low;
    return GaugeLevel::medium;
}

std::string humidity_text(double h) { return std::to_string(whole(h)) + "%"; }

GaugeLevel windspeed_level(double w)
{
    if (w >= 10) return GaugeLevel::high;
    if (w < 5) return GaugeLevel::low;
    return GaugeLevel::medium;
}

GaugeLevel pressure_level(double p)
{
    if (p > 1010) return GaugeLevel::high;
    if (p < 980) return GaugeLevel::low;
    return GaugeLevel::medium;
}

const char* pressure_text(GaugeLevel level)
{
    switch (level) {
    case GaugeLevel::low: return "LOW";
    case GaugeLevel::medium: return "MED";
    case GaugeLevel::high: return "HIGH";
    }
    return "MED";
}

} // namespace sky::app
