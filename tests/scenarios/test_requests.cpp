// What the app sends, and how often, with the answer reuse and back-off of the app in
// place: an hour at rest, a dead service, a 429, the refresh button, cached answers
// arriving like network ones, and the notices for a service that lets the app down.

#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/rm_main_controller.h"
#include "test_home_support.h"
#include "weather/service_notices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::kTrickyDay;
using home_test::returning;
using test::Harness;
using test::HarnessOptions;

constexpr const char* kSearch = "/api/cities/?search=";
constexpr const char* kInfo = "/api/cities/geonameid:";
constexpr const char* kWeather = "/data/2.5/weather?id=";
constexpr const char* kForecast = "/data/2.5/forecast?id=";
constexpr int kFps = 60;

HarnessOptions gentle(const home_test::SlotWeather& w = kTrickyDay)
{
    HarnessOptions o = returning(w);
    o.draw = false;
    o.reuse_answers = true;
    return o;
}

int sent(Harness& h, const std::string& part)
{
    int n = 0;
    for (const auto& r : h.http().requests())
        if (r.url.find(part) != std::string::npos) ++n;
    return n;
}

// The services as they answer when all is well: Brighton's search, city info and weather.
void answer_well(Harness& h)
{
    for (const auto& r : h.http().pending()) {
        const char* fixture = r.url.find(kSearch) != std::string::npos ? "city_search_brighton_limit1.json"
                              : r.url.find(kInfo) != std::string::npos ? "city_info_2654710.json"
                                                                        : "weather_2654710_good_day.json";
        h.http().answer(r.id, 200, Harness::fixture(fixture));
    }
}

void fail_all(Harness& h)
{
    for (const auto& r : h.http().pending()) h.http().fail(r.id);
}

// Runs the given number of seconds at 60 frames a second, the clock moving a second at a
// time, with `serve` answering every request that reached the network after each frame.
void run_seconds(Harness& h, int seconds, const std::function<void(Harness&)>& serve)
{
    for (int s = 0; s < seconds; ++s) {
        for (int f = 0; f < kFps; ++f) {
            h.step();
            serve(h);
        }
        h.clock().advance_seconds(1);
    }
}

// How often a notice came up on the banner while the frames ran.
int shown(Harness& h, const std::string& text, int seconds, const std::function<void(Harness&)>& serve)
{
    int times = 0;
    bool was = false;
    for (int s = 0; s < seconds; ++s) {
        for (int f = 0; f < kFps; ++f) {
            h.step();
            serve(h);
            const bool is = h.state().notices.showing == text;
            if (is && !was) ++times;
            was = is;
        }
        h.clock().advance_seconds(1);
    }
    return times;
}

TEST(Requests, AnHourAtRestAsksForTheWeatherSixTimesAndTheCityOnce)
{
    Harness h(gentle());
    enter_home(h);
    run_seconds(h, 3600, answer_well);
    // 2400 refresh steps, each a search, a city info and a weather request, reach the
    // services as: the weather every 10 minutes, the city's answers once a day.
    EXPECT_LE(sent(h, kWeather), 6);
    EXPECT_GE(sent(h, kWeather), 5);
    EXPECT_LE(sent(h, kSearch + std::string("Brighton")), 2);
    EXPECT_LE(sent(h, kInfo), 2);
    // The screen still follows the weather: the slot holds the answered values.
    EXPECT_EQ(h.state().location_table[0].location_humidity, 9);
}

TEST(Requests, ADeadServiceIsAskedAboutTwentyTimesAnHourAndSaidSoOnce)
{
    Harness h(gentle());
    enter_home(h);
    EXPECT_EQ(shown(h, weather::kNoticeCityUnreachable, 3600, fail_all), 1);
    const int asked = static_cast<int>(h.http().requests().size());
    EXPECT_LE(asked, 20);
    EXPECT_GE(asked, 12);
    EXPECT_EQ(h.state().location_table[0].location_temperature, kTrickyDay.temperature);
}

