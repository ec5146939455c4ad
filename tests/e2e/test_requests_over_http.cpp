// How often the app asks the services, over the real Qt HTTP client against a server on
// 127.0.0.1, with the app's answer reuse and back-off in place and the clock moved a
// second every 60 frames: five saved places at rest, a server that always fails, a 429
// with Retry-After. The counts are printed as figures.
#include "app/screen_navigation.h"
#include "e2e/fixture_server.h"
#include "harness/harness.h"
#include "support/scenario.h"
#include "weather/place_coordinates.h"
#include "weather/service_notices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace sky;
using namespace sky::test;

namespace {

struct Place {
    const char* fullname;
    const char* shortname;
    const char* search; // how the search's query begins
    int geoid;
};

const Place kPlaces[] = {
    {"Brighton, England, United Kingdom", "Brighton", "Brighton%2C%20England", 2654710},
    {"London, England, United Kingdom", "London", "London", 2643743},
    {"Brighton, New York, United States", "Brighton", "Brighton%2C%20New", 5110159},
    {"Paris, Ile-de-France, France", "Paris", "Paris", 2988507},
    {"Oslo, Oslo, Norway", "Oslo", "Oslo", 3143244},
};

std::string services_for(const std::string& base)
{
    return "[services]\nweather_base_url=\"" + base + "\"\ncity_base_url=\"" + base +
           "\"\nweather_icon_base_url=\"" + base + "\"\nweather_key=\"0123456789abcdef0123456789abcdef\"\n";
}

std::string five_places()
{
    std::string s = "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=4\nLocation Home=0\n";
    for (int i = 0; i < 5; ++i) {
        s += "Location Name " + std::to_string(i) + "=\"" + kPlaces[i].fullname + "\"\n";
        s += "Location Shortname " + std::to_string(i) + "=\"" + kPlaces[i].shortname + "\"\n";
    }
    return s;
}

// Every place's search, city info and weather, in the services' wire forms.
void serve_places(FixtureServer& server)
{
    const std::string base = server.base();
    const std::string weather = Harness::fixture("weather_2654710_good_day.json", base);
    for (const Place& p : kPlaces) {
        const std::string id = std::to_string(p.geoid);
        const std::string link = base + "/api/cities/geonameid:" + id + "/";
        server.add("/api/cities/?search=" + std::string(p.search), 200,
                   R"({"_embedded":{"city:search-results":[{"_links":{"city:item":{"href":")" + link +
                       R"("}},"matching_full_name":")" + p.fullname + R"("}]}})");
        server.add("/api/cities/geonameid:" + id + "/", 200,
                   R"({"full_name":")" + std::string(p.fullname) + R"(","geoname_id":)" + id + R"(,"name":")" +
                       p.shortname + R"("})");
        server.add("/data/2.5/weather?id=" + id, 200, weather);
        server.add("/data/2.5/forecast?id=" + id, 200, Harness::fixture("forecast_2654710.json", base));
    }
}

struct Counts {
    int weather = 0, search = 0, info = 0, forecast = 0;
    int all() const { return weather + search + info + forecast; }
};

Counts count(const FixtureServer& server, std::size_t from = 0)
{
    Counts c;
    const auto& seen = server.seen();
    for (std::size_t i = from; i < seen.size(); ++i) {
        const bool keyless = seen[i].rfind("/v1/forecast?", 0) == 0;
        if (seen[i].rfind("/data/2.5/weather", 0) == 0 || (keyless && seen[i].find("&current=") != std::string::npos))
            ++c.weather;
        else if (seen[i].rfind("/data/2.5/forecast", 0) == 0 || keyless) ++c.forecast;
        else if (seen[i].rfind("/api/cities/?search=", 0) == 0) ++c.search;
        else ++c.info;
    }
    return c;
}

HarnessOptions over_http(const FixtureServer& server, std::string savefile)
{
    return {.savefile = std::move(savefile),
            .services_ini = services_for(server.base()),
            .draw = false,
            .real_http = true,
            .reuse_answers = true};
}

void figure(const char* what, const Counts& c)
{
    std::printf("[ figures  ] %s: %d weather, %d city searches, %d city infos, %d forecasts (%d in all)\n", what,
                c.weather, c.search, c.info, c.forecast, c.all());
    ::testing::Test::RecordProperty(what, c.all());
}

} // namespace

