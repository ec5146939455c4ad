#include "screens/about/about_back.h"

#include "app/screen_navigation.h"

namespace sky::app {

void AboutBack::leave(Runtime& rt) { close_current_screen(rt, ScreenId::rm_settings); }

} // namespace sky::app
