#include "app/popup_frame.h"

#include "app/text_fit.h"
#include "platform/runtime.h"

namespace sky::app {

namespace {

constexpr double kTextPoints = 28;

} // namespace

bool draw_popup_frame(Canvas& canvas, const Runtime& rt, const PopupFrame& f)
{
    canvas.rect(0, 0, rt.width(), rt.height(), Color::black(), f.dim);
    if (f.scale <= 0) return false;
    // Both images are placed by their own size, whatever origin the artwork gives them.
    SpriteStyle look;
    look.scale_x = look.scale_y = f.scale;
    const SpriteInfo face = rt.sprites().info(f.image);
    canvas.sprite(f.image, 0, f.x + (face.origin_x - face.width / 2) * f.scale, f.y + face.origin_y * f.scale, look);
    const SpriteInfo box = rt.sprites().info(f.textbox);
    const double box_y = f.y + f.box_y * f.scale;
    canvas.sprite(f.textbox, 0, f.x + (box.origin_x - box.width / 2) * f.scale,
                  box_y + (box.origin_y - box.height / 2) * f.scale, look);
    return true;
}

void draw_popup_line(Canvas& canvas, const Runtime& rt, const PopupFrame& f, const PopupLine& line)
{
    TextStyle text;
    text.points = kTextPoints;
    text.color = line.color;
    text.valign = VAlign::middle;
    text.scale = f.scale;
    const double left = f.x + line.left * f.scale;
    const double box_y = f.y + f.box_y * f.scale;
    if (line.text.empty()) {
        TextStyle hint = text;
        hint.opacity = 0.5;
        if (!line.hint.empty()) canvas.text(left, box_y, line.hint, hint);
        if (line.cursor_in_empty_box) canvas.text(left, box_y, line.cursor, text);
    } else {
        std::string shown = fit_tail(rt.measure(), line.text + "|", kTextPoints, false, line.room);
        shown.pop_back();
        canvas.text(left, box_y, shown + line.cursor, text);
    }
}

TextStyle popup_title_style(bool night, Color day_color, double scale)
{
    return TextStyle{.points = 32, .bold = true, .color = night ? Color::white() : day_color,
                     .valign = VAlign::middle, .scale = scale};
}

} // namespace sky::app
