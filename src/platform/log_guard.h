#pragma once
// Every Qt log line, the app's own and Qt's, passes through mask_keys before it is
// written, so no spelling of a configured key reaches the standard error or whatever
// handler was installed before.

#include <string>
#include <string_view>
#include <vector>

namespace sky {

// Puts the guard in front of the current message handler (once; a later call that finds
// it there only changes the keys) and hides these keys from then on. Empty keys are
// ignored. Safe from any thread.
void log_guard_install(std::vector<std::string> keys);

// The text as the guard masks it (mask_keys with the installed keys): for a writer that
// cuts or reshapes a text before logging it, so that every key is hidden whole before any
// key parameter is.
std::string log_guard_mask(std::string_view text);

} // namespace sky
