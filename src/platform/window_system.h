#pragma once
// How the app asks the window system for its window, set before the QApplication exists.

namespace sky {

// The app draws every pixel itself, in software, and on a phone runs full-screen: under
// Wayland, Qt's own window decorations would load EGL and Mesa (tens of megabytes) only
// to draw a title bar the app does not want. Asks for none, unless the user chose
// otherwise (QT_WAYLAND_DISABLE_WINDOWDECORATION set either way).
void prefer_software_window_system();

} // namespace sky
