#pragma once
// The hand-off of a place picked in the add-location popup to the screen it was picked on:
// a point of the route on the route planner, the home slot on the home screen, the new
// slot on the saved-locations screen.

#include "app/core/screen_id.h"
#include "model/app_state.h"
#include "weather/lookup_result.h"

#include <cstdint>
#include <string>

namespace sky::app {

// Where the pick lands, and what it brought.
struct PlaceHandOff {
    std::string screen;  // the route planner's, the home screen's or any other (the saved places')
    std::string section; // the route's point: "Home", "Destination" or "Checkpoint"
    int checkpoint = 0;
    weather::lookup_result values; // names always set; weather only when it came
    bool has_weather = false;
};

// What the screen does after the table is written.
enum class HandOffThen { stay_on_route, save_home_and_close, save_new_and_close, nothing };

// Writes the picked place into the app's state; `now` in Unix seconds.
HandOffThen hand_off_place(AppState& s, const PlaceHandOff& pick, std::int64_t now);

} // namespace sky::app
