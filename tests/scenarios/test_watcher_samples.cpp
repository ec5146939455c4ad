// The pressure the background watcher kept while the app was closed, seen by the app: at
// its start and while it runs, each hour once, nothing doubled or lost.
#include "app/app.h"
#include "app/pressure_keeper.h"
#include "platform/ini_file.h"
#include "storage/watch_state_file.h"
#include "test_home_support.h"
#include "watch/watch_test_support.h"

#include <gtest/gtest.h>

namespace sky::app {
namespace {

using test::Harness;
using test::HarnessOptions;
constexpr std::int64_t kHour = 3600;
const std::string kWarnOn = "[Preferences]\nBackground Warning=\"true\"\n";

// Hourly watcher runs in the app's data folder, the app closed; the last at `until`.
void watch_hours(const std::string& data_dir, const DateTime& until, const std::vector<double>& hpa)
{
    watch::test::WatchWorld w;
    w.paths.data_dir = data_dir;
    w.clock.set(until.plus_seconds(-static_cast<std::int64_t>(hpa.size() - 1) * kHour));
    for (double p : hpa) {
        w.answer(p, {p, p, p, p, p, p, p, p, p, p});
        EXPECT_NE(w.run(), watch::WatchEnd::service_failed);
        w.clock.advance_seconds(kHour);
    }
}

TEST(WatcherSamples, TheAppStartsWithTheHoursTheWatcherKept)
{
    const DateTime now{2026, 6, 15, 12, 0, 0};
    const std::int64_t t = utc_seconds(now);
    // The app's own history ends at 07:30 with a sample the watcher has too (07:xx).
    const std::string history = "[Pressure History]\nPlace=\"" + std::string(home_test::kBrighton) + "\"\nSample 0=\"" +
                                std::to_string(t - 5 * kHour + 1800 + 600) + " 1016\"\n";
    HarnessOptions o{
        .time = now, .savefile = home_test::returning_savefile(home_test::kGoodDay) + history + kWarnOn, .boot = false};
    Harness h(o);
    watch_hours(h.data_dir(), now.plus_seconds(-kHour), {1015, 1014, 1013, 1012, 1011}); // 07:00 .. 11:00
    install(h.rt());
    h.rt().start(kFirstScreen.text());
    h.step(3);
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    const weather::PressureSeries& s = keeper->history().service;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], (weather::PressureSample{t - 5 * kHour + 2400, 1016})); // the later of that hour
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(s[i], (weather::PressureSample{t - (5 - i) * kHour, 1015.0 - i}));
    // Stored in the save file's history, which the 24-h change and the diary days read.
    IniFile ini(h.savefile_path());
    EXPECT_EQ(ini.read_text("Pressure History", "Sample 4", ""), std::to_string(t - kHour) + " 1011");
    EXPECT_FALSE(ini.has_key("Pressure History", "Sample 5"));
}

TEST(WatcherSamples, WhileTheAppRunsItTakesTheWatchersNewHours)
{
    const DateTime now{2026, 6, 15, 12, 0, 0};
    Harness h({.time = now, .savefile = home_test::returning_savefile(home_test::kGoodDay) + kWarnOn, .draw = false});
    h.step(3);
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->history().service.empty());
    watch_hours(h.data_dir(), now.plus_seconds(-kHour), {1010, 1009});
    h.step(PressureKeeper::kCheckFrames * PressureKeeper::kWatchMergeChecks + 2);
    EXPECT_EQ(keeper->history().service.size(), 2u);
}

} // namespace
} // namespace sky::app
