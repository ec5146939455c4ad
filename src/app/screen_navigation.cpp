#include "app/screen_navigation.h"

#include "app/choreo.h"
#include "app/core/app_context.h"
#include "app/room_transition_controller.h"
#include "app/screen_layers.h"

namespace sky::app {

void add_screen(Runtime& rt, const std::string& name, ControllerFactory create_controller, ClosingChoreography close)
{
    rt.register_screen(name, ScreenDef{screen_layers(), std::move(create_controller)});
    app_of(rt).screens.set_closing(name, std::move(close));
}

void close_current_screen(Runtime& rt, int screen_code) { close_screen_as(rt, rt.screen(), screen_code); }

void close_screen_as(Runtime& rt, const std::string& screen, int screen_code)
{
    if (const auto* close = app_of(rt).screens.closing_for(screen))
        (*close)(rt, screen_code);
    else
        room_transition_start(rt, screen_code); // no choreography at all: still never abrupt
}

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
