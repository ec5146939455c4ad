#pragma once
// Local date and time behind an injectable clock, so tests fix the hour.

#include <cstdint>
#include <memory>

namespace sky {

struct DateTime {
    int year = 2026, month = 1, day = 1;     // month 1..12, day 1..31
    int hour = 12, minute = 0, second = 0;   // 24-hour local time

    // 1 = Monday .. 7 = Sunday
    int weekday() const;
    // 1 = 1 January
    int day_of_year() const;
    // Whole hours since 1 January 00:00 of this year (0 .. 8783).
    int hour_of_year() const;
    // Seconds since local midnight, for comparing times of day.
    int seconds_of_day() const { return hour * 3600 + minute * 60 + second; }
    DateTime plus_days(int days) const;
    DateTime plus_seconds(std::int64_t seconds) const;
    bool valid() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The date and time `t` names when read as UTC, in seconds since 1970-01-01 00:00 UTC,
// and back. Local times of a forecast (Unix time plus the city's offset) read this way.
std::int64_t utc_seconds(const DateTime& t);
DateTime utc_date_time(std::int64_t seconds);

// True when a's time of day is earlier than b's, dates ignored.
inline bool time_of_day_before(const DateTime& a, const DateTime& b) { return a.seconds_of_day() < b.seconds_of_day(); }

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // The same moment in Unix seconds (UTC), as the services and the save file count time.
    // A clock that knows no time zone (a test's) counts its time as UTC.
    virtual std::int64_t unix_now() const;
    // The local time of such a count of seconds, the other way round.
    virtual DateTime local_time(std::int64_t unix_seconds) const;
};

// The device's local time.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
    std::int64_t unix_now() const override;
    DateTime local_time(std::int64_t unix_seconds) const override;
};

// A clock that stands still until a test moves it. Its local time is UTC.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t = {}) : t_(t) {}
    DateTime now() const override { return t_; }
    void set(DateTime t) { t_ = t; }
    void advance_seconds(std::int64_t s) { t_ = t_.plus_seconds(s); }

private:
    DateTime t_;
};

} // namespace sky
