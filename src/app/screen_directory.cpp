#include "app/screen_directory.h"

#include "app/app_context.h"
#include "app/room_transition_controller.h"
#include "app/screen_layers.h"

namespace sky::app {

void ScreenDirectory::set_closing(const std::string& screen, ClosingChoreography close)
{
    if (close)
        closing_[screen] = std::move(close);
    else
        closing_.erase(screen);
}

const ClosingChoreography* ScreenDirectory::closing_for(const std::string& screen) const
{
    auto it = closing_.find(screen);
    if (it == closing_.end()) it = closing_.find("rm_main");
    return it == closing_.end() ? nullptr : &it->second;
}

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
