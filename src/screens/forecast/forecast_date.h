#pragma once
// The header dates of the forecast panels: "Wednesday 23rd December".

#include "platform/clock.h"

#include <string>

namespace sky::app {

// The English ordinal suffix of a day of the month: "st", "nd", "rd" or "th".
std::string ordinal_suffix(int day);

// Weekday name, the day with its suffix, the month name, separated by blanks.
std::string forecast_date_string(const DateTime& date);

} // namespace sky::app
