// The air-quality answer: recorded bodies, then a table of the wire form's edges (nulls,
// missing series, unequal lengths, counts no air holds).

#include "weather/air_quality_decoder.h"
#include "weather_test_support.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

using test::fixture;

TEST(AirQualityDecode, AEuropeanAnswerInSeasonGivesEveryHourAndTheCurrentValues)
{
    const AirQualityReport r = air_quality_decode(fixture("air_quality_brighton_june.json"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.utc_offset, 3600);
    ASSERT_EQ(r.hours.size(), 96u);
    EXPECT_EQ(r.hours[0].time, 1781478000); // 15 June 2026 00:00 BST
    EXPECT_EQ(r.hours[1].time - r.hours[0].time, 3600);
    ASSERT_TRUE(r.current.has_value());
    EXPECT_EQ(r.current->time, 1781524800);
    EXPECT_EQ(r.current->values.aqi, 26);
    EXPECT_EQ(r.current->values.of(PollenType::grass), 156.5);
    // A real 0 stays a 0: the type has data and none is in the air.
    EXPECT_EQ(r.hours[0].values.of(PollenType::olive), 0.0);
}

TEST(AirQualityDecode, OutsideEuropeThePollenIsAbsentNeverZero)
{
    const AirQualityReport r = air_quality_decode(fixture("air_quality_new_york.json"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.utc_offset, -14400);
    ASSERT_EQ(r.hours.size(), 96u);
    for (const AirQualityHour& h : r.hours) {
        for (const auto& p : h.values.pollen)
            EXPECT_FALSE(p.has_value());
        EXPECT_TRUE(h.values.aqi.has_value());
    }
    ASSERT_TRUE(r.current.has_value());
    EXPECT_FALSE(r.current->values.of(PollenType::birch).has_value());
}

std::string body(const std::string& hourly, const std::string& rest = "")
{
    return R"({"utc_offset_seconds":0,)" + rest + R"("hourly":{"time":[3600,7200],)" + hourly + "}}";
}

TEST(AirQualityDecode, TheWireFormsEdges)
{
    struct Case {
        const char* what;
        std::string body;
        bool ok;
    };
    const Case cases[] = {
        {"two good hours", body(R"("european_aqi":[10,12],"grass_pollen":[0,40.5])"), true},
        {"a null is no data", body(R"("grass_pollen":[null,3])"), true},
        {"a missing series is no data", body(R"("european_aqi":[10,12])"), true},
        {"no current is fine", body(R"("birch_pollen":[1,2])"), true},
        {"a whole null series", body(R"("birch_pollen":null)"), true},
        {"a series too short", body(R"("grass_pollen":[1])"), false},
        {"a series too long", body(R"("european_aqi":[1,2,3])"), false},
        {"a negative count", body(R"("grass_pollen":[-1,2])"), false},
        {"an absurd count", body(R"("alder_pollen":[1,100001])"), false},
        {"the largest count taken", body(R"("alder_pollen":[1,100000])"), true},
        {"a negative index", body(R"("european_aqi":[-5,2])"), false},
        {"an absurd index", body(R"("european_aqi":[1001,2])"), false},
        {"a count as text", body(R"("grass_pollen":["3",2])"), false},
        {"a series that is no array", body(R"("grass_pollen":3)"), false},
        {"no hourly", R"({"utc_offset_seconds":0,"current":{"time":0}})", false},
        {"no hourly time", R"({"hourly":{"grass_pollen":[1,2]}})", false},
        {"times not rising", R"({"hourly":{"time":[7200,3600]}})", false},
        {"a time not whole", R"({"hourly":{"time":[3600.5]}})", false},
        {"an offset past any zone", body("", R"("utc_offset_seconds":90000,)"), false},
        {"a bad current value", body("", R"("current":{"time":3600,"grass_pollen":-2},)"), false},
        {"a current without time", body("", R"("current":{"grass_pollen":2},)"), false},
        {"an error answer", R"({"error":true,"reason":"Latitude must be in range of -90 to 90°."})", false},
        {"not JSON", "<html>502</html>", false},
        {"an array", "[1,2]", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const AirQualityReport r = air_quality_decode(c.body);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        if (!r.ok) {
            EXPECT_TRUE(r.hours.empty()) << c.what;
        }
    }
    const AirQualityReport two = air_quality_decode(body(R"("grass_pollen":[null,3])"));
    ASSERT_EQ(two.hours.size(), 2u);
    EXPECT_FALSE(two.hours[0].values.of(PollenType::grass).has_value());
    EXPECT_EQ(two.hours[1].values.of(PollenType::grass), 3.0);
    EXPECT_FALSE(two.hours[1].values.aqi.has_value());
}

TEST(AirQualityDecode, ABodyPastOneMebibyteIsRefusedUnread)
{
    std::string big = body(R"("grass_pollen":[1,2])");
    big.insert(1, std::string(std::size_t(1) << 20, ' '));
    EXPECT_FALSE(air_quality_decode(big).ok);
}

} // namespace
} // namespace sky::weather
