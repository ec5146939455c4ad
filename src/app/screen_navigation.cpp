#include "app/screen_navigation.h"

#include "app/choreo.h"
#include "app/core/app_context.h"
#include "app/room_transition_controller.h"
#include "app/screen_layers.h"

namespace sky::app {

void add_screen(Runtime& rt, ScreenId screen, ControllerFactory create_controller, ClosingChoreography close)
{
    rt.register_screen(screen.text(), ScreenDef{screen_layers(), std::move(create_controller)});
    app_of(rt).screens.set_closing(screen, std::move(close));
}

namespace {

void close_by_name(Runtime& rt, const std::string& screen, ScreenId target)
{
    if (const auto* close = app_of(rt).screens.closing_for(screen))
        (*close)(rt, target);
    else
        room_transition_start(rt, target); // no choreography at all: still never abrupt
}

} // namespace

void close_current_screen(Runtime& rt, ScreenId target) { close_by_name(rt, rt.screen(), target); }

void close_screen_as(Runtime& rt, ScreenId screen, ScreenId target) { close_by_name(rt, screen.text(), target); }

void add_screen_part(Runtime& rt, const std::string& name, ScreenPart part)
{
    app_of(rt).screens.set_part(name, std::move(part));
}

void screen_part_enter(Choreo& c, const std::string& name)
{
    if (const ScreenPart* p = app_of(c.rt()).screens.part(name); p && p->enter) p->enter(c);
}

void screen_part_leave(Choreo& c, const std::string& name)
{
    if (const ScreenPart* p = app_of(c.rt()).screens.part(name); p && p->leave) p->leave(c);
}

void install_place_picker(Runtime& rt, PlacePickerOpener open) { app_of(rt).screens.open_place_picker = std::move(open); }

PlacePicker* open_place_picker(Runtime& rt, double x, double y)
{
    const PlacePickerOpener& open = app_of(rt).screens.open_place_picker;
    return open ? open(rt, x, y) : nullptr;
}

void install_fresh_start(Runtime& rt, std::function<void(Runtime&)> start)
{
    app_of(rt).screens.fresh_start = std::move(start);
}

void fresh_start(Runtime& rt)
{
    if (const auto& start = app_of(rt).screens.fresh_start) start(rt);
}

} // namespace sky::app
