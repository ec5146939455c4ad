#pragma once
// The home screen's periodic lookup of the home place as other widgets move it: a forecast
// tab brings it forward, the place picker holds it off while it is up. Found with
// rt.first<HomeRefresh>(): the home screen's controller, while that screen is up.

#include "platform/runtime.h"

namespace sky::app {

class HomeRefresh {
public:
    // The next lookup `frames` from now, in place of the one planned.
    virtual void refresh_in(int frames) = 0;

protected:
    ~HomeRefresh() = default;
};

// Nothing while the home screen's controller is not there.
inline void home_refresh_in(Runtime& rt, int frames)
{
    if (HomeRefresh* home = rt.first<HomeRefresh>()) home->refresh_in(frames);
}

} // namespace sky::app
