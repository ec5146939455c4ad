#include "weather/weather_decoders.h"
#include "weather/pressure_trend.h"

#include "weather/weather_test_support.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

using test::fixture;
using test::kIconBase;
using test::LogCapture;

TEST(ForecastDecode, ReadsEveryStepInOrder)
{
    LogCapture log;
    const forecast_report f = weather_forecast_decode(fixture("forecast_2654710.json"), kIconBase);
    ASSERT_EQ(f.size(), 40u);

    const weather_report& first = f.front();
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.temp, 281.15);
    EXPECT_EQ(first.wind_speed, 1.5);
    EXPECT_EQ(first.clouds, 0);
    EXPECT_EQ(first.first_code, 800);
    EXPECT_EQ(first.iconurl, "http://icons.test/img/w/01n.png");
    EXPECT_EQ(first.time, 1766404800);
    EXPECT_EQ(first.time_local, 1766404800); // the city's offset is 0
    EXPECT_EQ(first.time_string, "2025-12-22 12:00:00");

    EXPECT_EQ(f[1].time, 1766404800 + 3 * 3600);
    EXPECT_EQ(f.back().time_string, "2025-12-27 09:00:00");
    EXPECT_EQ(f.back().first_code, 602);
    EXPECT_DOUBLE_EQ(f.back().snow, 1);
    EXPECT_TRUE(log.captured().empty());
}

TEST(ForecastDecode, LocalTimeAddsTheCityOffset)
{
    const std::string steps = R"("list":[{"dt":1000,"dt_txt":"x","main":{}},{"main":{}}])";
    const forecast_report with_city =
        weather_forecast_decode("{" + steps + R"(,"city":{"timezone":-18000}})", kIconBase);
    ASSERT_EQ(with_city.size(), 2u);
    EXPECT_EQ(with_city[0].time, 1000);
    EXPECT_EQ(with_city[0].time_local, 1000 - 18000);
    EXPECT_EQ(with_city[0].time_string, "x");
    EXPECT_FALSE(with_city[1].time || with_city[1].time_local || with_city[1].time_string); // no "dt"

    // Without "city"/"timezone" the step's local time is its UTC time.
    const forecast_report without_city = weather_forecast_decode("{" + steps + "}", kIconBase);
    ASSERT_EQ(without_city.size(), 2u);
    EXPECT_EQ(without_city[0].time_local, 1000);
}

// No place keeps a time more than 18 hours from UTC: a larger offset (a hostile service's
// 9e15) counts as absent, both edges kept.
TEST(ForecastDecode, AnOffsetBeyondEighteenHoursIsNone)
{
    const std::string steps = R"("list":[{"dt":1000,"main":{}}])";
    const std::pair<const char*, std::int64_t> cases[] = {
        {"64800", 1000 + 64800},   {"-64800", 1000 - 64800}, {"64801", 1000},
        {"-64801", 1000},          {"9e15", 1000},           {"-9e15", 1000},
        {"86400", 1000},           {"19800", 1000 + 19800},
    };
    for (const auto& [offset, local] : cases) {
        const forecast_report f =
            weather_forecast_decode("{" + steps + R"(,"city":{"timezone":)" + offset + "}}", kIconBase);
        ASSERT_EQ(f.size(), 1u) << offset;
        EXPECT_EQ(f[0].time_local, local) << offset;
    }
    // And so the pressure warning's times are shown in UTC, not 10^15 seconds away.
    const std::string hostile = R"({"list":[{"dt":1000,"main":{"pressure":1000}}],"city":{"timezone":9e15}})";
    const auto pf = pressure_forecast_from(weather_forecast_decode(hostile, kIconBase), 1000);
    EXPECT_EQ(pf.utc_offset, 0);
}

TEST(ForecastDecode, FailuresGiveAnEmptyList)
{
    {
        LogCapture log;
        EXPECT_TRUE(weather_forecast_decode(fixture("forecast_error_401.json"), kIconBase).empty());
        EXPECT_TRUE(weather_forecast_decode(R"({"list":{}})", kIconBase).empty());
        EXPECT_TRUE(log.captured().empty());
    }
    LogCapture log;
    EXPECT_TRUE(weather_forecast_decode(fixture("not_json.txt"), kIconBase).empty());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0],
              "weather_forecast_decode: json parsing failed: <html><body><h1>502 Bad Gateway</h1></body></html>");
}

TEST(ForecastDecode, StepThatIsNotAnObjectKeepsItsPlace)
{
    LogCapture log;
    const forecast_report f =
        weather_forecast_decode(R"({"list":[{"dt":1,"main":{}},"oops",{"dt":2,"main":{}}]})", kIconBase);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].status, 1);
    EXPECT_FALSE(f[1].status.has_value());
    EXPECT_EQ(f[2].time, 2);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0], "weather_decode: json parsing failed: \"oops\"");
}

} // namespace
} // namespace sky::weather
