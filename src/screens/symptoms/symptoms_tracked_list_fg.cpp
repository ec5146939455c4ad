/*
 * Order matters here: the two masks go first, in the backdrop's colour or a fixed sky colour when
 * there is no backdrop, then the shadows, and last the day or night header.
 */
#include "screens/symptoms/symptoms_tracked_list_fg.h"

#include "app/background.h"
#include "screens/symptoms/symptoms_tracked_list.h"

namespace sky::app {

void SymptomsTrackedListFg::on_draw(Canvas& canvas)
{
    using L = SymptomsTrackedList;
    const Background* bg = background_of(rt());
    const Color tint = bg ? bg->color : Background::kSky;
    canvas.rect(x - L::kHalfWidth, y - 300, x + L::kHalfWidth, y, tint);
    canvas.rect(x - L::kHalfWidth, y + L::kWindow, x + L::kHalfWidth, rt().height(), tint);
    canvas.sprite(kShadowOuter, 0, x, y, {});
    canvas.sprite(kShadowInner, 0, x, y + 4, {});
    canvas.sprite(st().timeofday == 1 ? kHeaderNight : kHeader, 0, x, y, {});
}

} // namespace sky::app
