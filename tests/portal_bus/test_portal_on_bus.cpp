// The desktop's wishes read from a settings portal on a real session bus: a private one
// (the test runs under dbus-run-session) with the fake portal on it.
#include "platform/portal_settings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace sky {
namespace {

const QString kName = QStringLiteral("org.freedesktop.portal.Desktop");

bool on_private_bus() { return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"); }

// The fake portal, started and waited for until it owns its name (at most a minute, on any
// machine), and stopped with the test.
class FakePortal {
  public:
    explicit FakePortal(const QStringList& settings)
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // The bus lets go of an earlier portal's name a moment after that portal ended.
        for (int i = 0; i < 6000 && bus && bus->isServiceRegistered(kName).value(); ++i)
            QThread::msleep(10);
        portal_.start(QStringLiteral(SKYEASE_FAKE_SETTINGS_PORTAL), QStringList{"120"} + settings);
        if (!portal_.waitForStarted(60000)) return;
        for (int i = 0; i < 6000 && bus && !bus->isServiceRegistered(kName).value(); ++i)
            QThread::msleep(10);
    }
    ~FakePortal()
    {
        portal_.kill();
        portal_.waitForFinished(10000);
    }
    bool up() const { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kName).value(); }

  private:
    QProcess portal_;
};

class PortalOnBus : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!on_private_bus()) GTEST_SKIP() << "needs a private session bus: run under dbus-run-session";
    }
};

TEST_F(PortalOnBus, NoPortalNoWishes)
{
    PortalSettings s;
    const DesktopWishes w = s.read();
    EXPECT_FALSE(w.reduced_motion.has_value());
    EXPECT_FALSE(w.text_scale.has_value());
}

// Debian 12's portal: GNOME's keys only, no appearance reduced-motion.
TEST_F(PortalOnBus, AnimationsOffAndLargerTextFromGnomesKeys)
{
    FakePortal portal({"org.gnome.desktop.interface", "enable-animations", "b", "false", "org.gnome.desktop.interface",
                       "text-scaling-factor", "d", "1.3"});
    ASSERT_TRUE(portal.up());
    // A generous time-out: a loaded machine answers late, and late is no answer.
    PortalSettings s(30000);
    const DesktopWishes w = s.read();
    EXPECT_EQ(w.reduced_motion, std::optional<bool>(true));
    EXPECT_EQ(w.text_scale, std::optional<double>(1.25));
}

TEST_F(PortalOnBus, TheAppearanceWishWinsOverAnimationsOn)
{
    FakePortal portal({"org.gnome.desktop.interface", "enable-animations", "b", "true", "org.freedesktop.appearance",
                       "reduced-motion", "u", "1"});
    ASSERT_TRUE(portal.up());
    PortalSettings s(30000);
    const DesktopWishes w = s.read();
    EXPECT_EQ(w.reduced_motion, std::optional<bool>(true));
    EXPECT_FALSE(w.text_scale.has_value());
}

TEST_F(PortalOnBus, AnimationsOnIsNoReducedMotion)
{
    FakePortal portal({"org.gnome.desktop.interface", "enable-animations", "b", "true"});
    ASSERT_TRUE(portal.up());
    PortalSettings s(30000);
    EXPECT_EQ(s.read().reduced_motion, std::optional<bool>(false));
}

// A portal that never answers costs one time-out and gives no wishes; asked again, the
// first read's answer stands without a second wait.
TEST_F(PortalOnBus, ASilentPortalIsNoWishes)
{
    FakePortal portal({"silent"});
    ASSERT_TRUE(portal.up());
    PortalSettings s(200);
    EXPECT_FALSE(s.read().reduced_motion.has_value());
    EXPECT_FALSE(s.read().text_scale.has_value());
}

} // namespace
} // namespace sky
