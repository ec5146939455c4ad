#pragma once
// Adding a screen, leaving the current one, and what screens reach of each other: a
// screen's part in another's choreography, the place picker, the fresh start. Screens never
// include each other's headers; the composition root (app/app.cpp) installs these.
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
// Runs the closing choreography of `screen` (else the home screen's) towards the target,
// whichever screen is current: a widget that leaves its screen as another one would.
void close_screen_as(Runtime& rt, ScreenId screen, ScreenId target);

// The parts the home screen's choreographies name: the forecast tab row, which enters and
// leaves with the home screen, and the settings screen's widgets, which leave through it.
inline constexpr const char* kForecastTabsPart = "forecast_tabs";
inline constexpr const char* kSettingsWidgetsPart = "settings_widgets";

// Installs a part under its name; the choreography that names it runs its steps.
void add_screen_part(Runtime& rt, const std::string& name, ScreenPart part);
// The part's entering or leaving step in this choreography; nothing when none is installed.
void screen_part_enter(Choreo& c, const std::string& name);
void screen_part_leave(Choreo& c, const std::string& name);

// The place picker: opened at (x, y) unless one is open (null then, or when none is
// installed); installed with the opener of the screen that owns it.
void install_place_picker(Runtime& rt, PlacePickerOpener open);
PlacePicker* open_place_picker(Runtime& rt, double x, double y);

// The start of the app run again (after all data has been deleted); installed with app_start.
void install_fresh_start(Runtime& rt, std::function<void(Runtime&)> start);
void fresh_start(Runtime& rt);

} // namespace sky::app
