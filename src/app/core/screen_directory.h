#pragma once
// Which closing choreography belongs to which screen, so that the menu, refresh buttons and
// hand-offs can leave "the current screen" without knowing every screen. Screens are added
// and left through app/screen_navigation.h.
//
// A screen without a closing choreography of its own (the settings screen) is left through
// the home screen's, whose settings branch knows its widgets.

#include "platform/runtime.h"

#include <functional>
#include <map>
#include <string>

namespace sky::app {

using ClosingChoreography = std::function<void(Runtime&, int screen_code)>;

class ScreenDirectory {
public:
    void set_closing(const std::string& screen, ClosingChoreography close);
    // The screen's own closing choreography, else the home screen's; null when neither exists.
    const ClosingChoreography* closing_for(const std::string& screen) const;

private:
    std::map<std::string, ClosingChoreography> closing_;
};

} // namespace sky::app
