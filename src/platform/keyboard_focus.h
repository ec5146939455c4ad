#pragma once
// The keyboard's focus: Tab and Shift+Tab move it through the current screen's pressable
// widgets and the parts of its scrolling lists in reading order, scrolling a part out of
// sight into view, Enter or Space presses the focused one, Escape presses the
// widget that closes the topmost thing, arrows step a focused level. Its ring is shown
// only once the keyboard moved it, and hidden again by a tap.

#include "platform/types.h"

namespace sky {

class Canvas;
struct Accessible;
class Runtime;

struct FocusStyle {
    Color color{255, 255, 255};
    Color halo{20, 40, 70}; // drawn beneath the ring so it shows on light and dark alike
    double line_width = 6;  // logical px
    double radius = 24;
    double margin = 8; // px outside the widget's rectangle
};

class KeyboardFocus {
public:
    // Before the frame's input is folded: whether Enter and Space press the focus.
    void before_input(Runtime& rt);
    // After: acts on this frame's keys; returns whether anything changed.
    bool handle_keys(Runtime& rt);
    void draw(Canvas& canvas, const Runtime& rt) const;
    // The focus put on a part, as assistive technology asks, its ring shown and the part
    // scrolled into view; false when the part cannot take it.
    bool focus_on(Runtime& rt, int id, int part);
    void clear() { id_ = part_ = 0; }

    int focused() const { return id_; } // widget id, 0 for none
    int focused_part() const { return part_; }
    bool ring_shown() const { return shown_ && id_ != 0; }
    FocusStyle style;

private:
    static void reveal(Runtime& rt, const Accessible& a);
    int id_ = 0, part_ = 0;
    bool shown_ = false;
};

} // namespace sky
