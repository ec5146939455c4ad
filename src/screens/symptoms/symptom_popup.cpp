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

} // namespace sky::app
