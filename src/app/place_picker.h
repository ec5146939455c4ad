#pragma once
// The app's one place picker as the screens that open it see it: the saved-locations
// screen's add-location popup, opened on the home screen, the saved-locations screen and
// the route plan card. Opened through app/screen_navigation.h (open_place_picker); found
// with rt.first<PlacePicker>().

namespace sky::app {

class PlacePicker {
public:
    // The closing choreography of the screen beneath: keyboard hidden, input ignored,
    // shrinking to the bottom centre over `seconds`.
    virtual void leave_with_screen(double seconds) = 0;

protected:
    ~PlacePicker() = default;
};

} // namespace sky::app
