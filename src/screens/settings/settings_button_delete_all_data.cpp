#include "screens/settings/settings_button_delete_all_data.h"

#include "app/room_transition_controller.h"
#include "screens/settings/settings_data_delete_confirm.h"

namespace sky::app {

void SettingsButtonDeleteAllData::on_create() { image = kImage; }

void SettingsButtonDeleteAllData::on_update()
{
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (rt().exists<RoomTransitionController>()) return; // leaving: the screen is gone in a moment
    settings_data_delete_confirm_open(rt());
}


bool SettingsButtonDeleteAllData::describe(Accessible& out) const
{
    const SpriteInfo info = rt().sprites().info(image);
    out.role = AccessRole::button;
    out.name = "Delete all data";
    out.pressable = true;
    out.x1 = x - info.origin_x * scale;
    out.y1 = y - info.origin_y * scale;
    out.x2 = out.x1 + info.width * scale;
    out.y2 = out.y1 + info.height * scale;
    return true;
}

} // namespace sky::app
