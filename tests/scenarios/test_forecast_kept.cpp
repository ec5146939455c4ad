// The forecast panels show only a forecast that came: before any, they say "No forecast
// yet" instead of rows of zeros, and once one has come for the home place it stands in,
// with the time it came, while the panel's own request is on its way or fails.

#include "support/drawn_text.h"
#include "test_forecast_support.h"

#include <gtest/gtest.h>
#include <string>

namespace sky::app {
namespace {

using forecast_test::answer_next_home_search;
using forecast_test::forecast_from;
using forecast_test::hand_over_and_answer;
using forecast_test::kForecast;
using forecast_test::requests_to;
using forecast_test::settle_home;
using forecast_test::Tab;
using forecast_test::tap_close;
using forecast_test::tap_tab;
using test::Harness;

bool drawn(Harness& h, const std::string& text)
{
    return test::find_text_containing(test::drawn_texts(h.rt()), text).has_value();
}

// What a panel of invented rows would show: a row at 0°, "N/A", "Tricky Day", 0 wind.
void expect_no_rows(Harness& h)
{
    for (const char* invented : {"N/A", "0\u00B0", "Tricky Day", "0mph", "TEMP", "PRECIP."})
        EXPECT_FALSE(drawn(h, invented)) << invented;
    EXPECT_TRUE(drawn(h, kNoForecastYet));
}

TEST(ForecastKept, PanelsWithoutAForecastSayNoForecastYetByDayAndAtNight)
{
    for (const auto& [tab, hour, name] : {std::tuple{Tab::hourly, 12, "forecast_hourly_none_day"},
                                          std::tuple{Tab::hourly, 22, "forecast_hourly_none_night"},
                                          std::tuple{Tab::daily, 12, "forecast_daily_none_day"},
                                          std::tuple{Tab::daily, 22, "forecast_daily_none_night"}}) {
        SCOPED_TRACE(name);
        Harness h(forecast_test::home_at(hour));
        settle_home(h);
        tap_tab(h, tab);
        h.step(80);
        expect_no_rows(h);
        // The service fails: still nothing but the words.
        answer_next_home_search(h);
        ASSERT_TRUE(h.step_until([&] { return requests_to(h, kForecast) == 1; }, 20));
        ASSERT_TRUE(h.answer(kForecast, 503, "{\"cod\":503,\"message\":\"unavailable\"}"));
        h.step();
        expect_no_rows(h);
        if (tab == Tab::hourly) {
            auto* p = h.rt().first<TabHourlyController>();
            ASSERT_NE(p, nullptr);
            EXPECT_FALSE(p->any_shown());
        } else {
            auto* p = h.rt().first<TabDailyController>();
            ASSERT_NE(p, nullptr);
            EXPECT_FALSE(p->any_shown());
        }
        h.render_png(name);
    }
}

// A forecast came at 12:00; the panel, opened again at 12:40 while the service fails,
// shows it from the start with its time, and its own failed answer leaves it.
TEST(ForecastKept, AKeptForecastStandsInWithItsTimeWhileTheServiceFails)
{
    for (const auto& [tab, hour, name] : {std::tuple{Tab::hourly, 12, "forecast_hourly_kept_day"},
                                          std::tuple{Tab::hourly, 20, "forecast_hourly_kept_night"},
                                          std::tuple{Tab::daily, 12, "forecast_daily_kept_day"},
                                          std::tuple{Tab::daily, 20, "forecast_daily_kept_night"}}) {
        SCOPED_TRACE(name);
        Harness h(forecast_test::home_at(hour));
        settle_home(h);
        const std::int64_t fetched = h.clock().unix_now();
        tap_tab(h, tab);
        hand_over_and_answer(h, forecast_from(fetched));
        tap_close(h);
        h.step(80);
        ASSERT_EQ(h.rt().count<TabHourlyController>() + h.rt().count<TabDailyController>(), 0);

        h.clock().set({2026, 6, 15, hour, 40, 0});
        tap_tab(h, tab);
        h.step();
        const std::string line = std::string("Forecast from ") + std::to_string(hour) + ":00";
        auto check = [&] {
            if (tab == Tab::hourly) {
                auto* p = h.rt().first<TabHourlyController>();
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->kept_from, fetched);
                EXPECT_TRUE(p->shown(0));
                EXPECT_EQ(p->cell(0, 2), "8\u00B0"); // the kept forecast's first step
                EXPECT_EQ(p->time[0], std::to_string(hour % 12 == 0 ? 12 : hour % 12));
            } else {
                auto* p = h.rt().first<TabDailyController>();
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->kept_from, fetched);
                EXPECT_EQ(p->temperature_cell(0), "12\u00B0"); // its step 3
            }
            EXPECT_TRUE(drawn(h, line));
            EXPECT_FALSE(drawn(h, kNoForecastYet));
        };
        check();
        answer_next_home_search(h);
        ASSERT_TRUE(h.step_until([&] { return requests_to(h, kForecast) == 2; }, 20));
        for (const auto& r : h.http().pending())
            if (r.url.find(kForecast) != std::string::npos) h.http().fail(r.id);
        h.step(80);
        check();
        h.render_png(name);

        // A forecast of its own, at last: the time line goes.
        tap_tab(h, tab);
        hand_over_and_answer(h, forecast_from(h.clock().unix_now()));
        h.step();
        EXPECT_FALSE(drawn(h, "Forecast from"));
    }
}

// A start without network, the save file holding the forecast that came at 09:00: the
// panel shows it with its time, and the temperature gauge takes today's range from it.
TEST(ForecastKept, AStoredForecastServesAStartWithoutNetwork)
{
    const DateTime now{2026, 6, 15, 12, 0, 0};
    const std::int64_t t = FixedClock(now).unix_now();
    std::string section = "\n[Home Forecast]\nPlace=\"" + std::string(home_test::kBrighton) +
                          "\"\nTime=" + std::to_string(t - 3 * 3600) + "\n";
    const double kelvins[] = {281.15, 285.39, 287.15, 285.39, 281.15};
    for (int i = 0; i < 5; ++i)
        section += "Step " + std::to_string(i) + "=\"" + std::to_string(t + 3 * 3600 * i) + " 0 " +
                   std::to_string(kelvins[i]) + " 1003 60 4 20 0 0 0 0 0\"\n";
    Harness h({.time = now,
               .savefile = home_test::returning_savefile(home_test::kNormalDay, home_test::kBrighton, "Brighton", "c",
                                                         "mph", t - 3600) +
                           section});
    settle_home(h);
    for (const auto& r : h.http().pending())
        h.http().fail(r.id);
    h.step();
    EXPECT_TRUE(drawn(h, "14\u00B0/8\u00B0")); // today's steps 8 .. 14 °C, the current 14 °C
    tap_tab(h, Tab::hourly);
    h.step(80);
    auto* p = h.rt().first<TabHourlyController>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->shown(0));
    EXPECT_TRUE(p->shown(4));
    EXPECT_FALSE(p->shown(5));
    EXPECT_EQ(p->cell(2, 2), "14\u00B0");
    EXPECT_EQ(p->time[0], "12");
    EXPECT_TRUE(drawn(h, "Forecast from 09:00"));
}

} // namespace
} // namespace sky::app
