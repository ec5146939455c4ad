#pragma once
// The background watcher's timer as the app switches it: a systemd user timer, started
// and enabled, or stopped and disabled. Where there is no user session to run it, or no
// notification server to tell its warnings to, it cannot be switched on.

namespace sky {

class BackgroundTimer {
  public:
    enum class Availability {
        available,
        no_user_session,  // no systemd user manager (or the timer is not installed)
        no_notifications, // no desktop notification server
    };
    virtual ~BackgroundTimer() = default;
    virtual Availability availability() = 0;
    // Enables and starts it; false when the manager refused.
    virtual bool enable() = 0;
    // Disables and stops it, then has the manager reload; false when the manager refused.
    virtual bool disable() = 0;
};

// For runs with no such thing (tests, platforms without systemd): never available.
class NoBackgroundTimer final : public BackgroundTimer {
  public:
    Availability availability() override { return Availability::no_user_session; }
    bool enable() override { return false; }
    bool disable() override { return true; }
};

} // namespace sky
