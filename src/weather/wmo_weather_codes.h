#pragma once
// Open-Meteo reports the weather as a WMO code (the "ww" table's 28 that it uses); the
// app judges by the keyed service's condition codes. One table turns the first into the
// second, so that intensities, weather classes and pictures come out as a keyed answer
// of the same weather would give them.

#include <optional>

namespace sky::weather {

// The condition code for a WMO weather code; nothing for a code outside the table.
std::optional<int> condition_code_of_wmo(int wmo_code);

} // namespace sky::weather
