// How often the app asks the air-quality service, over the real Qt HTTP client against a
// server on 127.0.0.1, with the app's answer reuse and back-off in place and the clock moved
// a second every 60 frames: the home screen at rest for two hours, and a server whose
// air-quality answers always fail. The counts are printed as figures.
#include "e2e/fixture_server.h"
#include "harness/harness.h"
#include "screens/home/main_pollen_line.h"
#include "support/scenario.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace sky;
using namespace sky::test;

namespace {

const char* kHome = "Brighton, England, United Kingdom";

void serve_home(FixtureServer& server, int air_status)
{
    const std::string base = server.base();
    const std::string link = base + "/api/cities/geonameid:2654710/";
    server.add("/api/cities/?search=Brighton", 200,
               R"({"_embedded":{"city:search-results":[{"_links":{"city:item":{"href":")" + link +
                   R"("}},"matching_full_name":")" + kHome + R"("}]}})");
    server.add("/api/cities/geonameid:2654710/", 200, Harness::fixture("city_info_2654710.json", base));
    server.add("/data/2.5/weather?id=2654710", 200, Harness::fixture("weather_2654710_good_day.json", base));
    server.add("/data/2.5/forecast?id=2654710", 200, Harness::fixture("forecast_2654710.json", base));
    server.add("/v1/air-quality?", air_status,
               air_status == 200 ? Harness::fixture("air_quality_brighton_june.json")
                                 : R"({"error":true,"reason":"x"})");
}

HarnessOptions over_http(const FixtureServer& server)
{
    const std::string b = "\"" + server.base() + "\"\n";
    return {.savefile = std::string("[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=0\nLocation Home=0\n") +
                        "Location Name 0=\"" + kHome + "\"\nLocation Shortname 0=\"Brighton\"\n",
            .services_ini = "[services]\nweather_base_url=" + b + "city_base_url=" + b + "weather_icon_base_url=" + b +
                            "open_meteo_air_base_url=" + b + "weather_key=\"0123456789abcdef0123456789abcdef\"\n",
            .draw = false,
            .real_http = true,
            .reuse_answers = true};
}

int air_requests(const FixtureServer& server)
{
    int n = 0;
    for (const std::string& s : server.seen())
        n += s.rfind("/v1/air-quality?", 0) == 0;
    return n;
}

} // namespace

TEST(AirQualityOverHttp, TheHomeScreenAtRestAsksOnceAnHour)
{
    FixtureServer server;
    serve_home(server, 200);
    Harness h(over_http(server));
    run_seconds(h, 2 * 3600 - 30);
    const int n = air_requests(server);
    std::printf("[ figures  ] home screen at rest, 2 h: %d air-quality requests\n", n);
    ::testing::Test::RecordProperty("air-quality requests in 2 h", n);
    EXPECT_EQ(n, 2);
    const auto* line = h.rt().first<app::MainPollenLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->text.empty()) << "the answer did arrive";
}

TEST(AirQualityOverHttp, AServerThatAlwaysFailsIsAskedLessAndLessOften)
{
    FixtureServer server;
    serve_home(server, 503);
    Harness h(over_http(server));
    run_seconds(h, 3600);
    const int n = air_requests(server);
    std::printf("[ figures  ] home screen at rest, 1 h, air-quality answers failing: %d air-quality requests\n", n);
    ::testing::Test::RecordProperty("failing air-quality requests in 1 h", n);
    EXPECT_LE(n, 20);
    EXPECT_GE(n, 5);
    const auto* line = h.rt().first<app::MainPollenLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "") << "nothing shown, no dashes";
}
