#include "weather/weather_service.h"

#include "support/scripted_http_client.h"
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


// --- the keyless service ---------------------------------------------------------------------

constexpr const char* kBrightonKeyless =
    "http://meteo.test/v1/forecast?latitude=50.8284&longitude=-0.1395&wind_speed_unit=ms&timeformat=unixtime"
    "&timezone=auto";
constexpr const char* kSeven =
    "temperature_2m,relative_humidity_2m,pressure_msl,cloud_cover,wind_speed_10m,wind_direction_10m,weather_code";

class KeylessServiceTest : public WeatherServiceTest {
protected:
    KeylessServiceTest()
    {
        config.weather_key.clear();
        config.open_meteo_base_url = "http://meteo.test/";
    }
};

TEST_F(KeylessServiceTest, WithoutAKeyTheKeylessServiceIsAskedByCoordinatesAndNeverTheKeyedOne)
{
    service.weather_init(""); // as the app does with an empty key
    EXPECT_EQ(sent_url([&] { return service.weather_bygeoid("2654710"); }),
              std::string(kBrightonKeyless) + "&current=" + kSeven);
    EXPECT_EQ(sent_url([&] { return service.weather_forecast_bygeoid("2654710"); }),
              std::string(kBrightonKeyless) + "&hourly=" + kSeven + "&forecast_days=6");
    for (const auto& r : http.requests()) {
        EXPECT_EQ(r.url.find("weather.test"), std::string::npos) << r.url;
        EXPECT_EQ(r.url.find("appid"), std::string::npos) << r.url;
    }
}

TEST_F(KeylessServiceTest, APlaceTheCatalogueLacksSendsNothing)
{
    for (const char* geoid : {"999999999", "", "12ab", "-5", "2654710&x=1", "0"}) {
        EXPECT_EQ(sent_url([&] { return service.weather_bygeoid(geoid); }), "<nothing sent>") << geoid;
        EXPECT_EQ(service.weather_bygeoid(geoid), -1);
        EXPECT_TRUE(service.no_weather_for(geoid)) << geoid;
    }
    EXPECT_FALSE(service.no_weather_for("2654710"));
    // The keyed service knows places by id alone.
    config.weather_key = kKey;
    EXPECT_FALSE(service.no_weather_for("999999999"));
}

TEST_F(KeylessServiceTest, TheProviderSettingChoosesAndAKeyFollowsAtTheNextRequest)
{
    const struct Case {
        const char* provider;
        bool key;
        const char* host; // nullptr: nothing sent
    } cases[] = {
        {"auto", false, "meteo.test"},         {"auto", true, "weather.test"},
        {"", true, "weather.test"},            {"nonsense", false, "meteo.test"},
        {"open-meteo", true, "meteo.test"},    {"open-meteo", false, "meteo.test"},
        {"openweathermap", true, "weather.test"}, {"openweathermap", false, nullptr},
    };
    for (const Case& c : cases) {
        config.weather_provider = c.provider;
        config.weather_key = c.key ? kKey : "";
        service.weather_init(config.weather_key);
        const std::string url = sent_url([&] { return service.weather_bygeoid("2654710"); });
        SCOPED_TRACE(std::string(c.provider) + (c.key ? " with a key" : " without a key") + ": " + url);
        if (!c.host) {
            EXPECT_EQ(url, "<nothing sent>");
            continue;
        }
        EXPECT_NE(url.find(c.host), std::string::npos);
        EXPECT_EQ(url.find("appid") != std::string::npos, std::string(c.host) == "weather.test");
    }
}

TEST_F(KeylessServiceTest, AnswersAreDecodedAsTheServiceTheyWentToAnswers)
{
    const int keyless = service.weather_bygeoid("2654710");
    config.weather_key = kKey; // a key entered meanwhile: the answer is still the keyless one's
    service.weather_init(kKey);
    const int keyed = service.weather_bygeoid("2654710");
    HttpResponse r;
    r.client_status = HttpClientStatus::ok;
    r.http_status = 200;
    r.id = keyless;
    r.body = test::fixture("open_meteo_current_2654710_cold_rain.json");
    EXPECT_EQ(service.current_decoded(r).first_code, 501);
    r.id = keyed;
    r.body = test::fixture("weather_2654710_good_day.json");
    EXPECT_TRUE(service.current_decoded(r).ok());
    r.body = test::fixture("open_meteo_current_2654710_cold_rain.json");
    EXPECT_FALSE(service.current_decoded(r).ok()) << "a keyed request's answer is read as the keyed service's";
}

TEST(AnswerReuse, TheKeylessServiceIsReusedAsTheKeyedOne)
{
    ServiceConfig c;
    c.weather_base_url = "http://weather.test";
    c.open_meteo_base_url = "http://meteo.test/";
    const auto rules = answer_reuse_rules(c);
    bool found = false;
    for (const auto& r : rules)
        if (r.url_prefix == "http://meteo.test/v1/forecast?") {
            found = true;
            EXPECT_EQ(r.keep_seconds, kWeatherKeepSeconds);
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace sky::weather
