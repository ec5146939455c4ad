#include "platform/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace sky {

namespace {

constexpr int kAskMs = 1000; // each step of asking the running copy, at most
const QByteArray kComeForward = "come forward\n";

} // namespace

SingleInstance::SingleInstance(std::string data_dir) : data_dir_(std::move(data_dir)) {}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release()
{
    server_.reset(); // closing removes its socket
    lock_.reset();   // unlocking removes the lock file
}

std::string SingleInstance::socket_name() const
{
    // In the data folder, the user's own, where nobody else can put a socket first; a
    // folder whose path would not fit a socket address (about 100 bytes) gets a name
    // Qt places in the temporary folder, open to this user only.
    const std::string in_folder = data_dir_ + "/skyease.socket";
    if (in_folder.size() < 100) return in_folder;
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(data_dir_), QCryptographicHash::Sha256);
    return "skyease-" + hash.toHex().left(24).toStdString();
}

bool SingleInstance::acquire()
{
    if (data_dir_.empty()) return true;
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(data_dir_ + "/" + kLockName));
    // Held for the whole run, however long: only a lock whose process has died is stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        // Like every file the app writes, for the user alone (it names the process and host).
        QFile::setPermissions(QString::fromStdString(data_dir_ + "/" + kLockName), QFile::ReadOwner | QFile::WriteOwner);
        listen();
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        std::fprintf(stderr, "skyease: cannot lock the data folder %s; going on without\n", data_dir_.c_str());
        lock_.reset();
        return true;
    }
    lock_.reset();
    QLocalSocket ask;
    ask.connectToServer(QString::fromStdString(socket_name()));
    if (ask.waitForConnected(kAskMs)) {
        ask.write(kComeForward);
        ask.waitForBytesWritten(kAskMs);
        ask.disconnectFromServer();
        if (ask.state() != QLocalSocket::UnconnectedState) ask.waitForDisconnected(kAskMs);
    }
    return false;
}

void SingleInstance::listen()
{
    const QString name = QString::fromStdString(socket_name());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name); // the lock is ours: a socket left there is stale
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
