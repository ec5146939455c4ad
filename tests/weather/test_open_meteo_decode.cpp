// The keyless service's answers: the WMO code table row by row, recorded answers (current
// and hourly, in the wire form the sample services give), and a boundary table of nulls,
// missing and unequal arrays, text that is no JSON and the plausibility bounds.
#include "weather/open_meteo_decoders.h"
#include "weather/weather_test_support.h"
#include "weather/wmo_weather_codes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace sky::weather {
namespace {

using test::fixture;
using test::LogCapture;

// --- the WMO code table ----------------------------------------------------------------

struct CodeRow {
    int wmo;
    std::optional<int> condition;
};

class WmoCodeTable : public ::testing::TestWithParam<CodeRow> {};

TEST_P(WmoCodeTable, MapsToTheConditionCode)
{
    EXPECT_EQ(condition_code_of_wmo(GetParam().wmo), GetParam().condition) << "WMO " << GetParam().wmo;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WmoCodeTable,
    ::testing::Values(CodeRow{0, 800}, CodeRow{1, 801}, CodeRow{2, 802}, CodeRow{3, 804}, CodeRow{45, 701},
                      CodeRow{48, 701}, CodeRow{51, 300}, CodeRow{53, 301}, CodeRow{55, 302}, CodeRow{56, 511},
                      CodeRow{57, 511}, CodeRow{61, 500}, CodeRow{63, 501}, CodeRow{65, 502}, CodeRow{66, 511},
                      CodeRow{67, 511}, CodeRow{71, 600}, CodeRow{73, 601}, CodeRow{75, 602}, CodeRow{77, 600},
                      CodeRow{80, 520}, CodeRow{81, 521}, CodeRow{82, 522}, CodeRow{85, 620}, CodeRow{86, 622},
                      CodeRow{95, 211}, CodeRow{96, 201}, CodeRow{99, 212},
                      // Any other code gives no condition.
                      CodeRow{4, std::nullopt}, CodeRow{44, std::nullopt}, CodeRow{50, std::nullopt},
                      CodeRow{100, std::nullopt}, CodeRow{-1, std::nullopt}, CodeRow{800, std::nullopt}),
    [](const ::testing::TestParamInfo<CodeRow>& info) {
        return (info.param.wmo < 0 ? "minus" + std::to_string(-info.param.wmo) : std::to_string(info.param.wmo));
    });

// --- current weather ---------------------------------------------------------------------

TEST(OpenMeteoCurrentDecode, ReadsARecordedAnswerIntoTheKeyedServicesRecord)
{
    LogCapture log;
    const weather_report r = open_meteo_current_decode(fixture("open_meteo_current_2654710_cold_rain.json"));
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(*r.temp, 5.6 + 273.15);
    EXPECT_EQ(r.pressure, 996);
    EXPECT_EQ(r.humidity, 89);
    EXPECT_EQ(r.clouds, 95);
    EXPECT_EQ(r.wind_speed, 4.5);
    EXPECT_EQ(r.wind_deg, 314);
    EXPECT_EQ(r.first_code, 501); // WMO 63, moderate rain
    EXPECT_EQ(r.codes, std::vector<int>{501});
    EXPECT_DOUBLE_EQ(r.rain, 0.4);
    EXPECT_FALSE(r.iconurl.has_value());

    const weather_report snow = open_meteo_current_decode(fixture("open_meteo_current_3143244_snow.json"));
    ASSERT_TRUE(snow.ok());
    EXPECT_EQ(snow.first_code, 602);
    EXPECT_DOUBLE_EQ(snow.snow, 1);
    EXPECT_TRUE(log.captured().empty());
}

TEST(OpenMeteoCurrentDecode, AnErrorAnswerFailsQuietlyAndTextThatIsNoJsonSaysSoOnce)
{
    {
        LogCapture log;
        const weather_report r = open_meteo_current_decode(fixture("open_meteo_error_400.json"));
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.temp.has_value());
        EXPECT_TRUE(log.captured().empty());
    }
    LogCapture log;
    EXPECT_FALSE(open_meteo_current_decode(fixture("not_json.txt")).status.has_value());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0],
              "open_meteo_current_decode: json parsing failed: <html><body><h1>502 Bad Gateway</h1></body></html>");
}