TEST(RequestsOverHttp, FiveSavedPlacesAtRestForAnHour)
{
    FixtureServer server;
    serve_places(server);
    Harness h(over_http(server, five_places()));
    run_seconds(h, 3600);
    const Counts home = count(server);
    figure("home screen at rest, 1 h, five saved places", home);
    EXPECT_LE(home.weather, 6);
    EXPECT_GE(home.weather, 5);
    EXPECT_LE(home.search, 2);
    EXPECT_LE(home.info, 2);
    EXPECT_EQ(home.forecast, 1); // the home place's, every 3 hours
    EXPECT_EQ(h.state().location_table[0].location_humidity, 9); // the answers did arrive

    // The saved-places screen looks every place up on entry: five chains, four of them
    // new, the home place's answers reused. Entered again a minute later, nothing new is asked. (Five
    // minutes on, so the home place's weather is halfway through its ten minutes.)
    run_seconds(h, 300);
    std::size_t mark = server.seen().size();
    app::close_current_screen(h.rt(), app::ScreenId::rm_locations);
    run_seconds(h, 60);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    const Counts places = count(server, mark);
    figure("saved-places screen entered, five places", places);
    EXPECT_EQ(places.weather, 4);
    EXPECT_EQ(places.search, 4);
    EXPECT_EQ(places.info, 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.state().location_table[i].location_humidity, 9) << i;

    mark = server.seen().size();
    app::close_current_screen(h.rt(), app::ScreenId::rm_locations);
    run_seconds(h, 60);
    figure("saved-places screen entered again a minute later", count(server, mark));
    EXPECT_EQ(count(server, mark).all(), 0);
}

// Without a key the keyless service stands in for the keyed one, request for request:
// no more over an hour at rest than with a key.
TEST(RequestsOverHttp, FiveSavedPlacesAtRestForAnHourWithoutAKey)
{
    FixtureServer server;
    serve_places(server);
    const std::string base = server.base();
    for (const Place& p : kPlaces) {
        const auto at = weather::place_coordinates(std::to_string(p.geoid));
        ASSERT_TRUE(at.has_value()) << p.fullname;
        char where[96];
        std::snprintf(where, sizeof where, "/v1/forecast?latitude=%.4f&longitude=%.4f", at->latitude, at->longitude);
        const std::string query = std::string(where) + "&wind_speed_unit=ms&timeformat=unixtime&timezone=auto";
        server.add(query + "&current=", 200, Harness::fixture("open_meteo_current_2654710_cold_rain.json", base));
        server.add(query + "&hourly=", 200, Harness::fixture("open_meteo_forecast_2654710.json", base));
    }
    HarnessOptions o = over_http(server, five_places());
    o.time = {2025, 12, 22, 12, 0, 0}; // when the keyless answers were recorded
    o.services_ini = "[services]\nweather_base_url=\"" + base + "\"\ncity_base_url=\"" + base +
                     "\"\nopen_meteo_base_url=\"" + base + "\"\n";
    Harness h(o);
    run_seconds(h, 3600);
    const Counts home = count(server);
    figure("home screen at rest, 1 h, five saved places, no key", home);
    EXPECT_LE(home.weather, 6);
    EXPECT_GE(home.weather, 5);
    EXPECT_LE(home.search, 2);
    EXPECT_LE(home.info, 2);
    EXPECT_EQ(home.forecast, 1);
    EXPECT_LE(home.all(), 9 + 2); // the keyed figure, 9, with its searches' slack
    EXPECT_EQ(h.state().location_table[0].location_humidity, 89); // the keyless answers did arrive
    for (const std::string& target : server.seen())
        EXPECT_EQ(target.rfind("/data/2.5/", 0), std::string::npos) << "never the keyed service: " << target;
}

TEST(RequestsOverHttp, AServerThatAlwaysFailsIsAskedAboutTwentyTimesAnHour)
{
    FixtureServer server;
    server.add("/", 503, R"({"message":"unavailable"})");
    Harness h(over_http(server, five_places()));
    run_seconds(h, 3600);
    const Counts c = count(server);
    figure("home screen at rest, 1 h, server always failing", c);
    EXPECT_LE(c.all(), 20);
    EXPECT_GE(c.all(), 12);
    EXPECT_EQ(c.search, c.all()) << "the chain never gets past its search";
}

TEST(RequestsOverHttp, A429RetryAfterIsHonouredOverTheWire)
{
    FixtureServer server;
    const std::string base = server.base();
    server.add("/api/cities/?search=", 429, R"({"message":"slow down"})", "Retry-After: 60\r\n");
    Harness h(over_http(server, five_places()));
    // The clock stands still until the refusal has reached the app (said as a notice),
    // however long the real socket takes, so the pause counts from the start.
    const auto refused = [&] {
        const auto& n = h.state().notices;
        return n.showing == weather::kNoticeCityAllowance ||
               std::find(n.pending.begin(), n.pending.end(), weather::kNoticeCityAllowance) != n.pending.end();
    };
    ASSERT_TRUE(h.step_until(refused, 5000)) << "the 429 never arrived";
    ASSERT_EQ(count(server).search, 1);
    run_seconds(h, 59);
    EXPECT_EQ(count(server).search, 1);
    // The pause counts from the refusal's arrival and the home screen asks every 1.5 s,
    // so the next search goes out a little after 60 s; its own 429 pauses it again.
    run_seconds(h, 10);
    EXPECT_EQ(count(server).search, 2);
}
