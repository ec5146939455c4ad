#pragma once
// Which closing choreography belongs to which screen, so that the menu, refresh buttons and
// hand-offs can leave "the current screen" without knowing every screen.
//
// A screen is added once at install, with the widget factory of its controller and its
// closing choreography:
//
//   add_screen(rt, "rm_locations", controller<RmLocationsController>(), roomtransition_locations_close);
//
// A screen without a closing choreography of its own (the settings screen) is left through
// the home screen's, whose settings branch knows its widgets.

#include "platform/runtime.h"

#include <functional>
#include <map>
#include <string>

namespace sky::app {

using ClosingChoreography = std::function<void(Runtime&, int screen_code)>;
using ControllerFactory = std::function<void(Runtime&)>;

class ScreenDirectory {
public:
    void set_closing(const std::string& screen, ClosingChoreography close);
    // The screen's own closing choreography, else the home screen's; null when neither exists.
    const ClosingChoreography* closing_for(const std::string& screen) const;

private:
    std::map<std::string, ClosingChoreography> closing_;
};

// Registers a screen with every screen's layers, its controller and its closing choreography.
void add_screen(Runtime& rt, const std::string& name, ControllerFactory create_controller,
                ClosingChoreography close = {});

// A factory that creates the controller widget T on the screen's "Base" layer.
template <class T> ControllerFactory controller()
{
    return [](Runtime& rt) { rt.create<T>("Base", 0, 0); };
}

// Runs the current screen's closing choreography towards the screen of screen_code.
void close_current_screen(Runtime& rt, int screen_code);

} // namespace sky::app