// A current answer with one member replaced (its value text, or "" to leave it out).
std::string current_with(const std::string& name, const std::string& value)
{
    const std::pair<const char*, const char*> members[] = {
        {"temperature_2m", "12.5"}, {"relative_humidity_2m", "70"}, {"pressure_msl", "1013.2"}, {"cloud_cover", "40"},
        {"wind_speed_10m", "3.1"},  {"wind_direction_10m", "200"},  {"weather_code", "2"},
    };
    std::string body =
        R"({"latitude":1,"longitude":2,"utc_offset_seconds":0,"current":{"time":1766404800,"interval":900)";
    for (const auto& [n, v] : members) {
        const std::string text = n == name ? value : v;
        if (!text.empty()) body += std::string(",\"") + n + "\":" + text;
    }
    return body + "}}";
}

struct CurrentCase {
    const char* member;
    const char* value;
    enum { good, failed, implausible } outcome;
    const char* absent; // the member left absent in a good report, or null
};

// Temperature, pressure and humidity are needed; other nulls only leave their member out.
// The bounds are the keyed service's: 150..350 K, 800..1100 hPa, 0..100 %, 0..150 m/s.
const CurrentCase kCurrentCases[] = {
    {"temperature_2m", "null", CurrentCase::failed, nullptr},
    {"temperature_2m", "", CurrentCase::failed, nullptr},
    {"temperature_2m", "\"12\"", CurrentCase::failed, nullptr},
    {"pressure_msl", "null", CurrentCase::failed, nullptr},
    {"relative_humidity_2m", "null", CurrentCase::failed, nullptr},
    {"relative_humidity_2m", "", CurrentCase::failed, nullptr},
    {"cloud_cover", "null", CurrentCase::good, "clouds"},
    {"wind_speed_10m", "null", CurrentCase::good, "wind_speed"},
    {"wind_direction_10m", "", CurrentCase::good, "wind_deg"},
    {"weather_code", "null", CurrentCase::good, "first_code"},
    {"weather_code", "4", CurrentCase::good, "first_code"},
    {"weather_code", "2.5", CurrentCase::good, "first_code"},
    {"temperature_2m", "-123", CurrentCase::good, nullptr},
    {"temperature_2m", "-124", CurrentCase::implausible, nullptr},
    {"temperature_2m", "76", CurrentCase::good, nullptr},
    {"temperature_2m", "77", CurrentCase::implausible, nullptr},
    {"temperature_2m", "1e308", CurrentCase::implausible, nullptr},
    {"pressure_msl", "800", CurrentCase::good, nullptr},
    {"pressure_msl", "1100", CurrentCase::good, nullptr},
    {"pressure_msl", "799.9", CurrentCase::implausible, nullptr},
    {"pressure_msl", "0", CurrentCase::implausible, nullptr},
    {"relative_humidity_2m", "100", CurrentCase::good, nullptr},
    {"relative_humidity_2m", "100.5", CurrentCase::implausible, nullptr},
    {"cloud_cover", "-1", CurrentCase::implausible, nullptr},
    {"wind_speed_10m", "150", CurrentCase::good, nullptr},
    {"wind_speed_10m", "150.1", CurrentCase::implausible, nullptr},
};

TEST(OpenMeteoCurrentDecode, BoundaryTable)
{
    for (const CurrentCase& c : kCurrentCases) {
        SCOPED_TRACE(std::string(c.member) + " = " + (*c.value ? c.value : "(left out)"));
        LogCapture log;
        const weather_report r = open_meteo_current_decode(current_with(c.member, c.value));
        switch (c.outcome) {
        case CurrentCase::good:
            EXPECT_TRUE(r.ok());
            EXPECT_TRUE(log.captured().empty());
            if (c.absent) {
                const std::string a = c.absent;
                EXPECT_FALSE(a == "clouds"       ? r.clouds.has_value()
                             : a == "wind_speed" ? r.wind_speed.has_value()
                             : a == "wind_deg"   ? r.wind_deg.has_value()
                                                 : r.first_code.has_value());
            }
            break;
        case CurrentCase::failed:
            EXPECT_EQ(r.status, 0) << "a missing needed value is a failed answer, never 0";
            EXPECT_FALSE(r.temp && r.pressure && r.humidity);
            EXPECT_TRUE(log.captured().empty());
            break;
        case CurrentCase::implausible:
            EXPECT_FALSE(r.status.has_value());
            ASSERT_EQ(log.captured().size(), 1u);
            EXPECT_EQ(log.captured()[0].rfind("open_meteo_current_decode: implausible ", 0), 0u) << log.captured()[0];
            break;
        }
    }
}

