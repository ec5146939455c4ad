#pragma once
// The start of the app, also run again after all data has been deleted.

namespace sky {
class Runtime;
}

namespace sky::app {

// Every global to its default, the save file read, palette and layers defined, the debug
// cursor placed, and the splash screen asked for. keep_units leaves the units as they are
// (the deletion of all data keeps them).
void app_start(Runtime& rt, bool keep_units = false);

} // namespace sky::app
