#include "screens/settings/settings_button_delete_all_data.h"

#include "app/room_transition_controller.h"
#include "screens/settings/settings_data_delete_confirm.h"

namespace sky::app {

void SettingsButtonDeleteAllData::on_create() { image = kImage; }

void SettingsButtonDeleteAllData::on_update()
{
    Input& in = input();
    if (!in.released() || !over_image()) return;
    in.consume_release();
    if (rt().exists<RoomTransitionController>()) return; // leaving: the screen is gone in a moment
    settings_data_delete_confirm_open(rt());
}

bool SettingsButtonDeleteAllData::over_image() const
{
    const SpriteInfo info = rt().sprites().info(image);
    const double left = x - info.origin_x * scale, top = y - info.origin_y * scale;
    return mouse_check_area(left, top, left + info.width * scale, top + info.height * scale) == 1;
}

} // namespace sky::app
