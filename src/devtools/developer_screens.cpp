#include "devtools/developer_screens.h"

#include "app/screen_navigation.h"
#include "devtools/developer_screen_controller.h"
#include "devtools/developer_screen_key.h"
#include "devtools/r_test_controller.h"

namespace sky::devtools {

void install_developer_screens(Runtime& rt)
{
    // No closing choreography: developer screens are entered and left at once.
    app::add_screen(rt, kIndexScreen, app::controller<RTestController>());
    for (const DeveloperScreenEntry& e : kDeveloperScreens) {
        const DeveloperScreen which = e.which;
        app::add_screen(rt, e.screen,
                        [which](Runtime& r) { r.create<DeveloperScreenController>("Base", 0, 0, which); });
    }
}

bool is_developer_screen(const std::string& screen)
{
    if (screen == kIndexScreen.name()) return true;
    for (const DeveloperScreenEntry& e : kDeveloperScreens)
        if (screen == e.screen.name()) return true;
    return false;
}

void create_developer_screen_key(Runtime& rt) { rt.create<DeveloperScreenKey>("base", 0, 0); }

} // namespace sky::devtools
