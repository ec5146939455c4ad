// The pressure history's arithmetic: one sample an hour, what a reader may take, the 3- and
// 24-hour changes, the forecast's outlook, the gauge's arrow and the day card's warning.

#include "platform/clock.h"
#include "weather/pressure_alert.h"
#include "weather/pressure_history.h"
#include "weather/pressure_series.h"
#include "weather/pressure_trend.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sky::weather {
namespace {

constexpr std::int64_t kHour = 3600, kMinute = 60;
// 2026-06-15 12:00 UTC
const std::int64_t kNow = utc_seconds({2026, 6, 15, 12, 0, 0});

// Hourly samples from `hours_back` hours before now up to now, falling `per_hour` hPa an hour.
PressureSeries hourly(int hours_back, double per_hour, double now_hpa = 1000)
{
    PressureSeries s;
    for (int h = hours_back; h >= 0; --h)
        s.push_back({kNow - h * kHour, now_hpa + per_hour * h});
    return s;
}

TEST(PressureSeries, OneSampleAnHourTheLatestOfIt)
{
    PressureSeries s;
    EXPECT_TRUE(pressure_series_add(s, {kNow - 50 * kMinute, 1010}, kNow));  // 11:10
    EXPECT_TRUE(pressure_series_add(s, {kNow - 20 * kMinute, 1011}, kNow));  // 11:40 replaces it
    EXPECT_FALSE(pressure_series_add(s, {kNow - 30 * kMinute, 1012}, kNow)); // older in that hour
    EXPECT_FALSE(pressure_series_add(s, {kNow - 20 * kMinute, 1011}, kNow)); // the same again
    EXPECT_TRUE(pressure_series_add(s, {kNow, 1009}, kNow));                 // 12:00, a new hour
    EXPECT_TRUE(pressure_series_add(s, {kNow - 3 * kHour, 1015}, kNow));     // a late one, in order
    EXPECT_EQ(s, (PressureSeries{{kNow - 3 * kHour, 1015}, {kNow - 20 * kMinute, 1011}, {kNow, 1009}}));
}

TEST(PressureSeries, NothingFromTheFutureNoPressureOrOlderThanAWeek)
{
    PressureSeries s{{kNow - 7 * 24 * kHour - 1, 1000}, {kNow - 2 * kHour, 1001}};
    // A sample from the future is not taken, and the clock alone lets nothing go.
    EXPECT_FALSE(pressure_series_add(s, {kNow + kMinute, 1002}, kNow));
    EXPECT_EQ(s.size(), 2u);
    // Taking a sample lets go what is more than a week older than it.
    EXPECT_TRUE(pressure_series_add(s, {kNow, 1002}, kNow));
    EXPECT_EQ(s, (PressureSeries{{kNow - 2 * kHour, 1001}, {kNow, 1002}}));
    for (const double bad : {0.0, -5.0, 5000.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(pressure_series_add(s, {kNow, bad}, kNow)) << bad;
    EXPECT_EQ(s.size(), 2u);
}

TEST(PressureSeries, AReaderDropsWhatItCannotTakeAndKeepsTheRest)
{
    const std::vector<PressureSample> stored{
        {kNow - 1 * kHour, 1004},         // kept
        {kNow + 10, 1003},                // later than now: kept, for a clock set back
        {kNow - 8 * 24 * kHour, 1002},    // older than 7 days
        {kNow - 5 * kHour, std::nan("")}, // no number
        {kNow - 3 * kHour + 100, 1006},   // two in one hour: the later one stays
        {kNow - 3 * kHour + 2000, 1007},
        {kNow - 6 * kHour, 0},         // no pressure
        {kNow - 7 * 24 * kHour, 1001}, // exactly a week: kept
    };
    EXPECT_EQ(pressure_series_clean(stored, kNow),
              (PressureSeries{{kNow - 7 * 24 * kHour, 1001}, {kNow - 3 * kHour + 2000, 1007}, {kNow - kHour, 1004},
                              {kNow + 10, 1003}}));
}

struct ChangeCase {
    const char* name;
    PressureSeries series;
    std::optional<double> three_hours, day;
};

TEST(PressureTrend, ChangesOverThreeAndTwentyFourHours)
{
    auto without = [](PressureSeries s, std::int64_t from_back, std::int64_t to_back) {
        std::erase_if(s,
                      [&](const PressureSample& p) { return p.time >= kNow - from_back && p.time <= kNow - to_back; });
        return s;
    };
    const ChangeCase cases[] = {
        {"steady", hourly(30, 0), 0.0, 0.0},
        {"falling 1 an hour", hourly(30, 1), -3.0, -24.0},
        {"rising half an hour", hourly(30, -0.5), 1.5, 12.0},
        {"empty", {}, std::nullopt, std::nullopt},
        {"one sample", {{kNow, 1000}}, std::nullopt, std::nullopt},
        // The latest sample must stand for now: 91 minutes is too old.
        {"latest too old", {{kNow - 4 * kHour, 1010}, {kNow - 91 * kMinute, 1000}}, std::nullopt, std::nullopt},
        {"latest 90 minutes old",
         {{kNow - 3 * kHour - 30 * kMinute, 1010}, {kNow - 90 * kMinute, 1000}},
         -10.0,
         std::nullopt},
        // A gap around 3 hours ago: the nearest then lies beyond 90 minutes.
        {"gap at 3 h", without(hourly(30, 1), 4 * kHour + 31 * kMinute, 91 * kMinute), std::nullopt, -24.0},
        // The app closed from 22 to 2 hours ago (a restart in between): 24 h still known from before.
        {"closed for 20 hours", without(hourly(30, 1), 22 * kHour - 1, 3 * kHour + 1), -3.0, -24.0},
        {"closed around 24 h ago", without(hourly(30, 1), 26 * kHour, 22 * kHour), -3.0, std::nullopt},
        // The nearest to 24 h before within 90 minutes, here 25.5 h back.
        {"24 h from 90 minutes off", {{kNow - 25 * kHour - 30 * kMinute, 1012}, {kNow, 1004}}, std::nullopt, -8.0},
        {"24 h just beyond", {{kNow - 25 * kHour - 31 * kMinute, 1012}, {kNow, 1004}}, std::nullopt, std::nullopt},
    };
    for (const ChangeCase& c : cases) {
        EXPECT_EQ(pressure_change(c.series, kNow, kTrendShortSeconds), c.three_hours) << c.name;
        EXPECT_EQ(pressure_change(c.series, kNow, kTrendDaySeconds), c.day) << c.name;
    }
}

TEST(PressureTrend, ArrowFromTheThreeHourChange)
{
    const std::pair<std::optional<double>, PressureArrow> cases[] = {
        {std::nullopt, PressureArrow::none}, {0.0, PressureArrow::steady},        {1.0, PressureArrow::rising},
        {0.99, PressureArrow::steady},       {-0.99, PressureArrow::steady},      {-1.0, PressureArrow::falling},
        {-2.99, PressureArrow::falling},     {-3.0, PressureArrow::falling_fast}, {-9.0, PressureArrow::falling_fast},
        {std::nan(""), PressureArrow::none},
    };
    for (const auto& [change, arrow] : cases)
        EXPECT_EQ(pressure_arrow(change), arrow) << change.value_or(-999);
    // Hundredths, as the values are kept: 1010.2 after 1013.2 is a fall of 3, fast.
    EXPECT_EQ(pressure_arrow(pressure_change({{kNow - 3 * kHour, 1013.2}, {kNow, 1010.2}}, kNow, kTrendShortSeconds)),
              PressureArrow::falling_fast);
}

// A forecast of three-hour steps from `first` on, its pressures as given.
PressureForecast steps_from(std::int64_t first, const std::vector<double>& hpa)
{
    PressureForecast f;
    f.fetched = kNow;
    for (std::size_t i = 0; i < hpa.size(); ++i)
        f.steps.push_back({first + static_cast<std::int64_t>(i) * 3 * kHour, hpa[i]});
    return f;
}

TEST(PressureTrend, OutlookToTheLowestStepOfTheNextDay)
{
    // Steps at 11:00, 14:00, ...: now (12:00) lies a third of the way to the second.
    const auto f = steps_from(kNow - kHour, {1012, 1009, 1006, 1004, 1003, 1001, 1000, 999, 1002, 990});
    const auto o = pressure_outlook(f, kNow);
    ASSERT_TRUE(o.has_value());
    EXPECT_DOUBLE_EQ(o->change, 999 - 1011.0); // 08:00 tomorrow; the 990 at 14:00 lies beyond 24 h
    EXPECT_EQ(o->at, kNow - kHour + 7 * 3 * kHour);

    // The first step less than 3 hours ahead stands for now.
    const auto ahead = pressure_outlook(steps_from(kNow + 2 * kHour, {1010, 1008, 1012}), kNow);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_DOUBLE_EQ(ahead->change, -2);
    // Rising all day: the lowest is the next step, a small rise.
    const auto rising = pressure_outlook(steps_from(kNow - kHour, {1000, 1003, 1006}), kNow);
    ASSERT_TRUE(rising.has_value());
    EXPECT_DOUBLE_EQ(rising->change, 2);

    EXPECT_FALSE(pressure_outlook(steps_from(kNow + 4 * kHour, {1010, 1000}), kNow));      // does not cover now
    EXPECT_FALSE(pressure_outlook(steps_from(kNow - 9 * kHour, {1010, 1000, 990}), kNow)); // all past
    EXPECT_FALSE(pressure_outlook({}, kNow));
}

TEST(PressureTrend, ForecastStepsFromADecodedAnswer)
{
    forecast_report answer(3);
    for (int i = 0; i < 3; ++i) {
        answer[i].status = 1;
        answer[i].time = kNow + i * 3 * kHour;
        answer[i].time_local = *answer[i].time + 3600;
        answer[i].pressure = 1010 - i;
    }
    answer[1].pressure.reset(); // a step without a pressure is left out
    const auto f = pressure_forecast_from(answer, kNow);
    EXPECT_EQ(f.steps, (PressureSeries{{kNow, 1010}, {kNow + 6 * kHour, 1008}}));
    EXPECT_EQ(f.utc_offset, 3600);
    EXPECT_EQ(f.fetched, kNow);
}

// Each comparison of the changes at its edge, and the hundredths that keep a fall of
// 1024.1 to 1019.1 at 5 hPa.
TEST(PressureTrend, ChangesAtEveryEdge)
{
    const std::int64_t tolerance = kTrendToleranceSeconds;
    const struct {
        const char* name;
        PressureSeries series;
        std::int64_t span;
        std::optional<double> change;
    } cases[] = {
        // 1019.1 - 1024.1 is -4.999999999999886 in doubles: -5 as the values are kept.
        {"hundredths", {{kNow - 24 * kHour, 1024.1}, {kNow, 1019.1}}, kTrendDaySeconds, -5.0},
        {"a single sample 90 minutes old", {{kNow - tolerance, 1000}}, kTrendShortSeconds, std::nullopt},
        {"a single sample now", {{kNow, 1000}}, kTrendShortSeconds, std::nullopt},
        {"latest 90 minutes and a second old", {{kNow - 4 * kHour, 1010}, {kNow - tolerance - 1, 1000}},
         kTrendShortSeconds, std::nullopt},
        {"before exactly 90 minutes off", {{kNow - 3 * kHour - tolerance, 1010}, {kNow, 1000}}, kTrendShortSeconds,
         -10.0},
        {"before 90 minutes and a second off", {{kNow - 3 * kHour - tolerance - 1, 1010}, {kNow, 1000}},
         kTrendShortSeconds, std::nullopt},
        {"two equally near: the later",
         {{kNow - 3 * kHour - 30 * kMinute, 1010}, {kNow - 3 * kHour + 30 * kMinute, 1006}, {kNow, 1000}},
         kTrendShortSeconds,
         -6.0},
        {"a sample later than now is left out", {{kNow - 3 * kHour, 1010}, {kNow, 1000}, {kNow + kHour, 990}},
         kTrendShortSeconds, -10.0},
        {"only samples later than now", {{kNow + kHour, 990}, {kNow + 4 * kHour, 980}}, kTrendShortSeconds,
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pressure_change(c.series, kNow, c.span), c.change) << c.name;
    EXPECT_EQ(pressure_alert_line(pressure_change(cases[0].series, kNow, kTrendDaySeconds), std::nullopt, 5.0, 0, kNow),
              "Pressure falling fast: \u22125 hPa in 24 h");
}

TEST(PressureTrend, OutlookAtEveryEdge)
{
    const auto of = [](PressureSeries steps) {
        PressureForecast f;
        f.fetched = kNow;
        f.steps = std::move(steps);
        return pressure_outlook(f, kNow);
    };
    // The last step at now: no step ahead, nothing (and nothing read past the end).
    EXPECT_FALSE(of({{kNow - 3 * kHour, 1010}, {kNow, 1000}}));
    // The first step exactly 3 hours ahead stands for now; a second later it does not.
    const auto three = of({{kNow + 3 * kHour, 1010}, {kNow + 6 * kHour, 1005}});
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->change, -5.0);
    EXPECT_FALSE(of({{kNow + 3 * kHour + 1, 1010}, {kNow + 6 * kHour, 1005}}));
    // A step exactly 24 hours ahead counts; a second later it does not.
    const auto day = of({{kNow - kHour, 1010}, {kNow + 2 * kHour, 1010}, {kNow + 24 * kHour, 1000}});
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->change, -10.0);
    EXPECT_EQ(day->at, kNow + 24 * kHour);
    const auto beyond = of({{kNow - kHour, 1010}, {kNow + 2 * kHour, 1010}, {kNow + 24 * kHour + 1, 1000}});
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(beyond->change, 0.0);
    // Two lowest steps alike: the sooner one is when.
    const auto tie = of({{kNow - kHour, 1010}, {kNow + 2 * kHour, 1000}, {kNow + 5 * kHour, 1000}});
    ASSERT_TRUE(tie.has_value());
    EXPECT_EQ(tie->at, kNow + 2 * kHour);
    // Hundredths here too.
    const auto fall = of({{kNow, 1024.1}, {kNow + 3 * kHour, 1019.1}});
    ASSERT_TRUE(fall.has_value());
    EXPECT_EQ(fall->change, -5.0);
}

TEST(PressureTrend, ForecastStepsAreKeptUpToThirtyHours)
{
    forecast_report answer(2);
    for (int i = 0; i < 2; ++i) {
        answer[i].status = 1;
        answer[i].pressure = 1000 + i;
    }
    answer[0].time = kNow + 30 * kHour;
    answer[1].time = kNow + 30 * kHour + 1;
    EXPECT_EQ(pressure_forecast_from(answer, kNow).steps, (PressureSeries{{kNow + 30 * kHour, 1000}}));
}

struct LineCase {
    const char* name;
    std::optional<double> past;
    std::optional<double> coming;              // change to the lowest step
    std::int64_t coming_at = kNow + 6 * kHour; // 18:00 today
    std::string setting = "5";
    std::string line;
};

TEST(PressureAlert, TheDayCardsLine)
{
    const std::int64_t tomorrow_18 = kNow + 30 * kHour;
    const LineCase cases[] = {
        {"steady", 0.0, 0.0, kNow, "5", ""},
        {"past just short", -4.99, std::nullopt, 0, "5", ""},
        {"past at the threshold", -5.0, std::nullopt, 0, "5", "Pressure falling fast: \u22125 hPa in 24 h"},
        {"past beyond", -6.4, std::nullopt, 0, "5", "Pressure falling fast: \u22126 hPa in 24 h"},
        {"coming just short", std::nullopt, -4.9, tomorrow_18, "5", ""},
        {"coming at the threshold, forecast only", std::nullopt, -5.0, tomorrow_18, "5",
         "Pressure will fall 5 hPa by 18:00 tomorrow"},
        {"coming today", std::nullopt, -7.0, kNow + 9 * kHour, "5", "Pressure will fall 7 hPa by 21:00 today"},
        {"both, the coming larger", -6.0, -7.0, tomorrow_18, "5", "Pressure will fall 7 hPa by 18:00 tomorrow"},
        {"both, the past larger", -8.0, -7.0, tomorrow_18, "5", "Pressure falling fast: \u22128 hPa in 24 h"},
        {"rising a lot", 12.0, 9.0, tomorrow_18, "5", ""},
        {"off", -20.0, -20.0, tomorrow_18, "off", ""},
        {"threshold 3", -3.0, std::nullopt, 0, "3", "Pressure falling fast: \u22123 hPa in 24 h"},
        {"threshold 8, a fall of 7", -7.0, -7.5, tomorrow_18, "8", ""},
        {"threshold 8, a fall of 8", std::nullopt, -8.0, tomorrow_18, "8",
         "Pressure will fall 8 hPa by 18:00 tomorrow"},
        {"a setting that is none", -9.0, std::nullopt, 0, "4", ""},
    };
    for (const LineCase& c : cases) {
        std::optional<PressureOutlook> coming;
        if (c.coming) coming = PressureOutlook{*c.coming, c.coming_at};
        EXPECT_EQ(pressure_alert_line(c.past, coming, pressure_alert_threshold(c.setting), 0, kNow), c.line) << c.name;
    }
    // Times are the city's: two hours east, 16:00 UTC tomorrow is 18:00 there; and 23:00
    // UTC today already is tomorrow there.
    EXPECT_EQ(pressure_alert_line(std::nullopt, PressureOutlook{-6, kNow + 28 * kHour}, 5.0, 2 * kHour, kNow),
              "Pressure will fall 6 hPa by 18:00 tomorrow");
    EXPECT_EQ(pressure_alert_line(std::nullopt, PressureOutlook{-6, kNow + 11 * kHour}, 5.0, 2 * kHour, kNow),
              "Pressure will fall 6 hPa by 01:00 tomorrow");
}

TEST(PressureHistory, AnotherPlaceStartsTheSeriesAgain)
{
    PressureHistory h;
    const std::string brighton = "Brighton, England, United Kingdom", paris = "Paris, Île-de-France, France";
    for (int i = 3; i >= 0; --i)
        EXPECT_TRUE(h.take_answer(brighton, {kNow - i * kHour, 1000.0 + i}, kNow));
    h.take_forecast(brighton, steps_from(kNow - kHour, {1000, 990}));
    EXPECT_EQ(h.change(brighton, kNow, kTrendShortSeconds), -3.0);
    EXPECT_TRUE(h.outlook(brighton, kNow).has_value());
    // Nothing is said of a place the series is not about.
    EXPECT_EQ(h.change(paris, kNow, kTrendShortSeconds), std::nullopt);
    EXPECT_FALSE(h.outlook(paris, kNow).has_value());

    EXPECT_TRUE(h.take_answer(paris, {kNow, 1020}, kNow));
    EXPECT_EQ(h.place, paris);
    EXPECT_EQ(h.service, (PressureSeries{{kNow, 1020}}));
    EXPECT_TRUE(h.forecast.steps.empty());
    EXPECT_EQ(h.change(paris, kNow, kTrendShortSeconds), std::nullopt);
}

TEST(PressureHistory, KeptSamplesFillTheGapsWithoutDoublingAnHour)
{
    const std::string brighton = "Brighton, England, United Kingdom";
    PressureHistory h;
    h.take_answer(brighton, {kNow - 10 * kHour, 1010}, kNow);
    h.take_answer(brighton, {kNow - 2 * kHour + 5 * kMinute, 1003}, kNow);
    h.take_forecast(brighton, steps_from(kNow - 3 * kHour, {1000, 990}));
    h.forecast.fetched = kNow - 3 * kHour;
    // The watcher's hours while the app was closed, one of them an hour the app has too.
    const PressureSeries kept = {{kNow - 9 * kHour, 1009}, {kNow - 8 * kHour, 1008}, {kNow - 2 * kHour, 1002}};
    PressureForecast newer = steps_from(kNow - kHour, {1001, 995});
    newer.fetched = kNow - kHour;
    EXPECT_TRUE(h.take_kept(brighton, kept, newer, kNow));
    EXPECT_EQ(h.service, (PressureSeries{{kNow - 10 * kHour, 1010},
                                         {kNow - 9 * kHour, 1009},
                                         {kNow - 8 * kHour, 1008},
                                         {kNow - 2 * kHour + 5 * kMinute, 1003}}));
    EXPECT_EQ(h.forecast.fetched, kNow - kHour);
    // Taken twice, nothing changes; an older forecast is not taken over a newer one.
    PressureForecast older = newer;
    older.fetched = kNow - 2 * kHour;
    EXPECT_FALSE(h.take_kept(brighton, kept, older, kNow));
    EXPECT_EQ(h.forecast.fetched, kNow - kHour);
}

TEST(PressureHistory, TheArrowPrefersTheDevicesOwnBarometer)
{
    PressureHistory h;
    const std::string place = "Brighton, England, United Kingdom";
    h.place = place;
    h.service = hourly(4, 1); // -3 in 3 h: falling fast
    EXPECT_EQ(h.change_3h(place, kNow), -3.0);
    h.barometer = {{kNow, 980}}; // one reading tells nothing yet: the service's stands
    EXPECT_EQ(h.change_3h(place, kNow), -3.0);
    h.barometer = {{kNow - 3 * kHour, 979}, {kNow, 980}};
    EXPECT_EQ(h.change_3h(place, kNow), 1.0);                   // the barometer's own change, never mixed
    EXPECT_EQ(h.change(place, kNow, kTrendShortSeconds), -3.0); // the 24-h and card figures stay the service's
}

} // namespace
} // namespace sky::weather
