#pragma once
// The vertical drag that scrolls a screen of cards: a press starts it, a release ends it,
// and while the pointer is held the offset follows it, kept within its bounds. Shared by
// the controllers of the screens that scroll, which hold these fields by these names.

#include "platform/input.h"

#include <algorithm>

namespace sky::app {

struct DragScroll {
    double scroll_yy = 0; // px, 0 or negative
    double scroll_yy_min = 0, scroll_yy_max = 0;
    int dragging = 0;
    double yy_start = 0;       // pointer y when the drag began
    double scroll_yy_init = 0; // scroll_yy when the drag began
    double drag_mult = 1;      // px of scroll per px of pointer movement

    // The offset moved so that rows y1..y2, where they are drawn now, lie within the
    // window view_top..view_bottom (px): the keyboard's focus scrolls what it reaches into
    // view. A part taller than the window shows its top.
    void reveal(double y1, double y2, double view_top, double view_bottom)
    {
        double by = 0;
        if (y1 < view_top || y2 - y1 > view_bottom - view_top) by = view_top - y1;
        else if (y2 > view_bottom) by = view_bottom - y2;
        scroll_yy = std::clamp(scroll_yy + by, scroll_yy_min, scroll_yy_max);
    }

    // may_start false: a press does not begin a drag (something lies over the screen).
    void follow_drag(const Input& in, bool may_start = true)
    {
        if (in.pressed() && may_start) {
            dragging = 1;
            yy_start = in.y();
            scroll_yy_init = scroll_yy;
        } else if (in.released()) {
            dragging = 0;
        }
        if (in.held() && dragging == 1)
            scroll_yy = std::clamp(scroll_yy_init + (in.y() - yy_start) * drag_mult, scroll_yy_min, scroll_yy_max);
    }
};

} // namespace sky::app
