// The watcher's notification on a real session bus: a private one (the test runs under
// dbus-run-session) with the fake notification server on it.
#include "platform/dbus_notifier.h"
#include "watch/watch_test_support.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace sky::watch::test {
namespace {

const QString kName = QStringLiteral("org.freedesktop.Notifications");

bool on_private_bus() { return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"); }

std::vector<std::string> lines_of(const std::string& path)
{
    std::vector<std::string> out;
    std::istringstream in(read_all(path));
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// The fake server, started and waited for until it owns its name (at most a minute, on
// any machine), and stopped with the test.
class FakeServer {
  public:
    explicit FakeServer(std::string log, bool markup = false) : log_(std::move(log))
    {
        QStringList args{QString::fromStdString(log_), "120"};
        if (markup) args << "markup";
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // The bus lets go of an earlier server's name a moment after that server ended.
        for (int i = 0; i < 6000 && bus && bus->isServiceRegistered(kName).value(); ++i)
            QThread::msleep(10);
        server_.start(QStringLiteral(SKYEASE_FAKE_NOTIFICATION_SERVER), args);
        if (!server_.waitForStarted(60000)) return;
        for (int i = 0; i < 6000 && bus && !bus->isServiceRegistered(kName).value(); ++i)
            QThread::msleep(10);
    }
    ~FakeServer()
    {
        server_.kill();
        server_.waitForFinished(10000);
    }
    std::vector<std::string> calls() const { return lines_of(log_); }

  private:
    std::string log_;
    QProcess server_;
};

class NotificationsOnBus : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!on_private_bus()) GTEST_SKIP() << "needs a private session bus: run under dbus-run-session";
    }
};

TEST_F(NotificationsOnBus, NoServerNoNotification)
{
    EXPECT_FALSE(DbusNotifier::server_present());
    DbusNotifier n;
    EXPECT_FALSE(n.notify({"Pressure falling", "Brighton: pressure will fall 5 hPa by 03:00 tomorrow", ""}));
}

TEST_F(NotificationsOnBus, AFallIsToldOnceAsSkyeaseWithItsHints)
{
    WatchWorld w;
    FakeServer server(w.dir.filePath("calls.txt").toStdString());
    ASSERT_TRUE(DbusNotifier::server_present());
    DbusNotifier bus;
    w.answer(1015, {1015, 1015, 1013, 1012, 1011, 1010.5, 1010, 1011, 1012, 1013});
    WatchDevices d{w.clock, *w.http_client(), nullptr, bus, [] { return false; }};
    EXPECT_EQ(watch_run(w.paths, d), WatchEnd::told);
    w.clock.advance_seconds(3600);
    EXPECT_EQ(watch_run(w.paths, d), WatchEnd::nothing_due);
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "Skyease|0|io.github.skyease.Skyease|Pressure falling|"
                        "Brighton: pressure will fall 5 hPa by 03:00 tomorrow|0|io.github.skyease.Skyease|"
                        "x-skyease.pressure|1:uchar|-1");
}

TEST_F(NotificationsOnBus, APlaceNameIsShownAsItIsWhetherTheServerReadsMarkupOrNot)
{
    WatchWorld w;
    const std::string body = "Bath & Wells <East>: pressure will fall 5 hPa by 03:00 tomorrow";
    for (const bool markup : {false, true}) {
        FakeServer server(w.dir.filePath(markup ? "markup.txt" : "plain.txt").toStdString(), markup);
        ASSERT_TRUE(DbusNotifier::server_present());
        DbusNotifier bus;
        ASSERT_TRUE(bus.notify({"Pressure falling", body, "x-skyease.pressure"})) << markup;
        const auto calls = server.calls();
        ASSERT_EQ(calls.size(), 1u) << markup;
        EXPECT_NE(calls[0].find(markup ? "Bath &amp; Wells &lt;East&gt;: pressure" : body), std::string::npos)
            << calls[0];
    }
}

} // namespace
} // namespace sky::watch::test
