// How old the weather on screen is, in words, for ages and failures; and the record of the
// lookups' outcomes that tells when every request of the last ten minutes failed.

#include "weather/freshness.h"
#include "weather/lookup_outcomes.h"
#include "weather/lookup_result.h"

#include <gtest/gtest.h>
#include <string>

namespace sky::weather {
namespace {

constexpr std::int64_t kMin = 60, kHour = 3600, kDay = 86400;

// Values an older save file holds without their time are shown, so are said to be old.
TEST(Freshness, ValuesOfAnUnknownTime)
{
    Freshness f;
    f.never = true;
    f.unknown_time = true;
    EXPECT_EQ(freshness_line(f), "Updated at an unknown time");
    EXPECT_EQ(freshness_short(f), "");
    f.offline = true;
    EXPECT_EQ(freshness_line(f), "Offline: showing the weather from an unknown time");
    EXPECT_EQ(freshness_short(f), "Offline");
}

TEST(Freshness, LinesForAgesAndFailures)
{
    const DateTime now{2026, 6, 15, 14, 30, 0};
    const struct Case {
        bool never;
        bool offline;
        std::int64_t age_s;
        const char* line;
        const char* short_line;
    } cases[] = {
        {true, false, 0, "No weather yet", ""},
        {true, true, 0, "No weather yet", ""}, // nothing to show from, offline or not
        {false, false, 0, "", ""},
        {false, false, 15 * kMin, "", ""}, // 15 minutes is still fresh
        {false, false, 15 * kMin + 1, "Updated 15 min ago", "15 min ago"},
        {false, false, 40 * kMin, "Updated 40 min ago", "40 min ago"},
        {false, false, 59 * kMin + 59, "Updated 59 min ago", "59 min ago"},
        {false, false, kHour, "Updated 13:30", "1 h ago"},
        {false, false, 14 * kHour + 25 * kMin, "Updated 00:05", "14 h ago"},
        {false, false, 14 * kHour + 31 * kMin, "Updated yesterday 23:59", "14 h ago"},
        {false, false, 20 * kHour + 25 * kMin, "Updated yesterday 18:05", "20 h ago"},
        // Exactly a day: the hours end and the days begin.
        {false, false, kDay - 1, "Updated yesterday 14:30", "23 h ago"},
        {false, false, kDay, "Updated yesterday 14:30", "1 day ago"},
        {false, false, kDay + 14 * kHour + 30 * kMin, "Updated yesterday 00:00", "1 day ago"},
        {false, false, kDay + 14 * kHour + 30 * kMin + 1, "Updated 13 Jun 23:59", "1 day ago"},
        {false, false, 2 * kDay - 1, "Updated 13 Jun 14:30", "1 day ago"},
        {false, false, 2 * kDay, "Updated 13 Jun 14:30", "2 days ago"},
        {false, false, kDay + 14 * kHour + 25 * kMin, "Updated yesterday 00:05", "1 day ago"},
        {false, false, 11 * kDay + 20 * kHour + 25 * kMin, "Updated 3 Jun 18:05", "11 days ago"},
        {false, false, 400 * kDay, "Updated 11 May 2025 14:30", "400 days ago"},
        {false, false, -5 * kMin, "", ""}, // from a clock set back: nothing to say
        // Every request of the last ten minutes failed: said whatever the age.
        {false, true, 10 * kMin, "Offline: showing the weather from 14:20", "Offline"},
        {false, true, 2 * kHour + 10 * kMin, "Offline: showing the weather from 12:20", "Offline"},
        {false, true, 15 * kHour + 10 * kMin, "Offline: showing the weather from yesterday 23:20", "Offline"},
        {false, true, 12 * kDay + 10 * kMin, "Offline: showing the weather from 3 Jun 14:20", "Offline"},
    };
    for (const Case& c : cases) {
        Freshness f;
        f.never = c.never;
        f.offline = c.offline;
        f.age_s = c.age_s;
        f.now = now;
        f.updated = now.plus_seconds(-c.age_s);
        EXPECT_EQ(freshness_line(f), c.line) << c.age_s << (c.offline ? " offline" : "");
        EXPECT_EQ(freshness_short(f), c.short_line) << c.age_s << (c.offline ? " offline" : "");
    }
}

TEST(Freshness, FromUnixSecondsInTheClocksLocalTime)
{
    const DateTime now_local{2026, 6, 15, 14, 30, 0};
    const FixedClock clock(now_local);
    const Freshness f = freshness_at(clock, clock.unix_now() - 40 * kMin, false);
    EXPECT_FALSE(f.never);
    EXPECT_EQ(f.age_s, 40 * kMin);
    EXPECT_EQ(f.updated, (DateTime{2026, 6, 15, 13, 50, 0}));
    EXPECT_EQ(f.now, now_local);
    EXPECT_TRUE(freshness_at(clock, 0, true).never);
}

TEST(LookupOutcomes, OfflineWhenEveryRequestOfTheLastTenMinutesFailed)
{
    const std::int64_t t0 = 1'780'000'000;
    const std::string place = "Brighton, England, United Kingdom";
    LookupOutcomes o;
    EXPECT_FALSE(o.offline(place, 0, t0)) << "nothing asked yet";

    o.answered(place, false, t0);
    EXPECT_TRUE(o.offline(place, 0, t0)) << "the only request failed";
    EXPECT_FALSE(o.offline(place, t0 - 5 * kMin, t0)) << "a good answer five minutes ago, from the slot";
    EXPECT_TRUE(o.offline(place, t0 - 11 * kMin, t0)) << "the slot's good answer is older than the window";
    EXPECT_FALSE(o.offline("Paris, France", 0, t0)) << "another place";
    EXPECT_FALSE(o.offline(place, 0, t0 + 10 * kMin + 1)) << "no request in the last ten minutes";

    o.answered(place, true, t0 + 60);
    EXPECT_FALSE(o.offline(place, 0, t0 + 120)) << "a good answer since";
    o.answered(place, false, t0 + 5 * kMin);
    EXPECT_FALSE(o.offline(place, 0, t0 + 6 * kMin)) << "the good answer is still within the window";
    o.answered(place, false, t0 + 12 * kMin);
    EXPECT_TRUE(o.offline(place, 0, t0 + 12 * kMin)) << "only failures in the last ten minutes";
}

TEST(LookupOutcomes, KeepsAtMostItsNumberOfPlacesForgettingTheLeastRecent)
{
    const std::int64_t t0 = 1'780'000'000;
    LookupOutcomes o;
    for (std::size_t i = 0; i <= LookupOutcomes::kMaxPlaces; ++i)
        o.answered("place " + std::to_string(i), false, t0 + static_cast<std::int64_t>(i));
    const std::int64_t now = t0 + static_cast<std::int64_t>(LookupOutcomes::kMaxPlaces);
    EXPECT_FALSE(o.offline("place 0", 0, now)) << "the least recent one is forgotten";
    EXPECT_TRUE(o.offline("place 1", 0, now));
    EXPECT_TRUE(o.offline("place " + std::to_string(LookupOutcomes::kMaxPlaces), 0, now));
}

// A last good answer said to be later than now came while the clock was ahead: its time
// is unknown, said so, and it counts as no good answer of the last ten minutes.
TEST(Freshness, ATimeLaterThanNowIsUnknown)
{
    const FixedClock clock(DateTime{2026, 6, 15, 14, 30, 0});
    const std::int64_t now = clock.unix_now();
    const std::pair<std::int64_t, bool> cases[] = {{now + 1, true}, {now + 6 * kHour, true}, {now, false}};
    for (const auto& [updated, unknown] : cases) {
        SCOPED_TRACE(updated - now);
        Freshness f = freshness_at(clock, updated, false);
        EXPECT_FALSE(f.never);
        EXPECT_EQ(f.later_than_now, unknown);
        EXPECT_EQ(freshness_line(f), unknown ? "Updated at an unknown time" : "");
        EXPECT_EQ(freshness_short(f), "");
        f = freshness_at(clock, updated, true);
        EXPECT_EQ(freshness_line(f), unknown ? "Offline: showing the weather from an unknown time"
                                             : "Offline: showing the weather from 14:30");
        EXPECT_EQ(freshness_short(f), "Offline");
    }

    const std::string place = "Brighton, England, United Kingdom";
    LookupOutcomes o;
    o.answered(place, false, now);
    EXPECT_TRUE(o.offline(place, now + 6 * kHour, now)) << "the slot's time from the future proves no answer";
    EXPECT_FALSE(o.offline(place, now, now));
}

TEST(Freshness, AnAnswersTimeReplacesOneFromTheFuture)
{
    const std::int64_t now = 1'780'000'000;
    const struct {
        std::int64_t kept, answer, after;
    } cases[] = {
        {0, now, now},                        // the first answer
        {now - 60, now, now},                 // a newer one
        {now, now - 600, now},                // one handed out again is older: the slot's stays
        {now + 6 * kHour, now - 600, now - 600}, // a kept time later than now is no time
        {now + 1, now, now},
    };
    for (const auto& c : cases) EXPECT_EQ(answer_time_after(c.kept, c.answer, now), c.after) << c.kept - now;
}

// The ten minutes' window at both of its edges, for failures and good answers.
TEST(LookupOutcomes, TheTenMinutesWindowAtItsEdges)
{
    const std::int64_t t0 = 1'780'000'000, window = LookupOutcomes::kOfflineSeconds;
    const std::string place = "Brighton, England, United Kingdom";
    LookupOutcomes o;
    o.answered(place, false, t0);
    EXPECT_TRUE(o.offline(place, 0, t0 + window)) << "a failure exactly ten minutes ago counts";
    EXPECT_FALSE(o.offline(place, 0, t0 + window + 1)) << "one a second older does not";
    EXPECT_FALSE(o.offline(place, t0 - 1, t0 - 1 + window)) << "a good answer exactly ten minutes ago counts";
    EXPECT_TRUE(o.offline(place, t0 - 1, t0 + window)) << "one a second older does not";
}

} // namespace
} // namespace sky::weather
