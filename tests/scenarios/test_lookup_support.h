#pragma once
// Shared by the lookup controller's and the place search's tests: a widget that records
// the signals it gets, the way to a quiet screen, and the recorded answers by place.

#include "app/location_search_controller.h"
#include "harness/harness.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::weather::lookup_test {

using app::LocationSearchController;

inline const char* kBrighton = "Brighton, England, United Kingdom";
inline const char* kBrightonUs = "Brighton, New York, United States";
inline const char* kLondon = "London, England, United Kingdom";

// Takes each signal on the timer of its number, as the home screen does, and records the
// timers that fire on it into a log that outlives it.
class Probe final : public Widget, public app::LookupAsker {
public:
    explicit Probe(std::vector<int>& log) : log_(log) {}
    void on_timer(int index) override { log_.push_back(index); }
    void on_lookup_signal(LookupSignal s, int frames) override { timer[app::lookup_signal_timer(s)] = frames; }

private:
    std::vector<int>& log_;
};

inline Probe& make_probe(test::Harness& h, std::vector<int>& log) { return h.rt().create<Probe>("base", 0, 0, log); }

inline LocationSearchController& lookup(test::Harness& h)
{
    return test::must(LocationSearchController::find(h.rt()), "the lookup controller");
}

// A first-time user on the splash screen, where nothing looks places up.
inline void enter_splash(test::Harness& h)
{
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_splash");
}

// Answers the newest pending request whose address holds url_part, with a fixture.
inline void answer_with(test::Harness& h, const std::string& url_part, const std::string& fixture)
{
    ASSERT_TRUE(h.answer(url_part, 200, test::Harness::fixture(fixture))) << "no request for " << url_part;
}

// Fixture names of one place's chain.
struct PlaceAnswers {
    const char* geoid;
    const char* search;
    const char* info;
    const char* weather;
};
inline constexpr PlaceAnswers kBrightonAnswers{"2654710", "city_search_brighton_limit1.json",
                                               "city_info_2654710.json", "weather_2654710_light_rain.json"};
inline constexpr PlaceAnswers kLondonAnswers{"2643743", "city_search_london_limit1.json", "city_info_2643743.json",
                                             "weather_2643743_storm.json"};

inline std::string info_url(const PlaceAnswers& p) { return std::string("geonameid:") + p.geoid + "/"; }
inline std::string weather_url(const PlaceAnswers& p) { return std::string("weather?id=") + p.geoid; }

} // namespace sky::weather::lookup_test
