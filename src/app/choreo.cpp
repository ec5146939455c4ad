#include "app/choreo.h"

#include "app/fab_plus.h"
#include "app/room_transition_controller.h"

namespace sky::app {

namespace {

bool live(const Widget* w) { return w && !w->removed(); }

} // namespace

Choreo Choreo::closing(Runtime& rt, int screen_code)
{
    room_transition_start(rt, screen_code);
    return Choreo(rt);
}

double Choreo::r() const
{
    if (const FabPlus* fab = rt_.first<FabPlus>()) return fab->radius;
    return FabPlus::radius_of_image(rt_);
}

Choreo& Choreo::move(Widget* w, Pos to, double seconds, Ease ease)
{
    if (!live(w)) return *this;
    rt_.tween(*w, w->x, to.x, seconds, ease);
    rt_.tween(*w, w->y, to.y, seconds, ease);
    return *this;
}

Choreo& Choreo::move_x(Widget* w, double x, double seconds, Ease ease)
{
    if (live(w)) rt_.tween(*w, w->x, x, seconds, ease);
    return *this;
}

Choreo& Choreo::move_y(Widget* w, double y, double seconds, Ease ease)
{
    if (live(w)) rt_.tween(*w, w->y, y, seconds, ease);
    return *this;
}

Choreo& Choreo::scale_to(Widget* w, double scale, double seconds, Ease ease)
{
    if (live(w)) rt_.tween(*w, w->scale, scale, seconds, ease);
    return *this;
}

Choreo& Choreo::fade_to(Widget* w, double opacity, double seconds, Ease ease)
{
    if (live(w)) rt_.tween(*w, w->opacity, opacity, seconds, ease);
    return *this;
}

Choreo& Choreo::turn_to(Widget* w, double angle, double seconds, Ease ease)
{
    if (live(w)) rt_.tween(*w, w->angle, angle, seconds, ease);
    return *this;
}

FabPlus& Choreo::fab_enter(double seconds)
{
    FabPlus& fab = place<FabPlus>("Foreground", {w(), h() + 300});
    move(&fab, {w() - fab.radius, h() - fab.radius}, seconds);
    return fab;
}

Choreo& Choreo::fab_leave(double seconds) { return move<FabPlus>({w(), h() + 300}, seconds); }

} // namespace sky::app
