// The data folder's lock within one process: held until released, then free for the next
// copy (a restart starts it while the old one is still ending); a lock nobody answers for
// taken over whatever it holds; one that cannot be replaced said, never taken for a running
// copy. Two real processes are in tests/e2e/test_one_app.cpp.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using sky::SingleInstance;
using Acquired = SingleInstance::Acquired;

namespace {

// What a copy of this process would have written as its lock: its pid, name and host.
QByteArray real_lock_text()
{
    QTemporaryDir elsewhere;
    QLockFile lock(elsewhere.filePath("x.lock"));
    if (!lock.tryLock(0)) return {};
    QFile f(elsewhere.filePath("x.lock"));
    QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    lock.unlock();
    return text;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Whether the folder is held: a later start there is told a copy runs.
bool refused_later(const std::string& data)
{
    SingleInstance later(data);
    return later.acquire() == Acquired::running;
}

} // namespace

TEST(SingleInstance, HeldUntilReleasedThenFreeForTheNext)
{
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString();
    SingleInstance first(data);
    ASSERT_EQ(first.acquire(), Acquired::held);
    ASSERT_TRUE(QFile::exists(dir.filePath(SingleInstance::kLockName)));
    {
        SingleInstance second(data);
        EXPECT_EQ(second.acquire(), Acquired::running);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(SingleInstance::kLockName))) << "a refused start leaves the lock alone";
    first.release();
    EXPECT_FALSE(QFile::exists(dir.filePath(SingleInstance::kLockName)));
    SingleInstance next(data);
    EXPECT_EQ(next.acquire(), Acquired::held);
}

// Another start holds the lock but does not listen yet: a start meanwhile waits for it and
// finds it answering, and never takes a live copy's fresh lock for a stale one.
TEST(SingleInstance, AStartWhileAnotherIsBetweenLockingAndListeningFindsItRunning)
{
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString();
    const QString path = dir.filePath(SingleInstance::kLockName);
    QLockFile gate(path + ".rmlock"), held(path);
    ASSERT_TRUE(gate.tryLock(0));
    ASSERT_TRUE(held.tryLock(0));
    struct stat before {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &before), 0);

    std::atomic<int> said{-1};
    std::unique_ptr<QThread> later(QThread::create([&] {
        SingleInstance start(data);
        said = static_cast<int>(start.acquire());
    }));
    later->start();
    QThread::msleep(100); // most often it has asked by now; either way it must wait
    QLocalServer other;
    ASSERT_TRUE(other.listen(dir.filePath(SingleInstance::kSocketName)));
    gate.unlock();
    ASSERT_TRUE(later->wait(60000));
    EXPECT_EQ(said.load(), static_cast<int>(Acquired::running));
    struct stat after {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the holder's lock was replaced";
}

TEST(SingleInstance, NoDataFolderHoldsNothing)
{
    SingleInstance none("");
    EXPECT_EQ(none.acquire(), Acquired::held);
}

// Nothing answers on the socket, so nothing runs: the lock is stale whatever it says.
TEST(SingleInstance, ALockNobodyAnswersForIsTakenOverWhateverItHolds)
{
    const QByteArray real = real_lock_text();
    ASSERT_FALSE(real.isEmpty());
    QList<QByteArray> other_host = real.split('\n');
    ASSERT_GE(other_host.size(), 3);
    other_host[2] = "restored-from-another-machine";
    const struct {
        const char* name;
        std::function<bool(const QDir&)> make; // false: cannot be made here
    } forms[] = {
        {"an empty file (a power cut after start)",
         [](const QDir& d) { return write(d.filePath(SingleInstance::kLockName), {}); }},
        {"bytes nobody can read",
         [](const QDir& d) {
             return write(d.filePath(SingleInstance::kLockName), QByteArray("\xff\xfe\0junk\n\n\x01", 10));
         }},
        {"another host's lock",
         [&](const QDir& d) { return write(d.filePath(SingleInstance::kLockName), other_host.join('\n')); }},
        // As after a restart in a new PID namespace: the pid it names is alive (this
        // process, of the same name) but does not answer.
        {"a live pid that does not answer",
         [&](const QDir& d) { return write(d.filePath(SingleInstance::kLockName), real); }},
        {"and a socket left by a killed copy",
         [&](const QDir& d) {
             return write(d.filePath(SingleInstance::kLockName), real) &&
                    write(d.filePath(SingleInstance::kSocketName), {});
         }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        QTemporaryDir dir;
        const std::string data = dir.path().toStdString();
        ASSERT_TRUE(form.make(QDir(dir.path())));
        SingleInstance start(data);
        EXPECT_EQ(start.acquire(), Acquired::held);
        EXPECT_EQ(start.problem(), "");
        QLockFile lock(dir.filePath(SingleInstance::kLockName));
        qint64 pid = 0;
        QString host, app;
        EXPECT_TRUE(lock.getLockInfo(&pid, &host, &app)) << "a lock of its own written in its place";
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
        EXPECT_TRUE(refused_later(data)) << "held and answering";
    }
}

TEST(SingleInstance, ALockTheUserCannotReadIsTakenOver)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file: the lock could not be made unreadable";
    QTemporaryDir dir;
    const QString path = dir.filePath(SingleInstance::kLockName);
    ASSERT_TRUE(write(path, real_lock_text()));
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0), 0);
    SingleInstance start(dir.path().toStdString());
    EXPECT_EQ(start.acquire(), Acquired::held);
    EXPECT_TRUE(refused_later(dir.path().toStdString()));
}

// A lock that cannot be replaced is no running copy: the start goes on, says why with the
// lock's path, and still answers later starts.
TEST(SingleInstance, ALockThatCannotBeReplacedIsSaidWithItsPath)
{
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString();
    const std::string path = data + "/" + SingleInstance::kLockName;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    SingleInstance start(data);
    EXPECT_EQ(start.acquire(), Acquired::not_lockable);
    EXPECT_EQ(start.problem(), path + " is a folder");
    EXPECT_TRUE(refused_later(data)) << "a later start comes forward through this one";
    start.release();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir()) << "the folder is the user's: left alone";
}

TEST(SingleInstance, AStaleLockInAFolderTheUserCannotChangeIsSaidWithItsPath)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder: the lock could always be replaced";
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString();
    const std::string path = data + "/" + SingleInstance::kLockName;
    ASSERT_TRUE(write(QString::fromStdString(path), {}));
    ASSERT_EQ(::chmod(data.c_str(), 0500), 0);
    {
        SingleInstance start(data);
        EXPECT_EQ(start.acquire(), Acquired::not_lockable);
        EXPECT_EQ(start.problem(), "no permission to replace " + path);
    }
    ::chmod(data.c_str(), 0700);
}
