#include "screens/symptoms/symptom_popup.h"

#include "app/text_entry_popup.h"

namespace sky::app {

void SymptomPopup::on_begin_update()
{
    Input& in = input();
    // A text entry over it (the rename's) takes the pointer: its releases are its own.
    if (!in.released() || rt().exists<TextEntryPopup>()) return;
    in.consume_release();
    if (closing) return; // on its way out: swallows the tap, does nothing
    const double px = in.x(), py = in.y();
    if (!image_contains(px, py)) {
        close();
    } else if (py < y + kBand) {
        if (px > x + kCloseFrom) close();
    } else if (px > x - kHalfAction && px < x) {
        left_action();
    } else if (px > x && px < x + kHalfAction) {
        right_action();
    }
}

void SymptomPopup::on_timer(int index)
{
    if (index == 0) remove();
}

void SymptomPopup::slide(double to_x, double to_y, double seconds, double dim)
{
    Runtime& r = rt();
    r.tween(*this, x, to_x, seconds, Ease::slide);
    r.tween(*this, y, to_y, seconds, Ease::slide);
    r.tween(*this, bg_alpha, dim, seconds, Ease::slide);
}

void SymptomPopup::close()
{
    if (closing) return;
    closing = true;
    slide(rt().width() / 2, -400, 0.7, 0);
    timer[0] = kRemoveFrames;
}

void SymptomPopup::draw_dimming(Canvas& canvas) const
{
    if (bg_alpha > 0) canvas.rect(0, 0, rt().width(), rt().height(), Color::black(), bg_alpha);
}

void SymptomPopup::describe_all(std::vector<Accessible>& out) const
{
    if (closing || rt().exists<TextEntryPopup>() || bg_alpha < 0.1) return;
    const SpriteInfo info = rt().sprites().info(image);
    const double left = x - info.origin_x, top = y - info.origin_y;
    const double right = left + info.width, bottom = top + info.height;
    if (bottom < y + kBand + 10) return;
    const auto part = [&](AccessRole role, std::string name, double x1, double y1, double x2, double y2) {
        out.push_back(access_element(role, std::move(name), x1, y1, x2, y2));
        return &out.back();
    };
    part(AccessRole::dialog, caption(), left, top, right, bottom)->modal = true;
    part(AccessRole::button, "Close", x + kCloseFrom, top, right, y + kBand)->escape_rank = kEscapePopup;
    part(AccessRole::button, left_name(), x - kHalfAction, y + kBand, x, bottom);
    part(AccessRole::button, right_name(), x, y + kBand, x + kHalfAction, bottom);
}

} // namespace sky::app
