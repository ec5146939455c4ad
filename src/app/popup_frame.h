#pragma once
// The frame of the app's two text popups (the text entry and the place picker), drawn by
// one piece of code: the screen dimmed beneath, the popup's image hung from the middle of
// its top edge, its text box, the title in the band above the box, and the typed line in
// the box with its hint and blinking cursor.
//
//   const PopupFrame f{.image = image, .textbox = kTextbox, .x = x, .y = y, .scale = scale,
//                      .dim = bg_alpha, .box_y = kBoxY};
//   if (!draw_popup_frame(canvas, rt(), f)) return;   // no size yet: only the dimming
//   draw_popup_line(canvas, rt(), f, line);

#include "platform/canvas.h"

#include <string>

namespace sky {
class Runtime;
}

namespace sky::app {

struct PopupFrame {
    std::string image;   // placed by the middle of its top edge at (x, y)
    std::string textbox; // placed by its centre, box_y below (x, y) at full size
    double x = 0, y = 0, scale = 0;
    double dim = 0;   // the dimming's opacity
    double box_y = 0; // px at full size
};

struct PopupLine {
    double left = 0;    // the text's left edge from the popup's middle, px at full size
    double room = 0;    // px at full size the text fills before it scrolls
    std::string text;   // as shown (a masked text as its dots)
    std::string hint;   // in the empty box, half opaque; none when empty
    std::string cursor; // "" or "|", as it blinks
    bool cursor_in_empty_box = true;
    Color color = Color::black();
};

// The dimming, then (while the popup has a size) the popup and its text box. False while
// it has none: nothing else to draw.
bool draw_popup_frame(Canvas& canvas, const Runtime& rt, const PopupFrame& f);

// The typed line in the box: the hint and the cursor while empty; otherwise the text with
// its end in view. Measured with the cursor always there, so the text does not jump as it
// blinks.
void draw_popup_line(Canvas& canvas, const Runtime& rt, const PopupFrame& f, const PopupLine& line);

// The title's style in the band above the box: white at night, the screen title's colour
// by day.
TextStyle popup_title_style(bool night, Color day_color, double scale);

} // namespace sky::app
