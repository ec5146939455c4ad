#pragma once
// Which closing choreography belongs to which screen, so that the menu, refresh buttons and
// hand-offs can leave "the current screen" without knowing every screen. Screens are added
// and left through app/screen_navigation.h.
//
// A screen without a closing choreography of its own (the settings screen) is left through
// the home screen's, whose settings branch knows its widgets.

#include "app/core/screen_id.h"
#include "platform/runtime.h"

#include <functional>
#include <map>
#include <string>

namespace sky::app {

// Runs a screen's closing choreography towards the target screen.
using ClosingChoreography = std::function<void(Runtime&, ScreenId target)>;

class ScreenDirectory {
public:
    void set_closing(ScreenId screen, ClosingChoreography close);
    // The screen's own closing choreography, else the home screen's; null when neither exists.
    const ClosingChoreography* closing_for(const std::string& screen_name) const;

private:
    std::map<std::string, ClosingChoreography> closing_;
};

} // namespace sky::app
