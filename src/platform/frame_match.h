#pragma once
// A frame's operations paired with those of the frame before, and what kind of change
// each pair is: the renderer's start on finding what it must paint again.

#include "platform/display_list.h"
#include "platform/sprites.h"

#include <vector>

namespace sky {

// For each operation of `now`, the index of its own in `before`, or -1 when it is new.
// Each widget's operations are paired with its own of the frame before, the widgets in the
// same order; one that moved in the order (a new depth) counts as new, and those drawn
// outside any widget are taken in turn. A widget with more or fewer operations than before
// keeps what both share at the start and at the end.
std::vector<long> match_ops(const DisplayList& now, const DisplayList& before);

// Frames a flat image moved on by, either way round its loop, when that is all that
// changed; 0 when something else did.
int frames_moved(const DrawOp& before, const DrawOp& now, const SpriteCatalog& sprites);

// A sprite drawn at a new size: growing or shrinking.
bool changed_size(const DrawOp& before, const DrawOp& now);

} // namespace sky
