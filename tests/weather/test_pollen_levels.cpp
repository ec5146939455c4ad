// The level tables: each boundary of each type's scale and of the air-quality bands.

#include "weather/pollen_levels.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

TEST(PollenLevels, EachTypesBoundariesBelongToTheHigherLevel)
{
    struct Scale {
        std::vector<PollenType> types;
        double moderate, high, very_high;
    };
    const Scale scales[] = {
        {{PollenType::grass, PollenType::mugwort, PollenType::ragweed}, 30, 50, 250},
        {{PollenType::alder, PollenType::birch}, 60, 100, 500},
        {{PollenType::olive}, 100, 200, 500},
    };
    for (const Scale& s : scales)
        for (PollenType t : s.types) {
            const std::string name = pollen_type_name(t);
            EXPECT_EQ(pollen_level(t, 0), PollenLevel::none) << name;
            EXPECT_EQ(pollen_level(t, 0.99), PollenLevel::none) << name;
            EXPECT_EQ(pollen_level(t, 1), PollenLevel::low) << name;
            EXPECT_EQ(pollen_level(t, s.moderate - 0.01), PollenLevel::low) << name;
            EXPECT_EQ(pollen_level(t, s.moderate), PollenLevel::moderate) << name;
            EXPECT_EQ(pollen_level(t, s.high - 0.01), PollenLevel::moderate) << name;
            EXPECT_EQ(pollen_level(t, s.high), PollenLevel::high) << name;
            EXPECT_EQ(pollen_level(t, s.very_high - 0.01), PollenLevel::high) << name;
            EXPECT_EQ(pollen_level(t, s.very_high), PollenLevel::very_high) << name;
        }
}

TEST(PollenLevels, TheLevelsWords)
{
    EXPECT_EQ(pollen_level_word(PollenLevel::none), "none");
    EXPECT_EQ(pollen_level_word(PollenLevel::low), "low");
    EXPECT_EQ(pollen_level_word(PollenLevel::moderate), "moderate");
    EXPECT_EQ(pollen_level_word(PollenLevel::high), "high");
    EXPECT_EQ(pollen_level_word(PollenLevel::very_high), "very high");
}

TEST(AirQualityBands, EachBoundaryBelongsToTheWorseBand)
{
    const std::pair<double, const char*> cases[] = {
        {0, "good"},         {19.9, "good"},          {20, "fair"},
        {39.9, "fair"},      {40, "moderate"},        {59.9, "moderate"},
        {60, "poor"},        {79.9, "poor"},          {80, "very poor"},
        {99.9, "very poor"}, {100, "extremely poor"}, {400, "extremely poor"},
    };
    for (const auto& [aqi, word] : cases)
        EXPECT_EQ(air_quality_word(air_quality_of(aqi)), word) << aqi;
}

} // namespace
} // namespace sky::weather
