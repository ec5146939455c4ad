// One run of the background watcher at a time, driven by the test's clock and answers.
#include "platform/log_guard.h"
#include "storage/watch_state_file.h"
#include "watch_test_support.h"

#include <QFileInfo>
#include <algorithm>
#include <filesystem>

namespace sky::watch::test {
namespace {

// From 1015 hPa now to 1010 at 03:00 tomorrow: a fall of 5, the default threshold.
const std::vector<double> kFallOf5 = {1015, 1015, 1013, 1012, 1011, 1010.5, 1010, 1011, 1012, 1013};
const std::vector<double> kSteady = {1015, 1015, 1015, 1014.5, 1015, 1015, 1014, 1015, 1015, 1015};

TEST(WatchRun, AFallAtTheThresholdIsToldOnceInTheDayCardsWords)
{
    WatchWorld w;
    w.answer(1015, kFallOf5);
    EXPECT_EQ(w.run(), WatchEnd::told);
    ASSERT_EQ(w.notifier.told.size(), 1u);
    EXPECT_EQ(w.notifier.told[0].summary, "Pressure falling");
    EXPECT_EQ(w.notifier.told[0].body, "Brighton: pressure will fall 5 hPa by 03:00 tomorrow");
    EXPECT_EQ(w.notifier.told[0].category, "x-skyease.pressure");

    // The same fall an hour later, and again with a new forecast of it: told already.
    w.clock.advance_seconds(3600);
    EXPECT_EQ(w.run(), WatchEnd::nothing_due);
    w.clock.advance_seconds(3 * 3600);
    w.answer(1015, {1015, 1015, 1012, 1011, 1010, 1011, 1012, 1013, 1013, 1013});
    EXPECT_EQ(w.run(), WatchEnd::nothing_due);
    EXPECT_EQ(w.notifier.told.size(), 1u);
}

TEST(WatchRun, ASteadyForecastOrOneBelowTheThresholdTellsNothing)
{
    for (const auto& steps : {kSteady, std::vector<double>{1015, 1015, 1013, 1012, 1011, 1010.5, 1010.01, 1011}}) {
        WatchWorld w;
        w.answer(1015, steps);
        EXPECT_EQ(w.run(), WatchEnd::nothing_due);
        EXPECT_TRUE(w.notifier.told.empty());
    }
}

TEST(WatchRun, AFallDeeperBy3IsToldAgainButNotOneDeeperBy2)
{
    struct Case {
        double low;
        std::size_t told;
    };
    for (const Case c : {Case{1008, 1}, Case{1007.01, 1}, Case{1007, 2}, Case{1005, 2}}) {
        WatchWorld w;
        w.answer(1015, kFallOf5);
        ASSERT_EQ(w.run(), WatchEnd::told);
        w.clock.advance_seconds(3 * 3600); // 13:00: the forecast is asked again
        w.answer(1015, {1015, 1015, 1013, 1012, 1011, c.low, 1011, 1012, 1013, 1013});
        w.run();
        EXPECT_EQ(w.notifier.told.size(), c.told) << "low " << c.low;
    }
}

TEST(WatchRun, TheQuietHoursHoldAFallUntilSevenInTheMorning)
{
    WatchWorld w;
    w.clock.set(DateTime{2027, 1, 4, 23, 0, 0});
    w.answer(1015, kFallOf5);
    EXPECT_EQ(w.run(), WatchEnd::quiet_hours);
    w.clock.set(DateTime{2027, 1, 5, 6, 59, 0});
    w.answer(1015, kFallOf5);
    EXPECT_EQ(w.run(), WatchEnd::quiet_hours);
    EXPECT_TRUE(w.notifier.told.empty());
    w.clock.set(DateTime{2027, 1, 5, 7, 0, 0});
    w.answer(1015, kFallOf5);
    EXPECT_EQ(w.run(), WatchEnd::told);
    EXPECT_EQ(w.notifier.told.size(), 1u);
}

TEST(WatchRun, AnOpenAppIsLeftToTellItAndNothingIsAskedOrWritten)
{
    WatchWorld w;
    w.answer(1015, kFallOf5);
    w.app_is_open = true;
    EXPECT_EQ(w.run(), WatchEnd::app_open);
    EXPECT_TRUE(w.notifier.told.empty());
    EXPECT_TRUE(w.routes->asked.empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(w.state_path())));
}

TEST(WatchRun, AlertOffTellsNothingButKeepsTheSample)
{
    WatchWorld w;
    w.save_file("off");
    w.answer(1012.5, kFallOf5);
    EXPECT_EQ(w.run(), WatchEnd::alert_off);
    EXPECT_TRUE(w.notifier.told.empty());
    const auto kept = storage::watch_state_load(w.paths.data_dir, w.now());
    ASSERT_EQ(kept.samples.size(), 1u);
    EXPECT_EQ(kept.samples[0].hpa, 1012.5);
}

TEST(WatchRun, ABrokenSaveFileEndsQuietlyWithNothingAskedOrWritten)
{
    WatchWorld w;
    w.answer(1015, kFallOf5);
    const std::string save = w.paths.data_dir + "/savefile.ini";
    QFile::remove(QString::fromStdString(save));
    QDir().mkpath(QString::fromStdString(save)); // a folder where the file should be
    EXPECT_EQ(w.run(), WatchEnd::unreadable);
    EXPECT_TRUE(w.notifier.told.empty());
    EXPECT_TRUE(w.routes->asked.empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(w.state_path())));
}

