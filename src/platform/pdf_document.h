#pragma once
// A drawn display list as a one-page PDF, for a document the user hands on (the diary's
// report for a doctor). Its text stays text (selectable, searchable), in the app's fonts,
// embedded; its shapes stay shapes. The list's width fills the page's.

#include "platform/display_list.h"
#include "platform/sprites.h"

#include <string>

namespace sky {

struct PdfInfo {
    std::string title;                      // the document's title, as a reader's window shows it
    std::string creator;                    // the program that made it
    double width_mm = 210, height_mm = 297; // A4 portrait
};

// The PDF's bytes; empty when it could not be made. `sprites` is the runtime's catalog.
std::string pdf_of(const DisplayList& page, const SpriteCatalog& sprites, const PdfInfo& info);

} // namespace sky
