#pragma once
// The app's typeface: Roboto where the device has it, else the system's sans-serif.

#include <QFont>

namespace sky {

// Registers Roboto (regular and bold) once; safe to call again. Needs a QGuiApplication.
void register_app_fonts();

// The app font at a size in points (at 96 dpi, so pixels = points x 4/3) and weight.
// Hinting is off so that widths scale exactly with the canvas transform.
QFont app_font(double points, bool bold);

} // namespace sky
