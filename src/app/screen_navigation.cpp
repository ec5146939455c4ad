#include "app/screen_navigation.h"

#include "app/core/app_context.h"
#include "app/room_transition_controller.h"
#include "app/screen_layers.h"

namespace sky::app {

void add_screen(Runtime& rt, ScreenId screen, ControllerFactory create_controller, ClosingChoreography close)
{
    rt.register_screen(screen.text(), ScreenDef{screen_layers(), std::move(create_controller)});
    app_of(rt).screens.set_closing(screen, std::move(close));
}

void close_current_screen(Runtime& rt, ScreenId target)
{
    if (const auto* close = app_of(rt).screens.closing_for(rt.screen()))
        (*close)(rt, target);
    else
        room_transition_start(rt, target); // no choreography at all: still never abrupt
}

} // namespace sky::app
