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
    out = image_button("Delete all data");
    return true;
}

} // namespace sky::app
