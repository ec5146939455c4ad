#include "devtools/developer_screen_key.h"

#include "devtools/developer_screens.h"

namespace sky::devtools {

void DeveloperScreenKey::on_begin_update()
{
    if (!input().key_pressed(Key::developer)) return;
    const std::string& screen = rt().screen();
    // Not before the app has started: the splash screen sets up what the others read.
    if (screen == "rm_init") return;
    if (screen == kIndexScreen)
        rt().goto_screen("rm_main");
    else
        rt().goto_screen(kIndexScreen);
}

} // namespace sky::devtools
