#pragma once
// The app's typeface: Roboto where the device has it, else the system's sans-serif; for
// the scripts Roboto lacks, a fallback set of Debian's fonts named in order, so that every
// name the app can show (the catalogue's places, saved names, symptom titles) and whatever
// is typed draws in its own script instead of empty boxes.

#include <QFont>
#include <span>

namespace sky {

// Registers Roboto (regular and bold) once; safe to call again. Needs a QGuiApplication.
void register_app_fonts();

// The app font at a size in points (at 96 dpi, so pixels = points x 4/3) and weight.
// Hinting is off so that widths scale exactly with the canvas transform.
QFont app_font(double points, bool bold);

// One font of the fallback set: its family, the file its Debian package installs and
// that package (the Debian package depends on or recommends each).
struct FallbackFont {
    const char* family;
    const char* file;
    const char* package;
};
// After Roboto, in the order Qt tries them: Chinese, Japanese and Korean first, then one
// font a script.
std::span<const FallbackFont> app_fallback_fonts();

} // namespace sky
