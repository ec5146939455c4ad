#pragma once
// One running app per data folder: two copies on one save file would each write their own
// stale lists over the other's. The first start holds a lock file in the data folder for
// its whole run and listens on a local socket there; a later start finds the lock held,
// asks the running copy to bring its window forward and ends without touching the data.
//
// A copy runs only if it answers on the socket. A lock nobody answers for is stale, whatever
// it holds (nothing after a power cut, bytes nobody can read, another host's name after a
// restore, a pid alive again in a new PID namespace), and is taken over.

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

namespace sky {

class SingleInstance {
  public:
    static constexpr const char* kLockName = "skyease.lock";
    static constexpr const char* kSocketName = "skyease.socket";

    enum class Acquired {
        held,        // this process holds the data folder now
        running,     // a running copy answered: it was asked to come forward
        not_lockable // nobody answers, but the lock cannot be taken over: see problem()
    };

    explicit SingleInstance(std::string data_dir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // With no data folder there is nothing to hold: held. not_lockable still listens, so a
    // later start finds this copy and comes forward through it.
    Acquired acquire();
    // Why the lock could not be taken, naming its path ("/…/skyease.lock is a folder");
    // empty unless acquire() said not_lockable.
    const std::string& problem() const { return problem_; }
    // Lets the data folder go before the process ends (a restart starts the next copy
    // while this one is still on its way out); the destructor does the same.
    void release();
    // Runs inside the event loop whenever a later start asks this copy to come forward.
    void on_come_forward(std::function<void()> f) { come_forward_ = std::move(f); }

    // The one rule for whether a copy of the app holds `data_dir`: it answers on the
    // folder's socket (within a second). A lock file alone proves nothing. With
    // `come_forward` the copy that answers is asked to bring its window forward.
    static bool running_copy_answers(const std::string& data_dir, bool come_forward);

  private:
    bool take_over(const std::string& seen);
    void listen();

    std::string data_dir_;
    std::string problem_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> come_forward_;
};

} // namespace sky
