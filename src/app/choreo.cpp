#include "app/choreo.h"

#include "app/fab_plus.h"
#include "app/room_transition_controller.h"

namespace sky::app {

Choreo Choreo::closing(Runtime& rt, ScreenId target)
{
    room_transition_start(rt, target);
    return Choreo(rt);
}

double Choreo::r() const
{
    if (const FabPlus* fab = rt_.first<FabPlus>()) return fab->radius;
    return FabPlus::radius_of_image(rt_);
}

Choreo& Choreo::move(Widget* w, Pos to, double seconds, Ease ease)
{
    tween(w, &Widget::x, to.x, seconds, ease);
    return tween(w, &Widget::y, to.y, seconds, ease);
}

Choreo& Choreo::move_x(Widget* w, double x, double seconds, Ease ease)
{
    return tween(w, &Widget::x, x, seconds, ease);
}

Choreo& Choreo::move_y(Widget* w, double y, double seconds, Ease ease)
{
    return tween(w, &Widget::y, y, seconds, ease);
}

Choreo& Choreo::scale_to(Widget* w, double scale, double seconds, Ease ease)
{
    return tween(w, &Widget::scale, scale, seconds, ease);
}

Choreo& Choreo::fade_to(Widget* w, double opacity, double seconds, Ease ease)
{
    return tween(w, &Widget::opacity, opacity, seconds, ease);
}

Choreo& Choreo::turn_to(Widget* w, double angle, double seconds, Ease ease)
{
    return tween(w, &Widget::angle, angle, seconds, ease);
}

FabPlus& Choreo::fab_enter(double seconds)
{
    FabPlus& fab = place<FabPlus>("Foreground", {w(), h() + 300});
    move(&fab, {w() - fab.radius, h() - fab.radius}, seconds);
    return fab;
}

Choreo& Choreo::fab_leave(double seconds) { return move<FabPlus>({w(), h() + 300}, seconds); }

} // namespace sky::app
