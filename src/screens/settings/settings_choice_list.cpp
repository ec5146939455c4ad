#include "screens/settings/settings_choice_list.h"

#include "platform/canvas.h"

namespace sky::app {

void SettingsChoiceList::on_begin_update()
{
    Input& in = input();
    if (!in.released()) return;
    in.consume_release();
    const double px = in.x(), py = in.y();
    int picked = -1;
    if (px > x && px < x + kWidth)
        for (int i = 0; i < static_cast<int>(labels_.size()); ++i)
            if (py > row_middle(i) - kRowHeight / 2 && py < row_middle(i) + kRowHeight / 2) picked = i;
    remove();
    if (picked >= 0 && on_pick_) on_pick_(rt(), picked);
}

void SettingsChoiceList::on_draw(Canvas& canvas)
{
    const bool night = st().timeofday == 1;
    const Palette& pal = st().pal;
    canvas.rect(0, 0, canvas.width(), canvas.height(), Color(0, 0, 0), kDim);
    const Color face = night ? pal.col_card_base : Color::white();
    canvas.round_rect(x, y, x + kWidth, bottom(), 30, face);
    canvas.round_rect_outline(x, y, x + kWidth, bottom(), 30, night ? Color::white() : pal.col_base, 2);
    for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
        const double mid = row_middle(i);
        const bool chosen = i == current_;
        if (chosen)
            canvas.round_rect(x + 10, mid - kRowHeight / 2 + 4, x + kWidth - 10, mid + kRowHeight / 2 - 4, 16,
                              night ? Color::white() : pal.col_base, night ? 0.18 : 0.14);
        if (i > 0)
            canvas.line(x + 20, mid - kRowHeight / 2, x + kWidth - 20, mid - kRowHeight / 2, pal.col_base, 1, 0.35);
        TextStyle t;
        t.points = kPoints;
        t.bold = chosen;
        t.color = night ? Color::white() : pal.col_base_dark;
        t.valign = VAlign::middle;
        canvas.text(x + kTextInset, mid, labels_[static_cast<std::size_t>(i)], t);
    }
}

} // namespace sky::app
