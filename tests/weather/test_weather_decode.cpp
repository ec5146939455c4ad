#include "weather/weather_decoders.h"

#include "weather/weather_test_support.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

using test::fixture;
using test::kIconBase;
using test::LogCapture;

std::string one_condition(int code)
{
    return R"({"main":{"temp":280},"weather":[{"id":)" + std::to_string(code) + R"(,"icon":"10d"}]})";
}

TEST(WeatherDecode, ConditionCodesGiveIntensities)
{
    const struct { int code; double thunderstorm, rain, drizzle, snow, mist; } rows[] = {
        {200, 0.7, 1.0 / 3, 0, 0, 0},
        {202, 0.7, 1, 0, 0, 0},
        {210, 1.0 / 3, 0, 0, 0, 0},
        {211, 2.0 / 3, 0, 0, 0, 0},
        {212, 1, 0, 0, 0, 0},
        {221, 2.0 / 3, 0, 0, 0, 0},
        {230, 0.7, 0, 1.0 / 3, 0, 0},
        {232, 0.7, 0, 1, 0, 0},
        {240, 0, 0, 0, 0, 0},
        {300, 0, 0.2, 0.5, 0, 0},
        {314, 0, 1, 1, 0, 0},
        {321, 0, 0.4, 1.5, 0, 0},
        {500, 0, 0.2, 0, 0, 0},
        {501, 0, 0.4, 0, 0, 0},
        {504, 0, 1, 0, 0, 0},
        {531, 0, 0.4, 0, 0, 0},
        {600, 0, 0, 0, 1.0 / 3, 0},
        {602, 0, 0, 0, 1, 0},
        {610, 0, 0, 0, 0.6, 0},
        {611, 0, 0.25, 0, 0.6, 0},
        {614, 0, 1, 0, 0.6, 0},
        {615, 0, 0.75, 0, 0.6, 0},
        {616, 0, 1, 0, 0.6, 0},
        {622, 0, 0, 0, 1, 0},
        {630, 0, 0, 0, 0, 0},
        {701, 0, 0, 0, 0, 1},
        {700, 0, 0, 0, 0, 0},
        {741, 0, 0, 0, 0, 0},
        {800, 0, 0, 0, 0, 0},
        {804, 0, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        const weather_report r = weather_decode(one_condition(row.code), kIconBase);
        SCOPED_TRACE(row.code);
        EXPECT_DOUBLE_EQ(r.thunderstorm, row.thunderstorm);
        EXPECT_DOUBLE_EQ(r.rain, row.rain);
        EXPECT_DOUBLE_EQ(r.drizzle, row.drizzle);
        EXPECT_DOUBLE_EQ(r.snow, row.snow);
        EXPECT_DOUBLE_EQ(r.mist, row.mist);
        EXPECT_EQ(r.codes, std::vector<int>{row.code});
        EXPECT_EQ(r.first_code, row.code);
    }
}

TEST(WeatherDecode, LaterConditionOverwritesEarlierOne)
{
    const weather_report inline_answer =
        weather_decode(R"({"main":{},"weather":[{"id":500,"icon":"10d"},{"id":201,"icon":"11d"}]})", kIconBase);
    EXPECT_DOUBLE_EQ(inline_answer.rain, 2.0 / 3);
    EXPECT_DOUBLE_EQ(inline_answer.thunderstorm, 0.7);

    // The recorded answer lists 500 and then 200.
    const weather_report recorded = weather_decode(fixture("weather_two_conditions_500_then_201.json"), kIconBase);
    EXPECT_EQ(recorded.codes, (std::vector<int>{500, 200}));
    EXPECT_DOUBLE_EQ(recorded.rain, 1.0 / 3);
    EXPECT_DOUBLE_EQ(recorded.thunderstorm, 0.7);
    EXPECT_EQ(recorded.first_code, 500);
    EXPECT_EQ(recorded.iconurl, "http://icons.test/img/w/10d.png");

    const weather_report storm = weather_decode(fixture("weather_2643743_storm.json"), kIconBase);
    EXPECT_EQ(storm.codes, (std::vector<int>{212, 501}));
    EXPECT_DOUBLE_EQ(storm.thunderstorm, 1);
    EXPECT_DOUBLE_EQ(storm.rain, 0.4);
}

TEST(WeatherDecode, ReadsACurrentWeatherAnswer)
{
    const weather_report r = weather_decode(fixture("weather_2654710_good_day.json"), kIconBase);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.temp, 293.15);
    EXPECT_EQ(r.pressure, 1015);
    EXPECT_EQ(r.humidity, 9);
    EXPECT_EQ(r.wind_speed, 3.1);
    EXPECT_EQ(r.wind_deg, 200);
    EXPECT_EQ(r.clouds, 10);
    EXPECT_EQ(r.codes, std::vector<int>{800});
    EXPECT_EQ(r.first_code, 800);
    EXPECT_EQ(r.iconurl, "http://icons.test/img/w/01d.png");
    EXPECT_FALSE(r.time.has_value());
}

