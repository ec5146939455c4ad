#include "weather/freshness.h"

#include <array>
#include <cstdio>

namespace sky::weather {

namespace {

std::string clock_time(const DateTime& t)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour % 100, t.minute % 100);
    return buf;
}

bool same_day(const DateTime& a, const DateTime& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

} // namespace

std::string when_text(const DateTime& t, const DateTime& now)
{
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (same_day(t, now)) return clock_time(t);
    if (same_day(t, now.plus_days(-1))) return "yesterday " + clock_time(t);
    const std::string month = t.month >= 1 && t.month <= 12 ? kMonths[static_cast<std::size_t>(t.month - 1)] : "";
    std::string date = std::to_string(t.day) + " " + month;
    if (t.year != now.year) date += " " + std::to_string(t.year);
    return date + " " + clock_time(t);
}

namespace {
std::string when(const DateTime& t, const DateTime& now) { return when_text(t, now); }
} // namespace

std::string freshness_line(const Freshness& f)
{
    if (f.never && f.unknown_time) return f.offline ? kOfflineUnknown : kUpdatedUnknown;
    if (f.never) return kNoWeatherYet;
    if (f.later_than_now) return f.offline ? kOfflineUnknown : kUpdatedUnknown;
    if (f.offline) return "Offline: showing the weather from " + when(f.updated, f.now);
    if (f.age_s <= kFreshSeconds) return {};
    if (f.age_s < 60 * 60) return "Updated " + std::to_string(f.age_s / 60) + " min ago";
    return "Updated " + when(f.updated, f.now);
}

std::string freshness_short(const Freshness& f)
{
    if (f.never) return f.unknown_time && f.offline ? kOfflineShort : "";
    if (f.offline) return kOfflineShort;
    if (f.age_s <= kFreshSeconds) return {};
    if (f.age_s < 60 * 60) return std::to_string(f.age_s / 60) + " min ago";
    if (f.age_s < 24 * 60 * 60) return std::to_string(f.age_s / 3600) + " h ago";
    const std::int64_t days = f.age_s / 86400;
    return std::to_string(days) + (days == 1 ? " day ago" : " days ago");
}

Freshness freshness_at(const Clock& clock, std::int64_t updated, bool offline)
{
    Freshness f;
    f.never = updated <= 0;
    f.offline = offline;
    f.later_than_now = !f.never && updated > clock.unix_now();
    f.age_s = f.never || f.later_than_now ? 0 : clock.unix_now() - updated;
    if (!f.never) f.updated = clock.local_time(updated);
    f.now = clock.now();
    return f;
}

} // namespace sky::weather
