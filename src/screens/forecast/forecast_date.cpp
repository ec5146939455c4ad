#include "screens/forecast/forecast_date.h"

#include <array>

namespace sky::app {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

} // namespace

std::string ordinal_suffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    default: return "th";
    }
}

std::string forecast_date_string(const DateTime& date)
{
    const int weekday = (date.weekday() % 7 + 7) % 7; // the clock counts 1 Monday .. 7 Sunday
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    return std::string(kWeekdays[static_cast<std::size_t>(weekday)]) + " " + std::to_string(date.day) +
           ordinal_suffix(date.day) + " " + kMonths[static_cast<std::size_t>(month - 1)];
}

} // namespace sky::app
