#pragma once
// The user's text size: its names, the desktop's size while the user has chosen none, and
// putting it into effect (the runtime grows every text by it).

#include "model/app_state.h"
#include "platform/runtime.h"

#include <optional>
#include <string>

namespace sky::app {

// "Normal", "Large" or "Larger" for 100, 125 or 150 (per cent).
std::string text_size_label(int size);
// The offered size nearest to the desktop's factor (1.0, 1.25, 1.5); none: Normal.
int text_size_of_desktop(std::optional<double> factor);
// The next size the row offers after this one, Larger going back to Normal.
int text_size_after(int size);
// Draws and measures every text at the preference's size from now on.
void apply_text_size(Runtime& rt, const AppState& s);

} // namespace sky::app
