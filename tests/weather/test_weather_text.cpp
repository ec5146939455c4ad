/*
 * Checks the text helpers for percent encoding, city ids and numbers with tables of inputs and
 * expected results. Each mismatch prints its input, so a new case needs just one more table line.
 */
#include "weather/weather_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sky::weather {
namespace {

TEST(PercentEncode, KeepsUnreservedAndEncodesEverythingElse)
{
    const struct { const char* text; const char* encoded; } cases[] = {
        {"Brighton, England, United Kingdom", "Brighton%2C%20England%2C%20United%20Kingdom"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"S\xC3\xA3o Paulo", "S%C3%A3o%20Paulo"},
        {"a&b=c/d?e#f+%", "a%26b%3Dc%2Fd%3Fe%23f%2B%25"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(percent_encode(c.text), c.encoded) << c.text;
}

TEST(GeoidByUrl, TakesTheDigitsAfterTheLastColonAndDropsTheLastCharacter)
{
    // The last character goes whatever it is: without the closing slash 2654710 loses its final 0,
    // and "7" becomes empty.
    const struct { const char* url; const char* geoid; } cases[] = {
        {"http://city.test/api/cities/geonameid:2654710/", "2654710"},
        {"http://city.test/api/cities/geonameid:2654710", "265471"}, // no closing slash
        {"http://city.test/api/cities/geonameid:/", ""},
        {"abc/", "abc"},                                             // no colon
        {"", ""},
        {"7", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(geoid_byurl(c.url), c.geoid) << c.url;
}

TEST(DecimalText, WholeNumbersPlainOthersWithTwoDecimals)
{
    // The decimals depend on the value before rounding, so 12.999 gives "13.00" and not "13". A
    // result that rounds to zero loses its minus sign. The Kelvin cases fix the offset at 273:
    // 293.15 gives 20.15 and 270 gives a whole -3.
    const struct { double value; const char* text; } cases[] = {
        {25, "25"},
        {-3, "-3"},
        {1013, "1013"},
        {0, "0"},
        {-0.0, "0"},
        {12.5, "12.50"},
        {12.15, "12.15"},
        {-2.5, "-2.50"},
        {12.999, "13.00"},
        {0.125, "0.13"},
        {-0.001, "0.00"},
        {celsius_from_kelvin(293.15), "20.15"},
        {celsius_from_kelvin(270), "-3"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(decimal_text(c.value), c.text) << c.value;
}

} // namespace
} // namespace sky::weather
