#include "weather/weather_decoders.h"

#include "weather/weather_test_support.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

using test::fixture;

TEST(CitySearchDecode, ReadsHitsInOrder)
{
    const auto matches = geoid_searchbyname_decode(fixture("city_search_brighton_limit4.json"));
    ASSERT_TRUE(matches.has_value());
    ASSERT_EQ(matches->size(), 2u);
    EXPECT_EQ((*matches)[0].url, "http://city.test/api/cities/geonameid:2654710/");
    EXPECT_EQ((*matches)[0].geoid, "2654710");
    EXPECT_EQ((*matches)[0].fullname, "Brighton, England, United Kingdom");
    EXPECT_EQ((*matches)[1].geoid, "5110159");
    EXPECT_EQ((*matches)[1].fullname, "Brighton, New York, United States");
}

TEST(CitySearchDecode, EmptyHitListIsNotNoList)
{
    const auto nothing_found = geoid_searchbyname_decode(fixture("city_search_nothing.json"));
    ASSERT_TRUE(nothing_found.has_value());
    EXPECT_TRUE(nothing_found->empty());

    for (const char* body : {R"({"count":0})", R"({"_embedded":{}})"})
        EXPECT_FALSE(geoid_searchbyname_decode(body).has_value()) << body;
    test::LogCapture log;
    EXPECT_FALSE(geoid_searchbyname_decode(fixture("city_error_404.json")).has_value());
    EXPECT_FALSE(geoid_searchbyname_decode(fixture("not_json.txt")).has_value());
    EXPECT_TRUE(log.captured().empty());
}

TEST(CitySearchDecode, SkipsHitsWithoutALink)
{
    const auto matches = geoid_searchbyname_decode(R"({"_embedded":{"city:search-results":[
        {"matching_full_name":"No link"},
        {"_links":{"city:item":{}},"matching_full_name":"No href"},
        {"_links":{"city:item":{"href":"http://city.test/api/cities/geonameid:2654710"}}}]}})");
    ASSERT_TRUE(matches.has_value());
    ASSERT_EQ(matches->size(), 1u);
    EXPECT_EQ((*matches)[0].geoid, "265471"); // no closing slash: the last digit is lost
    EXPECT_FALSE((*matches)[0].fullname.has_value());
}

TEST(CityInfoDecode, ReadsTheCity)
{
    const auto info = geoid_info_decode(fixture("city_info_2654710.json"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, "Brighton");
    EXPECT_EQ(info->fullname, "Brighton, England, United Kingdom");
    EXPECT_EQ(info->region, "England");
    EXPECT_EQ(info->country, "United Kingdom");
    EXPECT_EQ(info->timezone, "Europe/London");
    EXPECT_EQ(info->population, 139001);
    EXPECT_EQ(info->geohash, "gcpchfeu2xhx");
    EXPECT_EQ(info->lat, 50.82838);
    EXPECT_EQ(info->lon, -0.13947);
}

TEST(CityInfoDecode, NothingWithoutLinksAndAbsentInnerMembers)
{
    for (const std::string& body : {fixture("city_error_404.json"), fixture("not_json.txt")})
        EXPECT_FALSE(geoid_info_decode(body).has_value()) << body;

    const auto sparse = geoid_info_decode(R"({"_links":{},"name":"Hove","location":{}})");
    ASSERT_TRUE(sparse.has_value());
    EXPECT_EQ(sparse->name, "Hove");
    EXPECT_FALSE(sparse->fullname || sparse->region || sparse->country || sparse->timezone || sparse->population
                 || sparse->geohash || sparse->lat || sparse->lon);
}

} // namespace
} // namespace sky::weather
