// The service's words for its condition codes, as the diary's table gives them beside the code.

#include "weather/condition_words.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

TEST(ConditionWords, EachGroupsCodesAndNothingForOthers)
{
    const std::pair<int, const char*> table[] = {
        {200, "thunderstorm with light rain"},
        {232, "thunderstorm with heavy drizzle"},
        {300, "light intensity drizzle"},
        {321, "shower drizzle"},
        {500, "light rain"},
        {531, "ragged shower rain"},
        {600, "light snow"},
        {622, "heavy shower snow"},
        {701, "mist"},
        {781, "tornado"},
        {800, "clear sky"},
        {801, "few clouds"},
        {804, "overcast clouds"},
        {0, ""},
        {-1, ""},
        {199, ""},
        {502, "heavy intensity rain"},
        {505, ""},
        {805, ""},
        {900, ""},
    };
    for (const auto& [code, words] : table)
        EXPECT_EQ(condition_words(code), words) << code;
}

} // namespace
} // namespace sky::weather