TEST(OpenMeteoCurrentDecode, NanAndBrokenBodiesAreParseFailures)
{
    for (const std::string& body : {std::string(R"({"current":{"temperature_2m":NaN}})"), std::string("{\"current\":"),
                                    std::string("[1,2]"), std::string()}) {
        LogCapture log;
        EXPECT_FALSE(open_meteo_current_decode(body).status.has_value()) << body;
        EXPECT_EQ(log.captured().size(), 1u) << body;
    }
    // No "current" object at all: an answer without weather, as a keyed one without "main".
    EXPECT_EQ(open_meteo_current_decode(R"({"current":[1]})").status, 0);
}

// --- the hourly forecast in three-hour steps ------------------------------------------------

constexpr std::int64_t kRecordedAt = 1766404800; // 2025-12-22 12:00 UTC, when the answers were recorded

TEST(OpenMeteoForecastDecode, TakesEveryThirdHourFromTheNextThreeHourMark)
{
    LogCapture log;
    const forecast_report f = open_meteo_forecast_decode(fixture("open_meteo_forecast_2654710.json"), kRecordedAt);
    ASSERT_EQ(f.size(), 40u);
    EXPECT_EQ(f.front().time, kRecordedAt + 3 * 3600); // 15:00 UTC, as the keyed service's first step
    EXPECT_EQ(f.front().time_string, "2025-12-22 15:00:00");
    EXPECT_EQ(f.front().time_local, f.front().time); // London in winter: offset 0
    for (std::size_t i = 1; i < f.size(); ++i) {
        EXPECT_EQ(*f[i].time - *f[i - 1].time, 3 * 3600);
        EXPECT_TRUE(f[i].ok());
    }
    EXPECT_EQ(f.back().time_string, "2025-12-27 12:00:00");
    // Hour 15 of the answer's series (from local midnight).
    EXPECT_TRUE(f.front().temp && f.front().pressure && f.front().humidity);
    EXPECT_TRUE(log.captured().empty());

    // New York: local time is UTC - 5 h, the steps stay on the UTC marks.
    const forecast_report ny = open_meteo_forecast_decode(fixture("open_meteo_forecast_5110159.json"), kRecordedAt);
    ASSERT_EQ(ny.size(), 40u);
    EXPECT_EQ(*ny.front().time % (3 * 3600), 0);
    EXPECT_GT(*ny.front().time, kRecordedAt);
    EXPECT_EQ(*ny.front().time_local, *ny.front().time - 5 * 3600);
}

TEST(OpenMeteoForecastDecode, AMomentOnAMarkStartsAtTheNextOne)
{
    const forecast_report f = open_meteo_forecast_decode(fixture("open_meteo_forecast_2654710.json"), kRecordedAt - 1);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front().time, kRecordedAt);
    // Late in the answer only what is left (26 Dec 15:00 to 27 Dec 21:00): no step is made up.
    const forecast_report late =
        open_meteo_forecast_decode(fixture("open_meteo_forecast_2654710.json"), kRecordedAt + 4 * 86400);
    EXPECT_EQ(late.size(), 11u); // 12:00 of the 26th onwards: 15:00 .. 23:00 of the 27th in 3 h
}

// An hourly answer of three-hour marks 0, 3 h, 6 h ... from t0, with the given series.
std::string hourly(const std::string& series, const std::string& times = "[10800,14400,18000,21600,25200,28800]")
{
    return R"({"latitude":1,"longitude":2,"utc_offset_seconds":3600,"hourly":{"time":)" + times + series + "}}";
}

const std::string kGoodSeries = R"(,"temperature_2m":[1,2,3,4,5,6],"relative_humidity_2m":[50,50,50,50,50,50],)"
                                R"("pressure_msl":[1000,1001,1002,1003,1004,1005],"cloud_cover":[0,0,0,0,0,0],)"
                                R"("wind_speed_10m":[1,1,1,1,1,1],"wind_direction_10m":[0,0,0,0,0,0],)"
                                R"("weather_code":[0,1,2,3,45,61])";

