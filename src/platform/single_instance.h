#pragma once
// One running app per data folder: two copies on one save file would each write their own
// stale lists over the other's. The first start holds a lock file in the data folder for
// its whole run (one left by a process that died is taken over) and listens on a local
// socket there; a later start finds the lock held, asks the running copy to bring its
// window forward and ends without touching the data.

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

namespace sky {

class SingleInstance {
public:
    static constexpr const char* kLockName = "skyease.lock";

    explicit SingleInstance(std::string data_dir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the data folder, or when there is nothing to hold
    // (no data folder, or one the lock cannot be written in, where nothing can be saved
    // either). False when a running copy holds it; that copy has then been asked, within
    // a second or two, to come forward.
    bool acquire();
    // Lets the data folder go before the process ends (a restart starts the next copy
    // while this one is still on its way out); the destructor does the same.
    void release();
    // Runs inside the event loop whenever a later start asks this copy to come forward.
    void on_come_forward(std::function<void()> f) { come_forward_ = std::move(f); }

private:
    void listen();
    std::string socket_name() const;

    std::string data_dir_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> come_forward_;
};

} // namespace sky
