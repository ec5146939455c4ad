#include "devtools/developer_screen_key.h"

#include "devtools/developer_screens.h"

namespace sky::devtools {

void DeveloperScreenKey::on_begin_update()
{
    if (!input().key_pressed(Key::developer)) return;
    // Not before the app has started: the splash screen sets up what the others read.
    if (app::on_screen(rt(), app::ScreenId::rm_init)) return;
    if (app::on_screen(rt(), kIndexScreen))
        app::goto_screen(rt(), app::ScreenId::rm_main);
    else
        app::goto_screen(rt(), kIndexScreen);
}

} // namespace sky::devtools