TEST(WatchRun, AFailingOrNonsenseServiceTellsNothingAndChangesNoSample)
{
    struct Case {
        const char* route;
        RoutedHttpClient::Answer answer;
    };
    const Case cases[] = {
        {"/data/2.5/weather?", {500, "{}"}},
        {"/data/2.5/weather?", {200, "not json"}},
        {"/data/2.5/weather?", {200, R"({"main":{"temp":283,"pressure":5000,"humidity":50}})"}},
        {"/data/2.5/forecast?", {401, fixture("forecast_error_401.json")}},
        {"/data/2.5/forecast?", {200, R"({"cod":"200","list":[]})"}},
        {"/data/2.5/forecast?", {0, "", true}},
    };
    for (const Case& c : cases) {
        WatchWorld w;
        w.answer(1015, kFallOf5);
        const std::string save_before = read_all(w.paths.data_dir + "/savefile.ini");
        w.routes->routes[c.route] = c.answer;
        EXPECT_EQ(w.run(), WatchEnd::service_failed) << c.route << " " << c.answer.body;
        EXPECT_TRUE(w.notifier.told.empty());
        EXPECT_EQ(read_all(w.paths.data_dir + "/savefile.ini"), save_before);
        const auto kept = storage::watch_state_load(w.paths.data_dir, w.now());
        EXPECT_TRUE(kept.samples.empty());
        EXPECT_EQ(kept.forecast.fetched, 0);
        EXPECT_EQ(kept.failures, 1); // its back-off, kept for the next run
    }
}

TEST(WatchRun, AskingIsGentleAcrossRuns)
{
    WatchWorld w;
    w.answer(1015, kSteady);
    w.run();
    const auto asks = [&w](const char* part) {
        return std::count_if(w.routes->asked.begin(), w.routes->asked.end(),
                             [part](const std::string& u) { return u.find(part) != std::string::npos; });
    };
    // Another run in the same hour asks nothing; hourly runs for a day ask the current
    // weather once an hour and the forecast every 3 hours.
    w.clock.advance_seconds(20 * 60);
    w.run();
    EXPECT_EQ(asks("/data/2.5/weather?"), 1);
    for (int h = 0; h < 24; ++h) {
        w.clock.advance_seconds(3600);
        w.answer(1015, kSteady);
        w.run();
    }
    EXPECT_EQ(asks("/data/2.5/weather?"), 25);
    EXPECT_EQ(asks("/data/2.5/forecast?"), 9);
    for (const std::string& u : w.routes->asked)
        EXPECT_NE(u.find("appid=k3y"), std::string::npos) << u;

    // After a failure it waits out the app's pause before asking again.
    w.clock.advance_seconds(3600);
    w.routes->routes["/data/2.5/weather?"] = {503, "{}"};
    EXPECT_EQ(w.run(), WatchEnd::service_failed);
    const auto before = w.routes->asked.size();
    EXPECT_EQ(w.run(), WatchEnd::backing_off);
    EXPECT_EQ(w.routes->asked.size(), before);
}

