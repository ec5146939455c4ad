#pragma once
// Puts the whole app into a runtime: its context, every screen, and the first screen.

#include "app/core/screen_id.h"

namespace sky::app {

// Sets the app context (state and service settings) and registers every screen.
void install(Runtime& rt);

// The first screen, whose only widget is the app controller.
inline constexpr ScreenId kFirstScreen = ScreenId::rm_init;

} // namespace sky::app
