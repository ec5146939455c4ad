// The built app as a user starts it, offscreen, with data, configuration and cache folders
// of its own: one copy per data folder (a second start brings the first forward and ends,
// a lock left by a killed copy is taken over), and folders and files for the user alone.
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

constexpr int kWaitMs = 60000; // for a start under the sanitizers on a loaded machine

// Polls until done() holds, at most kWaitMs; whether it held.
bool wait_for(const std::function<bool()>& done)
{
    for (int waited = 0; waited < kWaitMs; waited += 20) {
        if (done()) return true;
        QThread::msleep(20);
    }
    return done();
}

mode_t mode_of(const QString& path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A home of the app's own: XDG folders under one temporary folder, and services on a port
// of 127.0.0.1 nobody answers (no request leaves the machine).
class AppHome {
public:
    AppHome()
    {
        QDir root(dir_.path());
        root.mkpath("config/skyease");
        QFile ini(root.filePath("config/skyease/services.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[services]\nweather_base_url=\"http://127.0.0.1:9\"\nweather_icon_base_url=\"http://127.0.0.1:9\"\n"
                      "city_base_url=\"builtin://cities\"\nopen_meteo_air_base_url=\"http://127.0.0.1:9\"\n");
    }
    QString path(const QString& p) const { return QDir(dir_.path()).filePath(p); }
    QString data(const QString& file = {}) const { return path("data/skyease/" + file); }

    // Starts the app; its standard error is kept apart from its output.
    std::unique_ptr<QProcess> start(std::function<void()> in_child = {}) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        p->setProcessEnvironment(env);
        if (in_child) p->setChildProcessModifier(in_child);
        p->start(SKYEASE_APP, {});
        return p;
    }

    // Running as the data folder's holder: the lock names its process and it answers on
    // the socket. A socket file alone proves nothing: a killed copy leaves its own behind,
    // and the next one replaces it only after it has written its lock.
    bool holds(const QProcess& p) const
    {
        QLockFile lock(data(sky::SingleInstance::kLockName));
        qint64 pid = 0;
        QString host, app;
        return lock.getLockInfo(&pid, &host, &app) && pid == p.processId() &&
               sky::SingleInstance::running_copy_answers(path("data/skyease").toStdString(), false);
    }

private:
    QTemporaryDir dir_;
};

std::string read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(kWaitMs)) p.kill();
    p.waitForFinished(kWaitMs);
}

TEST(OneAppPerDataFolder, ASecondStartBringsTheFirstForwardAndEndsAtOnce)
{
    AppHome home;
    auto first = home.start();
    ASSERT_TRUE(first->waitForStarted(kWaitMs));
    // A first start writes its titles once it holds the folder and listens.
    ASSERT_TRUE(wait_for([&] { return QFile::exists(home.data("savefile.ini")); })) << "the first copy did not come up";
    EXPECT_TRUE(home.holds(*first));
    const std::string saved = read_file(home.data("savefile.ini"));

    auto second = home.start();
    ASSERT_TRUE(second->waitForStarted(kWaitMs));
    ASSERT_TRUE(second->waitForFinished(kWaitMs)) << "the second start must end by itself";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().contains("skyease: already open"));

    QByteArray said;
    wait_for([&] {
        first->waitForReadyRead(0);
        said += first->readAllStandardError();
        return said.contains("asked this window to come forward");
    });
    EXPECT_TRUE(said.contains("asked this window to come forward")) << said.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(home.holds(*first));
    EXPECT_EQ(read_file(home.data("savefile.ini")), saved) << "the second start saved nothing";
    stop(*first);
}

TEST(OneAppPerDataFolder, ALockLeftByAKilledCopyIsTakenOver)
{
    AppHome home;
    auto first = home.start();
    ASSERT_TRUE(first->waitForStarted(kWaitMs));
    ASSERT_TRUE(wait_for([&] { return home.holds(*first); }));
    first->kill(); // no chance to remove its lock or socket
    ASSERT_TRUE(first->waitForFinished(kWaitMs));
    ASSERT_TRUE(QFile::exists(home.data(sky::SingleInstance::kLockName)));

    auto next = home.start();
    ASSERT_TRUE(next->waitForStarted(kWaitMs));
    EXPECT_TRUE(wait_for([&] { return home.holds(*next) || next->state() == QProcess::NotRunning; }));
    EXPECT_TRUE(home.holds(*next)) << next->readAllStandardError().toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    stop(*next);
}

