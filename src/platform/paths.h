#pragma once
// Where the app keeps its files: the save file in the data directory
// (~/.local/share/skyease on Linux) and services.ini in the config directory
// (~/.config/skyease). Both are the platform's standard places, so a phone build
// lands in its app sandbox.

#include <string>

namespace sky {

// Names the application so that the standard places resolve to ".../skyease". The
// organisation stays empty: it would add a second "skyease" level to every path.
void set_app_identity();

// The data and cache folders are created if missing; an empty string when no writable
// place exists. They are the user's alone (0700): made so, or tightened when asked for.
std::string app_data_dir();
// Not created here: only storing the weather key makes it (0700).
std::string app_config_dir();
// Files the app can do without (~/.cache/skyease): kept answers of the city service.
std::string app_cache_dir();
// Where the app puts files the user asks for (~/Documents/Skyease): the platform's
// documents folder, with a folder of the app's own. Not created here; empty when the
// platform has no documents folder.
std::string app_documents_dir();

} // namespace sky
