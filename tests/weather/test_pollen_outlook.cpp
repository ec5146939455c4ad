// What an air-quality answer says: daily means of the local day, today's maxima so far, the
// home screen's words.

#include "weather/air_quality_decoder.h"
#include "weather/pollen_outlook.h"
#include "weather_test_support.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

using test::fixture;

constexpr std::int64_t kNoon = 1781524800; // 15 June 2026 12:00 UTC, 13:00 BST

// Hours of one UTC day from midnight, with a grass count each.
AirQualityReport grass_hours(std::int64_t offset, const std::vector<std::optional<double>>& grass,
                             std::int64_t first = 1781481600)
{
    AirQualityReport r;
    r.ok = true;
    r.utc_offset = offset;
    for (std::size_t i = 0; i < grass.size(); ++i) {
        AirQualityHour h;
        h.time = first + static_cast<std::int64_t>(i) * 3600;
        h.values.pollen[static_cast<std::size_t>(PollenType::grass)] = grass[i];
        r.hours.push_back(h);
    }
    return r;
}

TEST(PollenDays, ADaysLevelComesFromTheMeanOfItsLocalHours)
{
    const AirQualityReport r = air_quality_decode(fixture("air_quality_brighton_june.json"));
    const std::vector<PollenDay> days = pollen_days(r, kNoon);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_NEAR(*days[0].mean.of(PollenType::grass), 52.63, 0.01);
    EXPECT_EQ(days[0].highest, PollenLevel::high); // the peak, 162, would say so too; the mean decides
    EXPECT_EQ(days[0].highest_type, PollenType::grass);
    EXPECT_EQ(days[1].highest, PollenLevel::moderate);
    EXPECT_EQ(days[2].highest, PollenLevel::low);
    EXPECT_EQ(days[1].local_day, days[0].local_day + 1);

    // Nulls are left out of a mean, not counted as 0; a day of nulls has no level.
    const std::vector<PollenDay> gaps = pollen_days(grass_hours(0, {40, std::nullopt, 20, std::nullopt}), kNoon);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].mean.of(PollenType::grass), 30.0);
    const std::vector<PollenDay> none = pollen_days(grass_hours(0, {std::nullopt, std::nullopt}), kNoon);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0].highest.has_value());
}

TEST(PollenDays, TheLocalDayFollowsThePlacesOffset)
{
    // From 21:00 UTC the hours are the next day at +3 h.
    std::vector<std::optional<double>> grass(24, 10.0);
    grass[22] = grass[23] = 500.0;
    const auto utc = pollen_days(grass_hours(0, grass), kNoon);
    const auto east = pollen_days(grass_hours(3 * 3600, grass), kNoon);
    ASSERT_EQ(utc.size(), 1u);
    ASSERT_EQ(east.size(), 2u);
    EXPECT_EQ(east[0].mean.of(PollenType::grass), 10.0);                // 03:00 to 23:00 local
    EXPECT_NEAR(*east[1].mean.of(PollenType::grass), 1010.0 / 3, 1e-9); // 00:00 to 02:00 the next day
}

TEST(PollenToday, TheDiaryTakesTodaysMaximaUpToTheCurrentHour)
{
    const AirQualityReport r = air_quality_decode(fixture("air_quality_brighton_june.json"));
    const AirQualityValues m = today_maxima(r, kNoon);
    EXPECT_EQ(m.of(PollenType::grass), 162.0); // 12:00 BST, before the hour of now
    EXPECT_EQ(m.aqi, 36.0);
    EXPECT_EQ(m.of(PollenType::olive), 0.0); // data, and none in the air
    // Later hours of the day do not count yet; a type without data is absent.
    const AirQualityValues early = today_maxima(grass_hours(0, {5, 7, 900}), 1781481600 + 3600);
    EXPECT_EQ(early.of(PollenType::grass), 7.0);
    EXPECT_FALSE(early.of(PollenType::birch).has_value());
    EXPECT_FALSE(early.aqi.has_value());
    const AirQualityValues ny = today_maxima(air_quality_decode(fixture("air_quality_new_york.json")), kNoon);
    for (const auto& p : ny.pollen)
        EXPECT_FALSE(p.has_value());
}

TEST(PollenLineWords, WhatTheHomeScreenSays)
{
    const AirQualityReport high = air_quality_decode(fixture("air_quality_brighton_june.json"));
    const PollenLine h = pollen_line(high, kNoon);
    EXPECT_EQ(h.pollen, "Grass pollen high today: a day to keep windows closed");
    EXPECT_TRUE(h.high);
    EXPECT_EQ(h.air, "Air quality fair");
    EXPECT_EQ(h.joined(), "Grass pollen high today: a day to keep windows closed \u00b7 Air quality fair");

    // Today moderate, tomorrow of the same type low.
    std::vector<std::optional<double>> two_days(48, 40.0);
    for (int i = 24; i < 48; ++i)
        two_days[static_cast<std::size_t>(i)] = 12.0;
    const PollenLine m = pollen_line(grass_hours(0, two_days), kNoon);
    EXPECT_EQ(m.pollen, "Grass pollen moderate today, low tomorrow");
    EXPECT_FALSE(m.high);
    EXPECT_EQ(m.air, "");
    EXPECT_EQ(m.joined(), "Grass pollen moderate today, low tomorrow");

    const PollenLine ny = pollen_line(air_quality_decode(fixture("air_quality_new_york.json")), kNoon);
    EXPECT_EQ(ny.pollen, "No pollen data for this place");
    EXPECT_EQ(ny.air.rfind("Air quality ", 0), 0u);

    // In season's gaps the counts are real zeros: none in the air, said as such.
    EXPECT_EQ(pollen_line(grass_hours(0, std::vector<std::optional<double>>(24, 0.0)), kNoon).pollen,
              "No pollen in the air today");

    const PollenLine failed = pollen_line(AirQualityReport{}, kNoon);
    EXPECT_EQ(failed.joined(), "");
}

} // namespace
} // namespace sky::weather

namespace sky::weather {
namespace {

TEST(PollenToday, TheIndexOfTheMomentIsCurrentWithinItsHourThenTheForecastsHour)
{
    const AirQualityReport r = air_quality_decode(test::fixture("air_quality_brighton_june.json"));
    EXPECT_EQ(aqi_now(r, kNoon), 26.0);
    EXPECT_EQ(aqi_now(r, kNoon + 3599), 26.0);
    EXPECT_EQ(aqi_now(r, kNoon + 3 * 3600), 30.0);            // the hour of 15:00 UTC
    EXPECT_FALSE(aqi_now(r, kNoon + 10 * 86400).has_value()); // past the answer's days
}

} // namespace
} // namespace sky::weather
