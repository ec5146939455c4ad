#pragma once
// The watcher's timer through the systemd user manager's D-Bus interface
// (org.freedesktop.systemd1 on the session bus): EnableUnitFiles and StartUnit to switch it
// on; DisableUnitFiles and StopUnit, then Reload, to switch it off.

#include "platform/background_timer.h"

namespace sky {

inline constexpr const char* kWatchTimerUnit = "skyease-watch.timer";

class SystemdUserTimer final : public BackgroundTimer {
  public:
    Availability availability() override;
    bool enable() override;
    bool disable() override;
};

} // namespace sky
