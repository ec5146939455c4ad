#include "screens/insight/insight_frame.h"

#include "app/background.h"
#include "screens/insight/insight_cards.h"
#include "screens/insight/insight_words.h"

namespace sky::app {

void InsightFrame::on_draw(Canvas& canvas)
{
    const Background* bg = background_of(rt());
    const Color tint = bg ? bg->color : Background::kSky;
    const double w = rt().width(), h = rt().height();
    canvas.rect(0, 0, w, InsightCards::list_top(rt()), tint);
    canvas.rect(0, h - InsightCards::kFooter, w, h, tint);

    const bool night = st().timeofday == 1;
    const Color ink = night ? Color::white() : st().pal.col_base_dark;
    TextStyle title{.points = 36, .color = ink, .opacity = opacity, .halign = HAlign::center, .valign = VAlign::middle};
    canvas.text(w / 2, kTitleY, kTitle, title);
    TextStyle note{.points = kNotePoints,
                   .color = night ? Color::white() : st().pal.col_text,
                   .opacity = opacity * (night ? 0.85 : 0.8),
                   .halign = HAlign::center,
                   .wrap_width = kNoteWidth};
    canvas.text(w / 2, kNoteY, insight::kNotWhy, note);
}

} // namespace sky::app
