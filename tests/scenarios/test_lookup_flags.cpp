// The weather flags rule: condition code -> intensities (decoder) -> the five flags, and
// the decimal texts of the measured values.

#include "platform/decimal.h"
#include "weather/lookup_result.h"
#include "weather/weather_decoders.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::weather {
namespace {

lookup_result flags_for(int code)
{
    const std::string body = R"({"weather":[{"id":)" + std::to_string(code) +
                             R"(}],"main":{"temp":283.15,"pressure":1000,"humidity":50},)"
                             R"("wind":{"speed":1},"clouds":{"all":0}})";
    const weather_report w = weather_decode(body, "http://icons.test");
    EXPECT_TRUE(w.ok()) << code;
    lookup_result r;
    set_weather_members(r, w);
    return r;
}

// Flags as letters: R rain, S snow, T thunderstorm, D drizzle, M mist.
std::string letters(const lookup_result& r)
{
    std::string s;
    if (r.tt_rain) s += 'R';
    if (r.tt_snow) s += 'S';
    if (r.tt_thunderstorm) s += 'T';
    if (r.tt_drizzle) s += 'D';
    if (r.tt_mist) s += 'M';
    return s;
}

TEST(WeatherFlagsRule, EachSingleConditionCode)
{
    const struct {
        const char* flags;
        std::vector<int> codes;
    } table[] = {
        {"D", {200, 300, 310, 500, 520, 611, 232}},
        {"R", {201, 202, 301, 302, 321, 501, 502, 503, 504, 511, 521, 522, 531, 612, 613, 614, 615, 616}},
        {"RD", {311, 312, 313, 314}},
        {"T", {212}},
        {"S", {602, 622}},
        {"M", {701}},
        {"", {210, 211, 221, 230, 231, 600, 601, 620, 621, 711, 721, 731, 741, 751, 761, 762, 771, 781, 800, 801,
              802, 803, 804}},
    };
    for (const auto& row : table)
        for (int code : row.codes) EXPECT_EQ(letters(flags_for(code)), row.flags) << "code " << code;
}

TEST(WeatherFlagsRule, ValuesAsDecimalTextAndAbsentOnesEmpty)
{
    lookup_result r;
    set_weather_members(r, weather_decode(R"({"main":{"temp":285.5,"pressure":1008,"humidity":87.125},)"
                                          R"("wind":{"speed":4.63},"clouds":{"all":75}})",
                                          ""));
    EXPECT_EQ(r.tt_temp, "12.50"); // kelvin minus 273, not 273.15
    EXPECT_EQ(r.tt_pressure, "1008");
    EXPECT_EQ(r.tt_humidity, "87.13");
    EXPECT_EQ(r.tt_wind_speed, "4.63");
    EXPECT_EQ(r.tt_clouds, "75");

    // No "wind" object: neither wind speed nor cloud cover is known, and none is invented.
    set_weather_members(r, weather_decode(R"({"main":{"temp":273,"humidity":50}})", ""));
    EXPECT_EQ(r.tt_temp, "0");
    EXPECT_EQ(r.tt_pressure, "");
    EXPECT_EQ(r.tt_wind_speed, "");
    EXPECT_EQ(r.tt_clouds, "");
}

TEST(DecimalNumber, ReadsDecimalTextOnly)
{
    EXPECT_EQ(read_decimal("12.50"), 12.5);
    EXPECT_EQ(read_decimal("-3"), -3);
    EXPECT_EQ(read_decimal(""), std::nullopt);
    EXPECT_EQ(read_decimal("12 C"), std::nullopt);
    EXPECT_EQ(read_decimal("nan"), std::nullopt);
}

} // namespace
} // namespace sky::weather
