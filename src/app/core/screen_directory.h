#pragma once
// What screens reach of each other without including each other, filled in by the
// composition root (app/app.cpp): which closing choreography belongs to which screen, the
// parts of a screen that another screen's choreography brings in and sends away, the place
// picker and the app's fresh start. The menu, refresh buttons and hand-offs leave "the
// current screen" without knowing every screen. Screens are added and left through
// app/screen_navigation.h.
//
// A screen without a closing choreography of its own (the settings screen) is left through
// the home screen's, whose settings branch sends its widgets away as a part.

#include "app/core/screen_id.h"
#include "platform/runtime.h"

#include <functional>
#include <map>
#include <string>

namespace sky::app {

class Choreo;
class PlacePicker;

// Runs a screen's closing choreography towards the target screen.
using ClosingChoreography = std::function<void(Runtime&, ScreenId target)>;

// One screen's widgets as a step of another screen's choreography (the forecast tabs in the
// home screen's); either step may be empty.
struct ScreenPart {
    std::function<void(Choreo&)> enter;
    std::function<void(Choreo&)> leave;
};

// Opens the place picker at (x, y) unless one is open; null when one was open already.
using PlacePickerOpener = std::function<PlacePicker*(Runtime&, double x, double y)>;

class ScreenDirectory {
public:
    void set_closing(ScreenId screen, ClosingChoreography close);
    // The screen's own closing choreography, else the home screen's; null when neither exists.
    const ClosingChoreography* closing_for(const std::string& screen_name) const;

    void set_part(const std::string& name, ScreenPart part) { parts_[name] = std::move(part); }
    // Null when no part of that name is installed.
    const ScreenPart* part(const std::string& name) const;

    PlacePickerOpener open_place_picker;
    std::function<void(Runtime&)> fresh_start; // app_start, after all data has been deleted

private:
    std::map<std::string, ClosingChoreography> closing_;
    std::map<std::string, ScreenPart> parts_;
};

} // namespace sky::app