TEST(WatchRun, SamplesAreKeptAcrossRunsOneAnHour)
{
    WatchWorld w;
    const double hpa[] = {1015, 1014, 1013.25, 1012};
    for (double p : hpa) {
        w.answer(p, kSteady);
        w.run();
        w.clock.advance_seconds(3600);
    }
    const auto kept = storage::watch_state_load(w.paths.data_dir, w.now());
    ASSERT_EQ(kept.samples.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(kept.samples[i].hpa, hpa[i]);
    EXPECT_EQ(kept.place, kBrighton);
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(w.state_path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WatchRun, WithoutAKeyTheKeylessServiceIsAskedByCoordinatesAndNeverTheKeyedOne)
{
    WatchWorld w;
    WatchWorld::write(w.paths.config_dir + "/services.ini",
                      "[services]\nweather_base_url=http://weather.test\nopen_meteo_base_url=http://meteo.test\n");
    w.routes->routes["&current="] = {200, open_meteo_current_body(w.now() - 600, 1014.5)};
    // Hour by hour from an hour ago: 1015 now, 1010 by 03:00 tomorrow.
    w.routes->routes["&hourly="] = {200, open_meteo_forecast_body(w.now() - 3600, kFallOf5)};
    EXPECT_EQ(w.run(), WatchEnd::told);
    ASSERT_EQ(w.notifier.told.size(), 1u);
    EXPECT_EQ(w.notifier.told[0].body, "Brighton: pressure will fall 5 hPa by 03:00 tomorrow");
    ASSERT_EQ(w.routes->asked.size(), 2u);
    for (const std::string& u : w.routes->asked) {
        EXPECT_EQ(u.rfind("http://meteo.test/v1/forecast?latitude=50.8", 0), 0u) << u;
        EXPECT_EQ(u.find("appid"), std::string::npos) << u;
    }
    const auto kept = storage::watch_state_load(w.paths.data_dir, w.now());
    ASSERT_EQ(kept.samples.size(), 1u);
    EXPECT_EQ(kept.samples[0].hpa, 1014.5);

    // The keyless service's nonsense (a null pressure) is a failed answer, as in the app.
    WatchWorld n;
    WatchWorld::write(n.paths.config_dir + "/services.ini", "[services]\nopen_meteo_base_url=http://meteo.test\n");
    std::string body = open_meteo_current_body(n.now(), 1014.5);
    body.replace(body.find("\"pressure_msl\":1014.5"), 21, "\"pressure_msl\":null");
    n.routes->routes["&current="] = {200, body};
    n.routes->routes["&hourly="] = {200, open_meteo_forecast_body(n.now() - 3600, kFallOf5)};
    EXPECT_EQ(n.run(), WatchEnd::service_failed);
    EXPECT_TRUE(n.notifier.told.empty());
}

TEST(WatchRun, NoHomePlaceTheSettingOffOrNoServiceAsksNothing)
{
    WatchWorld w;
    w.answer(1015, kFallOf5);
    WatchWorld::write(w.paths.data_dir + "/savefile.ini", "[General]\nHaveUsed=\"false\"\n");
    EXPECT_EQ(w.run(), WatchEnd::no_place);
    // The timer still running while the setting says Off (or was never switched on).
    WatchWorld::write(w.paths.data_dir + "/savefile.ini",
                      std::string("[General]\nHaveUsed=\"true\"\n[Location]\nLocation Name 0=\"") + kBrighton +
                          "\"\n[Preferences]\nBackground Warning=\"false\"\n");
    EXPECT_EQ(w.run(), WatchEnd::switched_off);
    w.save_file("5");
    WatchWorld::write(w.paths.config_dir + "/services.ini", "[services]\nweather_base_url=http://weather.test\n");
    EXPECT_EQ(w.run(), WatchEnd::no_service);
    EXPECT_TRUE(w.routes->asked.empty());
}

} // namespace
} // namespace sky::watch::test


namespace sky::watch::test {
namespace {

std::vector<std::string>& logged()
{
    static std::vector<std::string> lines;
    return lines;
}

void keep_line(QtMsgType, const QMessageLogContext&, const QString& m) { logged().push_back(m.toStdString()); }

TEST(WatchRun, AnAnswerThatEchoesTheKeyNeverPutsItInTheJournal)
{
    WatchWorld w;
    w.answer(1015, kFallOf5);
    w.routes->routes["/data/2.5/weather?"] = {200, "no json, but the key k3y and K3Y"};
    logged().clear();
    const QtMessageHandler before = qInstallMessageHandler(keep_line);
    log_guard_install({"k3y"}); // as skyease-watch's main does with the configured keys
    EXPECT_EQ(w.run(), WatchEnd::service_failed);
    qInstallMessageHandler(before);
    ASSERT_FALSE(logged().empty());
    for (const std::string& line : logged()) {
        EXPECT_EQ(line.find("k3y"), std::string::npos) << line;
        EXPECT_EQ(line.find("K3Y"), std::string::npos) << line;
    }
}

} // namespace
} // namespace sky::watch::test
