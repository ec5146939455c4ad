// Weather the atmosphere does not allow fails the answer, at the edges of each range and
// far beyond them, for a current weather and for any one step of a forecast.
#include "weather/weather_decoders.h"

#include "weather/weather_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::weather {
namespace {

using test::kIconBase;
using test::LogCapture;

struct Values {
    std::string temp = "288.15", pressure = "1013", humidity = "60", sea_level = "1013", speed = "4", clouds = "40";
};

std::string answer_json(const Values& v)
{
    return R"({"main":{"temp":)" + v.temp + R"(,"pressure":)" + v.pressure + R"(,"humidity":)" + v.humidity +
           R"(,"sea_level":)" + v.sea_level + R"(,"grnd_level":640},"wind":{"speed":)" + v.speed +
           R"(,"deg":200},"clouds":{"all":)" + v.clouds + R"(},"weather":[{"id":800,"icon":"01d"}]})";
}

struct Row {
    const char* member;
    const char* value;
    bool plausible;
};

// The edges of every range, inclusive, and the values of a hostile answer.
const Row kRows[] = {
    {"temp", "150", true},        {"temp", "350", true},          {"temp", "149.99", false},
    {"temp", "350.01", false},    {"temp", "1e308", false},       {"temp", "-1e308", false},
    {"temp", "0", false},         {"pressure", "800", true},      {"pressure", "1100", true},
    {"pressure", "799.9", false}, {"pressure", "1100.1", false},  {"pressure", "-1e308", false},
    {"pressure", "0", false},     {"sea_level", "800", true},     {"sea_level", "1200", false},
    {"humidity", "0", true},      {"humidity", "100", true},      {"humidity", "-0.01", false},
    {"humidity", "100.5", false}, {"humidity", "1e308", false},   {"clouds", "0", true},
    {"clouds", "100", true},      {"clouds", "-5", false},        {"clouds", "101", false},
    {"speed", "0", true},         {"speed", "150", true},         {"speed", "-0.1", false},
    {"speed", "150.1", false},    {"speed", "1.7e308", false},
};

Values with(const Row& row)
{
    Values v;
    const std::string m = row.member;
    std::string& field = m == "temp"       ? v.temp
                         : m == "pressure" ? v.pressure
                         : m == "humidity" ? v.humidity
                         : m == "sea_level" ? v.sea_level
                         : m == "speed"    ? v.speed
                                           : v.clouds;
    field = row.value;
    return v;
}

TEST(PlausibleWeather, ACurrentWeatherOutsideTheAtmosphereIsAFailedAnswer)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.member) + " " + row.value);
        LogCapture log;
        const weather_report r = weather_decode(answer_json(with(row)), kIconBase);
        EXPECT_EQ(r.ok(), row.plausible);
        EXPECT_EQ(r.status.has_value(), row.plausible) << "a failed answer, as after a parse failure";
        if (!row.plausible) {
            EXPECT_FALSE(r.temp || r.pressure || r.humidity || r.wind_speed || r.clouds);
            ASSERT_EQ(log.captured().size(), 1u);
            EXPECT_EQ(log.captured()[0].rfind("weather_decode: implausible ", 0), 0u) << log.captured()[0];
        } else {
            EXPECT_TRUE(log.captured().empty());
        }
    }
}

TEST(PlausibleWeather, NumbersBeyondADoubleFailToo)
{
    // The JSON reader may turn these into an infinity or refuse them: a failure either way.
    for (const char* huge : {"1e400", "-1e400"}) {
        Values v;
        v.temp = huge;
        EXPECT_FALSE(weather_decode(answer_json(v), kIconBase).ok()) << huge;
    }
}

TEST(PlausibleWeather, OneImplausibleStepFailsTheWholeForecast)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.member) + " " + row.value);
        const std::string good = answer_json(Values{});
        const std::string body = R"({"city":{"timezone":0},"list":[)" + good + "," + good + "," +
                                 answer_json(with(row)) + "," + good + "]}";
        LogCapture log;
        const forecast_report f = weather_forecast_decode(body, kIconBase);
        EXPECT_EQ(f.size(), row.plausible ? 4u : 0u);
        if (!row.plausible) {
            ASSERT_EQ(log.captured().size(), 1u);
            EXPECT_EQ(log.captured()[0], std::string("weather_forecast_decode: implausible ") +
                                             (std::string(row.member) == "speed" ? "wind_speed" : row.member) +
                                             " in step 2");
        }
    }
}

TEST(PlausibleWeather, AbsentValuesAreNotJudged)
{
    const weather_report r = weather_decode(R"({"main":{"temp":290},"weather":[{"id":800,"icon":"01d"}]})", kIconBase);
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.pressure || r.humidity || r.wind_speed || r.clouds);
}

} // namespace
} // namespace sky::weather