TEST(WeatherDecode, MissingMembersStayAbsent)
{
    // No "wind": no wind members and no clouds, although "clouds" is there.
    const weather_report no_wind =
        weather_decode(R"({"main":{"temp":281,"humidity":50},"clouds":{"all":75},"weather":[{"id":800,"icon":"01d"}]})",
                       kIconBase);
    EXPECT_EQ(no_wind.status, 1);
    EXPECT_EQ(no_wind.temp, 281);
    EXPECT_FALSE(no_wind.pressure.has_value());
    EXPECT_FALSE(no_wind.wind_speed.has_value());
    EXPECT_FALSE(no_wind.wind_deg.has_value());
    EXPECT_FALSE(no_wind.clouds.has_value());

    // No "weather" array: no condition at all.
    const weather_report no_conditions = weather_decode(R"({"main":{"temp":281},"wind":{"speed":2}})", kIconBase);
    EXPECT_EQ(no_conditions.status, 1);
    EXPECT_EQ(no_conditions.wind_speed, 2);
    EXPECT_FALSE(no_conditions.clouds.has_value());
    EXPECT_TRUE(no_conditions.codes.empty());
    EXPECT_FALSE(no_conditions.first_code.has_value());
    EXPECT_FALSE(no_conditions.iconurl.has_value());
    for (double v : {no_conditions.thunderstorm, no_conditions.rain, no_conditions.drizzle, no_conditions.snow,
                     no_conditions.mist})
        EXPECT_EQ(v, 0);
}

TEST(WeatherDecode, IconNameCannotChangeTheIconAddress)
{
    const weather_report r = weather_decode(R"({"weather":[{"id":800,"icon":"../x?y"}]})", kIconBase);
    EXPECT_EQ(r.iconurl, "http://icons.test/img/w/..%2Fx%3Fy.png");
}

TEST(WeatherDecode, ErrorAnswersHaveStatusZeroAndNoLogLine)
{
    for (const char* name : {"weather_error_401.json", "weather_error_404.json"}) {
        LogCapture log;
        const weather_report r = weather_decode(fixture(name), kIconBase);
        SCOPED_TRACE(name);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.temp || r.pressure || r.humidity || r.wind_speed || r.wind_deg || r.clouds);
        EXPECT_TRUE(r.codes.empty());
        EXPECT_FALSE(r.first_code || r.iconurl);
        EXPECT_TRUE(log.captured().empty());
    }
}

TEST(WeatherDecode, BodyThatIsNotJsonLogsOneLine)
{
    for (const std::string& body : {fixture("not_json.txt"), std::string("[1,2]"), std::string()}) {
        LogCapture log;
        const weather_report r = weather_decode(body, kIconBase);
        EXPECT_FALSE(r.status.has_value()) << body;
        ASSERT_EQ(log.captured().size(), 1u) << body;
    }
    LogCapture log;
    weather_decode(fixture("not_json.txt"), kIconBase);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0],
              "weather_decode: json parsing failed: <html><body><h1>502 Bad Gateway</h1></body></html>");
}

TEST(WeatherDecode, LogLineStaysOneLineAndMasksAKey)
{
    LogCapture log;
    weather_decode("<p>502 for GET /data/2.5/weather?id=1&appid=0123456789abcdef0123456789abcdef</p>\r\n"
                   "fake: line\n",
                   kIconBase);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0], "weather_decode: json parsing failed: "
                                 "<p>502 for GET /data/2.5/weather?id=1&appid=***</p>\\r\\nfake: line");
}

TEST(WeatherDecode, LogLineMasksEncodedKeysAndEscapesUnicodeLineBreaks)
{
    const std::pair<std::string, std::string> cases[] = {
        {"GET /w?q=x%26appid%3D0123456789abcdef HTTP", "GET /w?q=x%26appid%3D*** HTTP"},
        {"twice %26APPID%253Dabcdef0123 end", "twice %26APPID%253D*** end"},
        {"json {\"u\":\"?appid\\u003d0123abcd\"}", "json {\"u\":\"?appid\\u003d***\"}"},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xC2\x85" "d\x0B" "e", "a\\u2028b\\u2029c\\u0085d\\x0Be"},
    };
    for (const auto& [body, shown] : cases) {
        LogCapture log;
        weather_decode(body, kIconBase);
        ASSERT_EQ(log.captured().size(), 1u) << body;
        EXPECT_EQ(log.captured()[0], "weather_decode: json parsing failed: " + shown);
    }
}

// Bodies far beyond any answer (the largest, a forecast, is about 16 KB) are refused unread
// and their debug line stays short.
TEST(WeatherDecode, HugeBodiesAreRefusedAndLoggedShort)
{
    std::string html = "<html>";
    while (html.size() < (15u << 20)) html += "\xC3\xA9 appid=0123456789abcdef ";
    const std::string forecast = fixture("forecast_2654710.json");
    const std::string padded = forecast.substr(0, forecast.size() - 1) + std::string((1u << 20) + 1, ' ') + "}";
    ASSERT_FALSE(weather_forecast_decode(forecast, kIconBase).empty()) << "the padding alone is refused";
    for (const std::string* body : {static_cast<const std::string*>(&html), &padded}) {
        LogCapture log;
        EXPECT_FALSE(weather_decode(*body, kIconBase).status.has_value());
        EXPECT_TRUE(weather_forecast_decode(*body, kIconBase).empty());
        ASSERT_EQ(log.captured().size(), 2u);
        for (const std::string& line : log.captured()) {
            EXPECT_LT(line.size(), 2200u);
            EXPECT_EQ(line.find("0123456789"), std::string::npos) << line;
            EXPECT_NE(line.find("\xE2\x80\xA6 (" + std::to_string(body->size()) + " bytes)"), std::string::npos);
            EXPECT_TRUE(QString::fromStdString(line).toStdString() == line) << "cut at a character boundary";
        }
    }
    // A run of stray continuation bytes at the cut does not stretch the line.
    LogCapture log;
    weather_decode("{" + std::string(100000, '\x80'), kIconBase);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_LT(log.captured()[0].size(), 2200u * 3);
    EXPECT_LT(QString::fromStdString(log.captured()[0]).size(), 2200);
    EXPECT_FALSE(geoid_searchbyname_decode(std::string((1u << 20) + 10, ' ') + "{\"_embedded\":{\"city:search-results\":[]}}"));
}

} // namespace
} // namespace sky::weather
