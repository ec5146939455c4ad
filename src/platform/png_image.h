#pragma once
// A drawn display list as a PNG, for files the user takes elsewhere (the diary's graph for
// a doctor). Painted whole at one device pixel per logical pixel, the list's own size.

#include "platform/display_list.h"
#include "platform/sprites.h"

#include <string>

namespace sky {

// The PNG's bytes; empty when it could not be made. `sprites` is the runtime's catalog,
// which in every build is the sprite bank the window draws from.
std::string png_of(const DisplayList& list, const SpriteCatalog& sprites);

} // namespace sky
