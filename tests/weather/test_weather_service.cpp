#include "weather/weather_service.h"
#include "weather_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace sky::weather {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

class WeatherServiceTest : public ::testing::Test {
protected:
    WeatherServiceTest()
    {
        config.weather_base_url = "http://weather.test";
        config.city_base_url = "http://city.test";
        config.weather_icon_base_url = "http://icons.test";
        config.weather_key = kKey;
    }

    // The address of the one request sent by `send`, checked against the returned id.
    std::string sent_url(const std::function<int()>& send)
    {
        const std::size_t before = http.requests().size();
        const int id = send();
        if (http.requests().size() != before + 1) return "<nothing sent>";
        EXPECT_EQ(id, http.requests().back().id);
        return http.requests().back().url;
    }

    ScriptedHttpClient http;
    ServiceConfig config;
    WeatherService service{http, config};
};

TEST_F(WeatherServiceTest, BuildsEachRequestAddress)
{
    service.weather_init(kKey);
    const std::string key_suffix = std::string("&appid=") + kKey;
    EXPECT_EQ(sent_url([&] { return service.geoid_searchbyname_limit("Brighton, England, United Kingdom", 1); }),
              "http://city.test/api/cities/?search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1");
    EXPECT_EQ(sent_url([&] { return service.geoid_searchbyname("Brighton"); }),
              "http://city.test/api/cities/?search=Brighton");
    EXPECT_EQ(sent_url([&] { return service.geoid_info("http://city.test/api/cities/geonameid:2654710/"); }),
              "http://city.test/api/cities/geonameid:2654710/");
    EXPECT_EQ(sent_url([&] { return service.weather_bygeoid("2654710"); }),
              "http://weather.test/data/2.5/weather?id=2654710" + key_suffix);
    EXPECT_EQ(sent_url([&] { return service.weather_forecast_bygeoid("2654710"); }),
              "http://weather.test/data/2.5/forecast?id=2654710" + key_suffix);
}

TEST_F(WeatherServiceTest, WeatherRequestsBeforeInitCarryNoKey)
{
    EXPECT_EQ(sent_url([&] { return service.weather_bygeoid("2654710"); }),
              "http://weather.test/data/2.5/weather?id=2654710");
    EXPECT_EQ(sent_url([&] { return service.weather_forecast_bygeoid("2654710"); }),
              "http://weather.test/data/2.5/forecast?id=2654710");

    service.weather_init("ffff");
    service.weather_init("abcd"); // the later key replaces the earlier one
    EXPECT_EQ(sent_url([&] { return service.weather_bygeoid("1"); }),
              "http://weather.test/data/2.5/weather?id=1&appid=abcd");
}

TEST_F(WeatherServiceTest, OutsideTextCannotChangeTheAddress)
{
    service.weather_init(kKey);
    EXPECT_EQ(sent_url([&] { return service.weather_bygeoid("1&appid=x#"); }),
              std::string("http://weather.test/data/2.5/weather?id=1%26appid%3Dx%23&appid=") + kKey);
    EXPECT_EQ(sent_url([&] { return service.geoid_searchbyname_limit("a&limit=99", 4); }),
              "http://city.test/api/cities/?search=a%26limit%3D99&limit=4");
}

TEST_F(WeatherServiceTest, CityLinksAreFollowedOnlyToTheCityService)
{
    const char* refused[] = {
        "http://evil.test/api/cities/geonameid:1/",
        "http://city.test.evil.test/api/cities/geonameid:1/",
        "http://city.test@evil.test/api/cities/geonameid:1/",
        "http://city.test",
        "http://city.test/api/cities/geo nameid:1/",
        "",
    };
    for (const char* link : refused) {
        EXPECT_EQ(service.geoid_info(link), -1) << link;
    }
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(WeatherServiceTest, ARefusedLinkIsSaidInOneDebugLine)
{
    // The same host under another scheme is another service as far as the base goes.
    const char* link = "https://city.test/api/cities/geonameid:2654710/";
    test::LogCapture log;
    EXPECT_EQ(service.geoid_info(link), -1);
    EXPECT_TRUE(http.requests().empty());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].find("geoid_info"), std::string::npos);
    EXPECT_NE(log.captured()[0].find(link), std::string::npos);
}

TEST_F(WeatherServiceTest, TrailingSlashesOfBaseAddressesAreIgnored)
{
    config.city_base_url = "http://city.test/";
    config.weather_base_url = "http://weather.test/";
    EXPECT_EQ(sent_url([&] { return service.geoid_searchbyname("x"); }), "http://city.test/api/cities/?search=x");
    EXPECT_EQ(sent_url([&] { return service.weather_bygeoid("1"); }), "http://weather.test/data/2.5/weather?id=1");
    EXPECT_EQ(sent_url([&] { return service.geoid_info("http://city.test/api/cities/geonameid:1/"); }),
              "http://city.test/api/cities/geonameid:1/");
}

} // namespace
} // namespace sky::weather
