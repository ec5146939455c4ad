#include "devtools/developer_back_button.h"

#include "devtools/developer_screens.h"
#include "platform/canvas.h"

namespace sky::devtools {

void DeveloperBackButton::on_begin_update()
{
    // Before the screen's own widgets: a press on the pill picks no match or sensor.
    Input& in = input();
    if (!mouse_check_area(kLeft, kTop, kRight, kBottom)) return;
    if (in.pressed()) in.consume_press();
    if (!in.released()) return;
    in.consume_release();
    app::goto_screen(rt(), kIndexScreen);
}

void DeveloperBackButton::on_draw(Canvas& canvas)
{
    canvas.round_rect(kLeft, kTop, kRight, kBottom, (kBottom - kTop) / 2, Color(0, 65, 107));
    TextStyle style;
    style.points = 16;
    style.bold = true;
    style.color = Color::white();
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    canvas.text((kLeft + kRight) / 2, (kTop + kBottom) / 2, kLabel, style);
}

} // namespace sky::devtools
