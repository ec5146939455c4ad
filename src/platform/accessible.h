#pragma once
// What a widget says of itself to assistive technology and to the keyboard: its role,
// its name in words, its state and its rectangle. The window hands these to the desktop's
// screen reader; the runtime walks the pressable ones with Tab.

#include <string>
#include <utility>

namespace sky {

enum class AccessRole { none, button, toggle, slider, text_entry, static_text, list, list_item, graphic, dialog };

struct Accessible {
    AccessRole role = AccessRole::none;
    std::string name; // what it is, in words: "Refresh", "Temperature 27 degrees"
    // Logical canvas pixels; a press lands at its centre.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool pressable = false; // has a press action and takes the keyboard's focus
    bool checked = false, disabled = false, pressed = false;
    // A level: value within min..max in steps of one, changed by increase and decrease.
    bool has_value = false;
    int value = 0, min = 0, max = 0;
    // An editable line: its text as it stands.
    bool editable = false;
    bool secret = false; // text holds a dot per character, never the characters
    std::string text;
    // Escape presses the widget of the highest rank: a popup's close, then the menu's,
    // then a panel's, then the screen's back.
    int escape_rank = 0;
    // While a modal part is shown, only its widget and those it keeps (Widget::access_keeps)
    // can be reached.
    bool modal = false;
    // A part of a list that scrolls: scroller is the widget (its id) whose access_reveal
    // brings it into view. Such a part takes the keyboard's focus, read or pressed, and is
    // reached by Tab also while scrolled out of sight (out_of_sight, or off the canvas),
    // when it is scrolled in; assistive technology is offered only what is in sight.
    int scroller = 0;
    bool out_of_sight = false;
    // A notice that comes and goes by itself: told as it appears, without being focused.
    bool alert = false;

    bool focusable() const { return pressable || editable || has_value || scroller != 0; }
    double cx() const { return (x1 + x2) / 2; }
    double cy() const { return (y1 + y2) / 2; }
};

// An element of `role` over a rectangle (logical px); a button is pressable.
inline Accessible access_element(AccessRole role, std::string name, double x1, double y1, double x2, double y2)
{
    Accessible a;
    a.role = role;
    a.name = std::move(name);
    a.pressable = role == AccessRole::button;
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    return a;
}

// A button over the square a disc of `radius` around (cx, cy) fills.
inline Accessible round_button(std::string name, double cx, double cy, double radius)
{
    return access_element(AccessRole::button, std::move(name), cx - radius, cy - radius, cx + radius, cy + radius);
}

// A text read out as it stands, over the rectangle it is drawn in.
inline Accessible static_text(std::string name, double x1, double y1, double x2, double y2)
{
    return access_element(AccessRole::static_text, std::move(name), x1, y1, x2, y2);
}

// Ranks for escape_rank, from the last thing to close to the first.
inline constexpr int kEscapeBack = 1;
inline constexpr int kEscapePanel = 2;
inline constexpr int kEscapeMenu = 3;
inline constexpr int kEscapePopup = 4;

} // namespace sky
