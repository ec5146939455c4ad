#include "app/fab_plus.h"

#include "app/fab_tab.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

double FabPlus::radius_of_image(const Runtime& rt) { return rt.sprites().info(kImage).width / 2; }

void FabPlus::on_create()
{
    image = kImage;
    radius = radius_of_image(rt());
}

void FabPlus::on_update()
{
    Input& in = input();
    if (!in.released() || std::hypot(in.x() - x, in.y() - y) >= radius) return;
    in.consume_release();
    selected = selected ? 0 : 1;
    fab_plus_tween(selected);
}

void FabPlus::fab_plus_tween(int open)
{
    Runtime& r = rt();
    const double s = 1;
    if (open) {
        r.tween(*this, angle, -45, s, Ease::pop);
        r.tween(*this, opacity, 0, s, Ease::pop);
        r.tween(*this, scale, 0, s, Ease::pop);
        for (int i = 0; i < kEntries; ++i) {
            FabTab& tab = r.create<FabTab>("Foreground", x, y, i, id());
            entries[i] = tab.id();
            const double t = 1 - 0.1 * i;
            r.tween(tab, tab.y, y - 225.0 * (i + 1), t, Ease::pop);
            r.tween(tab, tab.angle, 0, t, Ease::pop);
            r.tween(tab, tab.opacity, 1, t, Ease::pop);
            r.tween(tab, tab.scale, 1, t, Ease::pop);
        }
        return;
    }
    r.tween(*this, angle, 0, s, Ease::pop);
    r.tween(*this, opacity, 1, s, Ease::pop);
    r.tween(*this, scale, 1, s, Ease::pop);
    for (int i = 0; i < kEntries; ++i) {
        auto* tab = dynamic_cast<FabTab*>(r.find(entries[i]));
        if (!tab) continue;
        tab->remove_in(30);
        const double t = 0.3 + 0.1 * i;
        r.tween(*tab, tab->y, y, t, Ease::pop);
        r.tween(*tab, tab->angle, -105, t, Ease::pop);
        r.tween(*tab, tab->opacity, 0, t, Ease::pop);
        r.tween(*tab, tab->scale, 0, t, Ease::pop);
    }
}

void FabPlus::on_draw(Canvas& canvas)
{
    // A scrim over the screen while the menu is open, so that the entries' labels stand
    // clear of the cards beneath; it fades with the button, which fades as the menu opens.
    const double open = std::clamp(1 - opacity, 0.0, 1.0);
    if (open > 0) canvas.rect(0, 0, canvas.width(), canvas.height(), Color::black(), kScrimOpacity * open);
    // At night the dark button would vanish into the dark backdrop: a light ring marks it.
    if (st().timeofday == 1 && scale > 0)
        canvas.circle_outline(x, y, (kDiscRadius + kRingWidth / 2) * scale, Color::white(), kRingWidth,
                              kRingOpacity * std::clamp(opacity, 0.0, 1.0));
    SpriteStyle plus;
    plus.scale_x = plus.scale_y = scale;
    plus.angle = angle;
    plus.opacity = opacity;
    canvas.sprite(image, 0, x, y, plus);
    // The close image cross-fades in as the plus shrinks away.
    SpriteStyle close;
    close.scale_x = close.scale_y = 1 - scale;
    close.angle = angle + 45;
    close.opacity = 1 - opacity;
    canvas.sprite(close_image, 0, x, y, close);
}

bool FabPlus::describe(Accessible& out) const
{
    if (opacity <= 0.5 && selected == 0) return false; // still coming in or going away
    out = round_button(selected == 1 ? "Close menu" : "Open menu", x, y, radius);
    out.escape_rank = selected == 1 ? kEscapeMenu : 0;
    return true;
}

} // namespace sky::app
