#include "app/screen_navigation.h"

#include "app/core/app_context.h"
#include "app/room_transition_controller.h"
#include "app/screen_layers.h"

namespace sky::app {

void add_screen(Runtime& rt, const std::string& name, ControllerFactory create_controller, ClosingChoreography close)
{
    rt.register_screen(name, ScreenDef{screen_layers(), std::move(create_controller)});
    app_of(rt).screens.set_closing(name, std::move(close));
}

void close_current_screen(Runtime& rt, int screen_code)
{
    if (const auto* close = app_of(rt).screens.closing_for(rt.screen()))
        (*close)(rt, screen_code);
    else
        room_transition_start(rt, screen_code); // no choreography at all: still never abrupt
}

} // namespace sky::app
