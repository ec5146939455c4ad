// The home place's whole lookup chain over the real Qt HTTP client, against recorded
// answers served from 127.0.0.1: search, city info, current weather, slot written.
#include "app/location_search_controller.h"
#include "e2e/fixture_server.h"
#include "harness/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace sky;
using namespace sky::test;

namespace {

// Every answer that reaches the app's widgets.
class AnswerProbe final : public Widget {
public:
    AnswerProbe()
    {
        persistent = true;
        overhears_http = true;
    }
    void on_http(const HttpResponse& r) override { answers.push_back(r); }
    std::vector<HttpResponse> answers;
};

std::string services_for(const std::string& base)
{
    return "[services]\nweather_base_url=\"" + base + "\"\ncity_base_url=\"" + base +
           "\"\nweather_icon_base_url=\"" + base + "\"\nweather_key=\"0123456789abcdef0123456789abcdef\"\n";
}

const char* kLondonHome = "[General]\nHaveUsed=\"true\"\n"
                          "[Location]\nLocation Name 0=\"London, England, United Kingdom\"\n"
                          "Location Shortname 0=\"London\"\n";

} // namespace

TEST(FixtureChain, HomePlaceIsLookedUpOverRealHttpAndItsSlotWritten)
{
    FixtureServer server;
    const std::string base = server.base();
    server.add("/api/cities/?search=", 200, Harness::fixture("city_search_london_limit1.json", base));
    server.add("/api/cities/geonameid:2643743/", 200, Harness::fixture("city_info_2643743.json", base));
    server.add("/data/2.5/weather?id=2643743", 200, Harness::fixture("weather_2643743_storm.json", base));

    Harness h({.savefile = kLondonHome, .services_ini = services_for(base), .draw = false, .real_http = true});
    const auto& t = h.state().location_table;
    ASSERT_TRUE(h.step_until([&] { return t[0].location_pressure == 998; }, 3000));

    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_DOUBLE_EQ(t[0].location_temperature, 26.65); // 299.65 K less 273
    EXPECT_DOUBLE_EQ(t[0].location_humidity, 96);
    EXPECT_EQ(t[0].location_thunderstorm, 1); // code 212
    EXPECT_EQ(t[0].location_rain, 1);         // code 501

    // The stored full name went out percent-encoded, and the key only to the weather service.
    const auto& seen = server.seen();
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "/api/cities/?search=London%2C%20England%2C%20United%20Kingdom&limit=1"),
              seen.end());
    for (const auto& target : seen) {
        if (target.rfind("/api/", 0) == 0) {
            EXPECT_EQ(target.find("appid"), std::string::npos) << target;
        }
    }
}

TEST(FixtureChain, ErrorAnswersLeaveTheStoredValuesInPlace)
{
    FixtureServer server;
    const std::string base = server.base();
    server.add("/api/cities/?search=", 200, Harness::fixture("city_search_london_limit1.json", base));
    server.add("/api/cities/geonameid:2643743/", 200, Harness::fixture("city_info_2643743.json", base));
    server.add("/data/2.5/weather", 401, Harness::fixture("weather_error_401.json", base));

    Harness h({.savefile = std::string(kLondonHome) + "Location Temperature 0=\"12.50\"\n",
               .services_ini = services_for(base),
               .draw = false,
               .real_http = true});
    const auto seen_weather = [&] {
        for (const auto& s : server.seen())
            if (s.rfind("/data/2.5/weather", 0) == 0) return true;
        return false;
    };
    auto& probe = h.rt().create<AnswerProbe>("base", 0, 0);
    ASSERT_TRUE(h.step_until(seen_weather, 3000));
    // The refusal must really come back and be routed as the home slot's weather answer.
    auto* lookup = app::LocationSearchController::find(h.rt());
    ASSERT_NE(lookup, nullptr);
    const auto refused = [&] {
        for (const HttpResponse& r : probe.answers)
            if (r.http_status == 401 && r.id == lookup->lookups().slot(0).weather_get) return true;
        return false;
    };
    ASSERT_TRUE(h.step_until(refused, 3000));
    h.step(2);
    EXPECT_DOUBLE_EQ(h.state().location_table[0].location_temperature, 12.5);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}