// What a start finds left in the lock's place when no copy runs: each must be taken over,
// never read as "already open".
TEST(OneAppPerDataFolder, ALockNobodyAnswersForIsTakenOverWhateverItHolds)
{
    // A lock naming a live process of the name it gives (this test), as a copy restarted in
    // a new PID namespace finds its own pid alive again.
    QByteArray alive;
    {
        QTemporaryDir elsewhere;
        QLockFile lock(elsewhere.filePath("x.lock"));
        ASSERT_TRUE(lock.tryLock(0));
        QFile f(elsewhere.filePath("x.lock"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        alive = f.readAll();
    }
    const std::pair<const char*, QByteArray> forms[] = {
        {"empty", QByteArray()},
        {"unreadable bytes", QByteArray("\xff\x00\x01 not a lock", 14)},
        {"a live pid that does not answer", alive},
    };
    for (const auto& [name, bytes] : forms) {
        SCOPED_TRACE(name);
        AppHome home;
        ASSERT_TRUE(QDir().mkpath(home.data()));
        QFile lock(home.data(sky::SingleInstance::kLockName));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(bytes);
        lock.close();
        auto app = home.start();
        ASSERT_TRUE(app->waitForStarted(kWaitMs));
        EXPECT_TRUE(wait_for([&] { return home.holds(*app) || app->state() == QProcess::NotRunning; }));
        EXPECT_TRUE(home.holds(*app)) << app->readAllStandardError().toStdString();
        EXPECT_EQ(app->state(), QProcess::Running);
        stop(*app);
    }
}

// A folder in the lock's place cannot be replaced: the app runs all the same (the window
// says why), and a second start still finds it.
TEST(OneAppPerDataFolder, ALockThatCannotBeReplacedLetsTheAppRunAndAnswer)
{
    AppHome home;
    ASSERT_TRUE(QDir().mkpath(home.data(sky::SingleInstance::kLockName)));
    auto first = home.start();
    ASSERT_TRUE(first->waitForStarted(kWaitMs));
    ASSERT_TRUE(
        wait_for([&] { return QFile::exists(home.data("savefile.ini")) || first->state() == QProcess::NotRunning; }));
    ASSERT_TRUE(wait_for([&] { return QFile::exists(home.data("skyease.socket")); }));
    EXPECT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();

    auto second = home.start();
    ASSERT_TRUE(second->waitForStarted(kWaitMs));
    ASSERT_TRUE(second->waitForFinished(kWaitMs));
    EXPECT_TRUE(second->readAllStandardError().contains("skyease: already open"));
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

// Under no umask at all, and with folders an older start left open: the data and cache
// folders become 0700, and the save file and the lock are 0600.
TEST(PrivateFiles, TheAppsFoldersAndFilesAreForTheUserAlone)
{
    AppHome home;
    for (const char* folder : {"data/skyease", "cache/skyease"}) {
        ASSERT_TRUE(QDir().mkpath(home.path(folder)));
        ASSERT_EQ(::chmod(home.path(folder).toLocal8Bit().constData(), 0755), 0);
    }
    auto app = home.start([] { ::umask(0); });
    ASSERT_TRUE(app->waitForStarted(kWaitMs));
    ASSERT_TRUE(wait_for([&] { return home.holds(*app) && QFile::exists(home.data("savefile.ini")); }))
        << app->readAllStandardError().toStdString();
    EXPECT_EQ(mode_of(home.path("data/skyease")), 0700u);
    EXPECT_EQ(mode_of(home.path("cache/skyease")), 0700u);
    EXPECT_EQ(mode_of(home.data("savefile.ini")), 0600u);
    EXPECT_EQ(mode_of(home.data(sky::SingleInstance::kLockName)), 0600u);
    stop(*app);
}

} // namespace
