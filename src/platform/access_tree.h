#pragma once
// The current screen as assistive technology and the keyboard see it: the widgets that
// describe themselves, in reading order (rows top to bottom, each row left to right),
// only what is on the canvas, and while a modal widget is shown only it and what it keeps
// (by default what lies above it).

#include "platform/accessible.h"

#include <vector>

namespace sky {

class Runtime;

struct AccessNode {
    int id = 0;   // the widget's id
    int part = 0; // which of its parts
    Accessible a;
};

// with_scrolled_out: also the parts of scrolling lists out of sight, as the keyboard's
// focus reaches them.
std::vector<AccessNode> access_tree(const Runtime& rt, bool with_scrolled_out = false);
// One part as it stands now; false when the widget or the part is gone.
bool access_part(const Runtime& rt, int id, int part, Accessible& out);

} // namespace sky
