#include "app/app_start.h"

#include "app/air_quality_keeper.h"
#include "app/core/app_context.h"
#include "app/debug_cursor.h"
#include "app/location_search_controller.h"
#include "app/notice_banner.h"
#include "app/pressure_keeper.h"
#include "app/save_notice.h"
#include "app/screen_layers.h"
#include "app/screen_navigation.h"
#include "storage/save_file.h"

namespace sky::app {

namespace {

// The app's lookup controller, created on the foreground layer (persistent) when there is
// none yet, wired to the save file and the screens for its hand-offs.
LocationSearchController& ensure_location_search_controller(Runtime& rt)
{
    if (auto* c = LocationSearchController::find(rt)) return *c;
    PlaceHandOffHooks hooks;
    hooks.save_home_slot = [](Runtime& r) {
        AppState& s = app_of(r).state;
        notice_if_not_saved(s, storage::ini_home_slot_save(r.data_dir(), s));
    };
    hooks.save_new_slot = [](Runtime& r) {
        AppState& s = app_of(r).state;
        notice_if_not_saved(s, storage::ini_new_slot_save(r.data_dir(), s));
    };
    hooks.close_screen = [](Runtime& r, ScreenId target) { close_current_screen(r, target); };
    const LayerId layer = app_of(rt).state.layers.LAYER_foreground;
    auto& c = rt.create<LocationSearchController>(layer >= 0 ? LayerRef(layer) : LayerRef("foreground"), 0, 0,
                                                  std::move(hooks));
    c.persistent = true;
    return c;
}

} // namespace

void app_start(Runtime& rt)
{
    AppState& st = app_of(rt).state;

    st.section_selected = "None";
    st.section_selected_checkpoint_number = 0;
    st.temperature_units = "c";
    st.windspeed_units = "mph";
    st.location_home = 0;
    st.locations_count = 0;
    st.location_table.reset_all();
    st.mainscreen_emptystate_show = 0;

    // A save file that is there but cannot be read is said so, and left alone for the
    // rest of the run (a fresh start after deleting all data included): shown as a first
    // use, then saved over, it would be lost.
    if (st.save_file_unreadable.empty()) st.save_file_unreadable = storage::save_file_unreadable_reason(rt.data_dir());
    if (!st.save_file_unreadable.empty()) st.notices.post(notice_save_file_unreadable(st.save_file_unreadable));
    if (!rt.data_dir_lock_problem().empty()) st.notices.post(notice_data_dir_not_lockable(rt.data_dir_lock_problem()));

    storage::ini_locations_load(rt.data_dir(), st);
    storage::ini_travel_load(rt.data_dir(), st);
    storage::ini_preferences_load(rt.data_dir(), st);
    const DesktopWishes desktop = rt.desktop().read();
    if (st.prefs.reduced_motion_follows_desktop && desktop.reduced_motion) st.prefs.reduced_motion = *desktop.reduced_motion;
    st.desktop_text_scale = desktop.text_scale;
    st.symptoms.reset();
    // A new installation keeps the start-up titles by writing them; an existing file is read
    // as it stands when the tracker is entered.
    if (!storage::symptoms_install_titles(rt.data_dir(), st)) st.notices.post(kNoticeSaveFailed);

    st.room_transition_time = 40;
    st.timeofday = 0;
    st.hour_night_start = 18;
    st.hour_night_end = 5;
    // Circles: the canvas draws them smooth at any size, no segment count to set.
    st.pal = Palette{};
    st.pal.col_card_base = Color::white();

    create_app_layers(rt, st.layers);
    if (!rt.exists<DebugCursor>()) rt.create<DebugCursor>(st.layers.LAYER_debug, 0, 0);
    ensure_location_search_controller(rt); // one lookup controller for the whole run
    ensure_notice_banner(rt);
    ensure_pressure_keeper(rt); // the home place's pressure, kept across screens
    ensure_air_quality_keeper(rt); // its pollen and air quality likewise
    goto_screen(rt, ScreenId::rm_splash);
}

} // namespace sky::app
