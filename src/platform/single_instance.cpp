#include "platform/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QString>
#include <QtGlobal>

#include <cstdio>

#include <sys/stat.h>

namespace sky {

namespace {

constexpr int kAskMs = 1000; // each step of asking the running copy, at most
// Waiting for another start to lock and listen (microseconds, unless it hangs).
constexpr int kGateMs = 5000;
const QByteArray kComeForward = "come forward\n";

std::string lock_path(const std::string& data_dir) { return data_dir + "/" + SingleInstance::kLockName; }

std::string socket_name(const std::string& data_dir)
{
    // In the data folder, the user's own, where nobody else can put a socket first; a
    // folder whose path would not fit a socket address (about 100 bytes) gets a name
    // Qt places in the temporary folder, open to this user only.
    const std::string in_folder = data_dir + "/" + SingleInstance::kSocketName;
    if (in_folder.size() < 100) return in_folder;
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(data_dir), QCryptographicHash::Sha256);
    return "skyease-" + hash.toHex().left(24).toStdString();
}

// What the lock file is now, to tell whether another start replaced it meanwhile.
std::string lock_as_seen(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "none";
    std::string seen = std::to_string(info.st_ino) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                       std::to_string(info.st_mtim.tv_nsec) + " " + std::to_string(info.st_size) + "\n";
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::ReadOnly)) seen += f.read(4096).toStdString();
    return seen;
}

std::string cannot_replace(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isDir() ? path + " is a folder" : "no permission to replace " + path;
}

} // namespace

SingleInstance::SingleInstance(std::string data_dir) : data_dir_(std::move(data_dir)) {}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release()
{
    server_.reset(); // closing removes its socket
    lock_.reset();   // unlocking removes the lock file (one never taken stays)
}

bool SingleInstance::running_copy_answers(const std::string& data_dir, bool come_forward)
{
    QLocalSocket ask;
    ask.connectToServer(QString::fromStdString(socket_name(data_dir)));
    if (!ask.waitForConnected(kAskMs)) return false;
    if (come_forward) {
        ask.write(kComeForward);
        ask.waitForBytesWritten(kAskMs);
    }
    ask.disconnectFromServer();
    if (ask.state() != QLocalSocket::UnconnectedState) ask.waitForDisconnected(kAskMs);
    return true;
}

SingleInstance::Acquired SingleInstance::acquire()
{
    problem_.clear();
    if (data_dir_.empty()) return Acquired::held;
    const std::string path = lock_path(data_dir_);
    // One start at a time from locking to listening: a start that finds the lock held then
    // always finds its holder answering, unless the holder is gone, and no two starts can
    // each take the other's lock for a stale one.
    QLockFile gate(QString::fromStdString(path + ".rmlock"));
    gate.tryLock(kGateMs); // held until this start returns
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(path));
    // Held for the whole run, however long; whether a lock left there is stale is told by
    // the socket, not by its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        // Like every file the app writes, for the user alone (it names the process and host).
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
        listen();
        return Acquired::held;
    }
    if (lock_->error() == QLockFile::LockFailedError) {
        const std::string seen = lock_as_seen(path);
        if (running_copy_answers(data_dir_, true)) {
            lock_.reset();
            return Acquired::running;
        }
        if (take_over(seen)) {
            QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
            listen();
            return Acquired::held;
        }
        if (problem_.empty()) { // another start took it over a moment before this one
            lock_.reset();
            return Acquired::running;
        }
    } else {
        problem_ = lock_->error() == QLockFile::PermissionError ? "no permission to write " + path
                                                                : path + " could not be written";
    }
    lock_.reset();
    std::fprintf(stderr, "skyease: cannot lock the data folder: %s\n", problem_.c_str());
    listen(); // nobody answered: later starts find this copy
    return Acquired::not_lockable;
}

// Replaces a lock nobody answers for. False with problem_ set when it cannot be replaced;
// false with problem_ empty when another start replaced it first.
bool SingleInstance::take_over(const std::string& seen)
{
    const std::string path = lock_path(data_dir_);
    // Only the lock as it was when nobody answered for it: without the gate (a start that
    // hangs holding it), another start may have replaced it meanwhile.
    if (lock_as_seen(path) != seen) return false;
    if (QFile::exists(QString::fromStdString(path)) && !QFile::remove(QString::fromStdString(path))) {
        problem_ = cannot_replace(path);
        return false;
    }
    std::fprintf(stderr, "skyease: a lock nobody answered for was taken over\n");
    const bool taken = lock_->tryLock(0);
    if (!taken && lock_->error() != QLockFile::LockFailedError) problem_ = cannot_replace(path);
    return taken;
}

void SingleInstance::listen()
{
    const QString name = QString::fromStdString(socket_name(data_dir_));
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name); // nobody answers there: a socket left there is stale
    if (!server_->listen(name)) {
        std::fprintf(stderr, "skyease: later starts cannot reach this one: %s\n", qPrintable(server_->errorString()));
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                if (s->bytesAvailable() < kComeForward.size()) return; // the rest is on its way
                const QByteArray said = s->read(kComeForward.size());
                if (said != kComeForward) return;
                std::fprintf(stderr, "skyease: another start asked this window to come forward\n");
                if (come_forward_) come_forward_();
                s->disconnectFromServer();
            });
        }
    });
}

} // namespace sky
