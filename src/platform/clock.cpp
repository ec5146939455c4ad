#include "platform/clock.h"

#include <QDateTime>

namespace sky {

namespace {

QDateTime to_qt(const DateTime& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

DateTime from_qt(const QDateTime& q)
{
    const QDate d = q.date();
    const QTime tm = q.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}

} // namespace

bool DateTime::valid() const { return to_qt(*this).isValid(); }

int DateTime::weekday() const { return QDate(year, month, day).dayOfWeek(); }

int DateTime::day_of_year() const { return QDate(year, month, day).dayOfYear(); }

int DateTime::hour_of_year() const { return (day_of_year() - 1) * 24 + hour; }

DateTime DateTime::plus_days(int days) const
{
    // Calendar days, so the time of day stays put across daylight-saving changes.
    const QDate d = QDate(year, month, day).addDays(days);
    return {d.year(), d.month(), d.day(), hour, minute, second};
}

DateTime DateTime::plus_seconds(std::int64_t s) const
{
    // Plain wall-clock arithmetic (UTC), so a fixed test clock never meets a DST gap.
    QDateTime q(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    return from_qt(q.addSecs(s));
}

std::int64_t Clock::unix_now() const { return utc_seconds(now()); }

DateTime Clock::local_time(std::int64_t unix_seconds) const { return utc_date_time(unix_seconds); }

DateTime SystemClock::now() const { return from_qt(QDateTime::currentDateTime()); }

std::int64_t SystemClock::unix_now() const { return QDateTime::currentSecsSinceEpoch(); }

std::int64_t utc_seconds(const DateTime& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::UTC).toSecsSinceEpoch();
}

DateTime utc_date_time(std::int64_t seconds) { return from_qt(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)); }

DateTime SystemClock::local_time(std::int64_t unix_seconds) const
{
    return from_qt(QDateTime::fromSecsSinceEpoch(unix_seconds).toLocalTime());
}

} // namespace sky
