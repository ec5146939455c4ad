// The background watcher and the app as a user's machine runs them: an app started while
// a watcher run waits for its answers starts normally (the watcher holds no lock), and the
// watcher, finding it open by then, tells nothing.
#include "e2e/fixture_server.h"
#include "platform/clock.h"
#include "platform/single_instance.h"
#include "watch/watch_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace sky::test {
namespace {

constexpr int kWaitMs = 60000;

// Polls until done() holds, at most kWaitMs; with `serve`, this process's events (the
// fixture server's answers) run meanwhile.
bool wait_for(const std::function<bool()>& done, bool serve = false)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWaitMs) {
        if (done()) return true;
        if (serve) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(serve ? 2 : 20);
    }
    return done();
}

TEST(WatcherAndApp, AnAppStartedWhileAWatcherRunsStartsAndTheWatcherTellsNothing)
{
    FixtureServer server;
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    server.add("/data/2.5/weather?", 200, watch::test::current_body(1015));
    server.add("/data/2.5/forecast?", 200,
               watch::test::forecast_body(now - 3600, {1015, 1015, 1012, 1010, 1008, 1006, 1005, 1006, 1008, 1010}));

    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkpath("config/skyease");
    root.mkpath("data/skyease");
    watch::test::WatchWorld::write(root.filePath("config/skyease/services.ini").toStdString(),
                                   "[services]\nweather_base_url=\"" + server.base() + "\"\nweather_icon_base_url=\"" +
                                       server.base() + "\"\ncity_base_url=\"builtin://cities\"\nweather_key=\"k3y\"\n");
    watch::test::WatchWorld::write(root.filePath("data/skyease/savefile.ini").toStdString(),
                                   "[General]\nHaveUsed=\"true\"\n[Location]\nLocation Name 0=\"" +
                                       std::string(watch::test::kBrighton) +
                                       "\"\n[Preferences]\nBackground Warning=\"true\"\nPressure Alert=\"3\"\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", root.filePath("data"));
    env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    env.insert("XDG_CACHE_HOME", root.filePath("cache"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.remove("DBUS_SESSION_BUS_ADDRESS"); // no notification could go anywhere

    // The watcher asks first; the server answers only once this test serves its events.
    QProcess watcher;
    watcher.setProcessEnvironment(env);
    watcher.start(SKYEASE_WATCH, {});
    ASSERT_TRUE(watcher.waitForStarted(kWaitMs));
    QThread::msleep(300);

    QProcess app;
    app.setProcessEnvironment(env);
    QElapsedTimer started;
    started.start();
    app.start(SKYEASE_APP, {});
    ASSERT_TRUE(app.waitForStarted(kWaitMs));
    const QString data = root.filePath("data/skyease/");
    const auto holds = [&] {
        QLockFile lock(data + SingleInstance::kLockName);
        qint64 pid = 0;
        QString host, name;
        return lock.getLockInfo(&pid, &host, &name) && pid == app.processId() &&
               SingleInstance::running_copy_answers(root.filePath("data/skyease").toStdString(), false);
    };
    ASSERT_TRUE(wait_for(holds)) << "the app did not come up beside the watcher";
    std::printf("[ figures ] the app held its data folder %lld ms after its start, a watcher waiting\n",
                static_cast<long long>(started.elapsed()));

    // Now the answers come; the watcher finds the app open and ends without a word.
    ASSERT_TRUE(wait_for([&] { return watcher.state() == QProcess::NotRunning; }, true));
    EXPECT_EQ(watcher.exitCode(), 0);
    const QByteArray said = watcher.readAllStandardError();
    EXPECT_TRUE(said.contains("the app is open")) << said.toStdString();
    EXPECT_FALSE(app.readAllStandardError().contains("already open"));
    EXPECT_EQ(app.state(), QProcess::Running);
    app.terminate();
    if (!app.waitForFinished(kWaitMs)) app.kill();
}

} // namespace
} // namespace sky::test
