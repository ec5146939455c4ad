#include "weather/air_quality.h"

namespace sky::weather {

std::string pollen_type_name(PollenType t)
{
    switch (t) {
    case PollenType::alder:
        return "Alder";
    case PollenType::birch:
        return "Birch";
    case PollenType::grass:
        return "Grass";
    case PollenType::mugwort:
        return "Mugwort";
    case PollenType::olive:
        return "Olive";
    default:
        return "Ragweed";
    }
}

std::string pollen_series_name(PollenType t)
{
    std::string name = pollen_type_name(t);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name + "_pollen";
}

} // namespace sky::weather
