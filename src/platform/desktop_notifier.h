#pragma once
// A desktop notification, told once and left: no actions, since whoever sent it may have
// ended by the time anyone taps it. The shell opens the app from its desktop entry.

#include <string>

namespace sky {

struct DesktopNotification {
    std::string summary;  // "Pressure falling"
    std::string body;     // "Brighton: pressure will fall 7 hPa by 18:00 tomorrow"
    std::string category; // "x-skyease.pressure"
};

class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    // False when there is no notification server to tell it to, or it refused.
    virtual bool notify(const DesktopNotification& n) = 0;
};

} // namespace sky