// No place keeps a time more than 18 hours from UTC: a larger offset is none.
TEST(OpenMeteoForecastDecode, AnOffsetBeyondEighteenHoursIsNone)
{
    const std::pair<const char*, std::int64_t> cases[] = {
        {"3600", 3600}, {"64800", 64800}, {"-64800", -64800}, {"64801", 0}, {"86400", 0}, {"9e15", 0}};
    for (const auto& [offset, local] : cases) {
        std::string body = hourly(kGoodSeries);
        body.replace(body.find("3600"), 4, offset);
        const forecast_report f = open_meteo_forecast_decode(body, 0);
        ASSERT_FALSE(f.empty()) << offset;
        ASSERT_TRUE(f.front().time && f.front().time_local) << offset;
        EXPECT_EQ(*f.front().time_local - *f.front().time, local) << offset;
    }
}

TEST(OpenMeteoForecastDecode, BoundaryTable)
{
    const struct Case {
        const char* name;
        std::string body;
        std::size_t steps;     // decoded steps
        std::vector<int> good; // indexes of good steps; the others failed
        bool logged;
    } cases[] = {
        {"three-hour marks only", hourly(kGoodSeries), 2, {0, 1}, false},
        {"no hourly object", R"({"latitude":1,"current":{}})", 0, {}, false},
        {"time is no array", R"({"hourly":{"time":3}})", 0, {}, false},
        {"no series at all", hourly(""), 2, {}, false},
        {"a shorter temperature series",
         hourly(R"(,"temperature_2m":[1,2,3],"relative_humidity_2m":[50,50,50,50,50,50],)"
                R"("pressure_msl":[1000,1000,1000,1000,1000,1000])"),
         2,
         {0},
         false},
        {"a longer series than time",
         hourly(R"(,"temperature_2m":[1,2,3,4,5,6,7,8],"relative_humidity_2m":[50,50,50,50,50,50],)"
                R"("pressure_msl":[1000,1000,1000,1000,1000,1000])"),
         2,
         {0, 1},
         false},
        {"a null pressure",
         hourly(R"(,"temperature_2m":[1,2,3,4,5,6],"relative_humidity_2m":[50,50,50,50,50,50],)"
                R"("pressure_msl":[1000,1000,1000,null,1000,1000])"),
         2,
         {0},
         false},
        {"null clouds and codes",
         hourly(R"(,"temperature_2m":[1,2,3,4,5,6],"relative_humidity_2m":[50,50,50,50,50,50],)"
                R"("pressure_msl":[1000,1000,1000,1000,1000,1000],"cloud_cover":[null,null,null,null,null,null],)"
                R"("weather_code":[null,null,null,null,null,null])"),
         2,
         {0, 1},
         false},
        {"times that are not whole", hourly(kGoodSeries, "[10800.5,14400,18000,21600,25200,28800]"), 1, {0}, false},
        {"times out of order", hourly(kGoodSeries, "[21600,14400,10800,21600,25200,28800]"), 1, {0}, false},
        {"an implausible step",
         hourly(R"(,"temperature_2m":[1,2,3,4,5,6],"relative_humidity_2m":[50,50,50,50,50,50],)"
                R"("pressure_msl":[1000,1000,1000,5000,1000,1000])"),
         0,
         {},
         true},
        {"a NaN", hourly(R"(,"temperature_2m":[NaN,2,3,4,5,6])"), 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // From the epoch: the marks 10800 and 21600 of the answer's six hours.
        const forecast_report f = open_meteo_forecast_decode(c.body, 0);
        ASSERT_EQ(f.size(), c.steps);
        for (std::size_t i = 0; i < f.size(); ++i) {
            const bool good = std::find(c.good.begin(), c.good.end(), static_cast<int>(i)) != c.good.end();
            EXPECT_EQ(f[i].ok(), good) << "step " << i;
            EXPECT_EQ(*f[i].time_local, *f[i].time + 3600);
        }
        EXPECT_EQ(!log.captured().empty(), c.logged);
    }
}

TEST(OpenMeteoForecastDecode, StepsCarryTheKeyedServicesUnitsAndCodes)
{
    const forecast_report f = open_meteo_forecast_decode(hourly(kGoodSeries), 0);
    ASSERT_EQ(f.size(), 2u); // 10800 and 21600
    EXPECT_DOUBLE_EQ(*f[0].temp, 1 + 273.15);
    EXPECT_EQ(f[0].pressure, 1000);
    EXPECT_EQ(f[0].first_code, 800);
    EXPECT_EQ(f[1].first_code, 804);
    EXPECT_EQ(f[1].time_string, "1970-01-01 06:00:00");
}

} // namespace
} // namespace sky::weather
