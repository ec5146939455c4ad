#pragma once
// The start of the app, also run again after all data has been deleted.

namespace sky {
class Runtime;
}

namespace sky::app {

// Every global to its default, the save file read, palette and layers defined, the debug
// cursor placed, and the splash screen asked for. The units are read back from the file
// ("c" and "mph" when it holds none), so after all data has been deleted, which leaves
// the units in the file, they stay as chosen. A save file that is there but cannot be read
// is said in a notice and neither read nor written for the rest of the run.
void app_start(Runtime& rt);

} // namespace sky::app
