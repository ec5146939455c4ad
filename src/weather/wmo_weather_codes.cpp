#include "weather/wmo_weather_codes.h"

#include <array>
#include <utility>

namespace sky::weather {

namespace {

// WMO code -> condition code. Fog is "mist" (701), the one fog code the app shows; the
// freezing kinds are freezing rain (511); snow grains count as light snow.
constexpr std::array<std::pair<int, int>, 28> kTable{{
    {0, 800},  {1, 801},  {2, 802},  {3, 804},  {45, 701}, {48, 701}, {51, 300},
    {53, 301}, {55, 302}, {56, 511}, {57, 511}, {61, 500}, {63, 501}, {65, 502},
    {66, 511}, {67, 511}, {71, 600}, {73, 601}, {75, 602}, {77, 600}, {80, 520},
    {81, 521}, {82, 522}, {85, 620}, {86, 622}, {95, 211}, {96, 201}, {99, 212},
}};

} // namespace

std::optional<int> condition_code_of_wmo(int wmo_code)
{
    for (const auto& [wmo, condition] : kTable)
        if (wmo == wmo_code) return condition;
    return std::nullopt;
}

} // namespace sky::weather
