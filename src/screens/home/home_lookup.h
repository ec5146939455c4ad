#pragma once
// The home screen's side of the lookup controller: its search for the home place, and what
// it does with the controller's single-search signals. Without a lookup controller nothing
// is asked and the home slot keeps what it holds.

#include "model/app_state.h"

namespace sky {
class Runtime;
class Widget;
} // namespace sky

namespace sky::app {

// A city search for the home place's full name, at most one match, on the home slot's
// channel; when it was issued the controller signals `asker` from then on. False when
// nothing was sent.
bool home_lookup_search(Runtime& rt, const Widget& asker);

// Signal 0: the first match of the latest search, if any, asked for its city info and its
// current weather on the single channel.
void home_lookup_follow_first_match(Runtime& rt);

// Signal 3: the lookup result copied into the home slot when it names the home place.
// False when nothing was copied.
bool home_lookup_take_result(Runtime& rt, AppState& st);

} // namespace sky::app
