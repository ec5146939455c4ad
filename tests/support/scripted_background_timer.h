#pragma once
// The watcher's timer for tests: availability set by the test, every switch recorded.

#include "platform/background_timer.h"

#include <string>
#include <vector>

namespace sky::test {

class ScriptedBackgroundTimer final : public BackgroundTimer {
  public:
    Availability available = Availability::no_user_session; // like a device without systemd
    bool refuse = false;                                    // the manager says no
    std::vector<std::string> calls;                         // "enable", "disable"
    bool enabled = false;

    Availability availability() override { return available; }
    bool enable() override
    {
        calls.push_back("enable");
        if (refuse) return false;
        enabled = true;
        return true;
    }
    bool disable() override
    {
        calls.push_back("disable");
        enabled = false;
        return true;
    }
};

} // namespace sky::test
