#pragma once
// How old the weather on screen is, in words: under the home header and on the saved-places
// cards. Pure functions of the times; the caller finds them (the slot's time of its last
// good answer, the lookup outcomes, the clock).

#include "platform/clock.h"

#include <cstdint>
#include <string>

namespace sky::weather {

inline constexpr const char* kNoWeatherYet = "No weather yet";
inline constexpr const char* kOfflineShort = "Offline";
// Values held from before the app kept their time (an older save file), or whose time is
// later than now (kept while the clock was ahead).
inline constexpr const char* kUpdatedUnknown = "Updated at an unknown time";
inline constexpr const char* kOfflineUnknown = "Offline: showing the weather from an unknown time";
// Weather up to this old is fresh and not spoken of.
inline constexpr std::int64_t kFreshSeconds = 15 * 60;

struct Freshness {
    bool never = false;     // no good answer ever came for the place, as far as is known
    bool unknown_time = false; // never, yet the place holds values: from an unknown time
    bool offline = false;   // every request of the last ten minutes failed
    bool later_than_now = false; // the last good answer's time is later than now (the clock was ahead)
    std::int64_t age_s = 0; // since the last good answer
    DateTime updated;       // local time of the last good answer
    DateTime now;           // local time now
};

// "14:20" today, "yesterday 14:20", "3 Jun 14:20", with the year when it is another one.
std::string when_text(const DateTime& t, const DateTime& now);

// The header's line: "No weather yet"; for values of an unknown time "Updated at an
// unknown time" (offline: "Offline: showing the weather from an unknown time"), a time
// later than now included; "Offline: showing the weather from 14:20" (or "from yesterday
// 14:20", "from 3 Jun 14:20"); past 15 minutes "Updated 40 min ago", from an hour on
// "Updated 14:20", "Updated yesterday 18:05", "Updated 3 Jun 18:05"; else "".
std::string freshness_line(const Freshness& f);

// The cards' short line: "Offline", past 15 minutes "40 min ago", "3 h ago", "2 days ago";
// else "" (a card says "no weather yet" in its own words; an unknown time goes unsaid).
std::string freshness_short(const Freshness& f);

// The freshness now of a place whose last good answer came at `updated` (Unix seconds, 0
// never), the local times as the clock tells them. Later than now is unknown.
Freshness freshness_at(const Clock& clock, std::int64_t updated, bool offline);

} // namespace sky::weather
