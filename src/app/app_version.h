#pragma once
// The app's version, as the build states it (the project's version in CMakeLists.txt).

namespace sky::app {

const char* app_version(); // "0.1"

} // namespace sky::app
