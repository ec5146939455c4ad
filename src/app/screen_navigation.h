#pragma once
// Adding a screen and leaving the current one.
//
// A screen is added once at install, with the widget factory of its controller and its
// closing choreography:
//
//   add_screen(rt, ScreenId::rm_locations, controller<RmLocationsController>(), roomtransition_locations_close);

#include "app/core/screen_directory.h"
#include "platform/runtime.h"

#include <functional>
#include <string>

namespace sky::app {

using ControllerFactory = std::function<void(Runtime&)>;

// Registers a screen with every screen's layers, its controller and its closing choreography.
void add_screen(Runtime& rt, ScreenId screen, ControllerFactory create_controller,
                ClosingChoreography close = {});

// A factory that creates the controller widget T on the screen's "Base" layer.
template <class T> ControllerFactory controller()
{
    return [](Runtime& rt) { rt.create<T>("Base", 0, 0); };
}

// Runs the current screen's closing choreography towards the target screen.
void close_current_screen(Runtime& rt, ScreenId target);

} // namespace sky::app
