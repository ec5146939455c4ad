#include "screens/insight/insight_export.h"

#include "app/room_transition_controller.h"
#include "screens/insight/insight_cards.h"
#include "platform/canvas.h"

namespace sky::app {

void InsightExport::on_create() { image = st().timeofday == 1 ? kImageNight : kImage; }

void InsightExport::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (rt().exists<RoomTransitionController>()) return; // leaving: nothing more is written
    const InsightCards* cards = rt().first<InsightCards>();
    result_ = insight::export_diary(rt(), cards ? &cards->work() : nullptr);
    exported_ = true;
}

void InsightExport::on_draw(Canvas& canvas)
{
    AppWidget::on_draw(canvas);
    if (!exported_) return;
    const bool night = st().timeofday == 1;
    const Color c = result_.ok ? (night ? Color::white() : st().pal.col_base_dark) : st().pal.col_warning;
    TextStyle style{.points = 20,
                    .bold = !result_.ok,
                    .color = c,
                    .opacity = opacity,
                    .halign = HAlign::center,
                    .valign = VAlign::bottom,
                    .wrap_width = 800};
    // Over the button, clear of the menu button at the right; a long path in the message
    // takes smaller type rather than reach up into the cards' window (143 px above).
    constexpr double kRoom = 135, kSmallest = 14; // px, points
    const TextMeasure& m = rt().measure();
    while (style.points > kSmallest &&
           m.text_height(result_.message, style.points, style.bold, style.wrap_width) > kRoom)
        style.points -= 2;
    canvas.text(x, y - 72, result_.message, style);
}

} // namespace sky::app
