#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus, as the
// app "Skyease" with its icon and desktop entry, urgency normal.

#include "platform/desktop_notifier.h"

namespace sky {

inline constexpr const char* kAppDesktopId = "io.github.skyease.Skyease";

class DbusNotifier final : public DesktopNotifier {
  public:
    bool notify(const DesktopNotification& n) override;
    // A session bus with a notification server on it.
    static bool server_present();
};

} // namespace sky