TEST(Requests, A429IsNotAskedAgainWithinItsRetryAfterAndSaidOnce)
{
    Harness h(gentle());
    enter_home(h);
    int first_429_at = -1, asked_after_at = -1, now = 0;
    const auto serve = [&](Harness& hh) {
        for (const auto& r : hh.http().pending()) {
            // The home screen's forecast goes to the same service, refused alike.
            if (r.url.find(kForecast) != std::string::npos)
                hh.http().answer(r.id, 429, R"({"cod":429,"message":"too many requests"})", 60);
            if (r.url.find(kWeather) == std::string::npos) continue;
            if (first_429_at < 0) first_429_at = now;
            else if (asked_after_at < 0) asked_after_at = now;
            hh.http().answer(r.id, 429, R"({"cod":429,"message":"too many requests"})", 60);
        }
        answer_well(hh); // the city service is well
    };
    int times = 0;
    bool was = false;
    for (; now < 300; ++now) {
        for (int f = 0; f < kFps; ++f) {
            h.step();
            serve(h);
            const bool is = h.state().notices.showing == weather::kNoticeWeatherAllowance;
            times += is && !was ? 1 : 0;
            was = is;
        }
        h.clock().advance_seconds(1);
    }
    ASSERT_GE(first_429_at, 0);
    ASSERT_GE(asked_after_at, 0);
    EXPECT_GE(asked_after_at - first_429_at, 60);
    EXPECT_LE(asked_after_at - first_429_at, 62);
    EXPECT_EQ(times, 1);
}

TEST(Requests, ARefusedKeyIsSaidOnceWithoutTheKey)
{
    Harness h(gentle());
    enter_home(h);
    const auto serve = [](Harness& hh) {
        for (const auto& r : hh.http().pending())
            if (r.url.find(kWeather) != std::string::npos || r.url.find(kForecast) != std::string::npos)
                hh.http().answer(r.id, 401, Harness::fixture("weather_error_401.json"));
        answer_well(hh);
    };
    EXPECT_EQ(shown(h, weather::kNoticeWeatherKeyRefused, 1200, serve), 1);
    EXPECT_EQ(std::string(weather::kNoticeWeatherKeyRefused).find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(h.state().location_table[0].location_temperature, kTrickyDay.temperature);
}

TEST(Requests, TheRefreshButtonAsksTheServicesNow)
{
    Harness h(gentle());
    enter_home(h);
    run_seconds(h, 3, answer_well); // the answers are fresh in the cache now
    ASSERT_EQ(sent(h, kWeather), 1);
    auto* button = h.rt().first<ButtonMainpageRefresh>();
    ASSERT_NE(button, nullptr);
    h.tap(button->x, button->y);
    for (int i = 0; i < 60; ++i) {
        h.step();
        answer_well(h);
    }
    EXPECT_EQ(sent(h, kWeather), 2);
    ASSERT_FALSE(h.http().requests().empty());
    EXPECT_TRUE(h.http().requests().back().fresh);
    // Later refresh steps reuse that answer again.
    run_seconds(h, 60, answer_well);
    EXPECT_EQ(sent(h, kWeather), 2);
}

// Frames from a refresh step to the home slot's write, once the first answers are in: with
// every request going to the network (answered in the frame after it was sent), or with
// the reuse of the app in place, where the cache answers.
int frames_from_refresh_to_slot_write(bool reuse)
{
    HarnessOptions o = gentle();
    o.reuse_answers = reuse;
    Harness h(o);
    enter_home(h);
    for (int f = 0; f < 200; ++f) {
        h.step();
        answer_well(h);
    }
    auto* home = h.rt().first<RmMainController>();
    if (!home) return -1;
    // The refresh comes round every kRefreshFrames; one that never does fails, not hangs.
    for (int f = 0; home->timer[RmMainController::kRefresh] != 1; ++f) {
        if (f > 2 * RmMainController::kRefreshFrames) return -1;
        h.step();
        answer_well(h);
    }
    const std::size_t asked = h.http().requests().size();
    auto& t = h.state().location_table;
    t[0].location_humidity = -1; // a mark the answer overwrites
    for (int f = 1; f <= 60; ++f) {
        h.step();
        answer_well(h);
        if (t[0].location_humidity == 9) {
            if (reuse) {
                EXPECT_EQ(h.http().requests().size(), asked) << "the chain came from the cache";
            }
            return f;
        }
    }
    return -1;
}

TEST(Requests, CachedAnswersReachTheScreenInTheSameFramesAsNetworkAnswers)
{
    const int by_network = frames_from_refresh_to_slot_write(false);
    const int by_cache = frames_from_refresh_to_slot_write(true);
    EXPECT_GT(by_network, 1);
    EXPECT_EQ(by_cache, by_network);
}

} // namespace
} // namespace sky::app
