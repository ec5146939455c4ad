#include "app/app_controller.h"

#include "app/app_start.h"
#include "app/location_search_controller.h"
#include "app/place_picker.h"
#include "app/room_transition_controller.h"
#include "app/screen_layers.h"
#include "app/time_of_day.h"

namespace sky::app {

void AppController::on_create()
{
    persistent = true;
    app_start(rt());
}

void AppController::on_screen_enter()
{
    laid_out_height_ = seen_height_ = rt().height();
    settled_frames_ = 0;
    rt().keyboard().hide();
    timer[0] = 2;
    create_app_layers(rt(), st().layers);
}

void AppController::on_timer(int index)
{
    // A returning user passes the splash screen before its logo appears; so does one whose
    // save file could not be read, who is no new user: the home screen's empty state follows.
    const bool known = st().mainscreen_emptystate_show == 0 || !st().save_file_unreadable.empty();
    if (index == 0 && on_screen(rt(), ScreenId::rm_splash) && known) goto_screen(rt(), ScreenId::rm_main);
}

void AppController::on_update()
{
    AppState& s = st();
    rt().set_reduced_motion(s.prefs.reduced_motion); // every picture's loop, in one place
    s.timeofday = time_of_day(rt().clock().now(), s.hour_night_start, s.hour_night_end);
    s.pal.col_card_base = s.timeofday == 1 ? Color(0, 65, 107) : Color::white();
    // The keyboard's focus ring in the app's colours: deep blue on a white halo by day,
    // the reverse at night, so it shows on the sky and on the cards alike.
    FocusStyle& ring = rt().focus().style;
    ring.color = s.timeofday == 1 ? Color::white() : s.pal.col_base_dark;
    ring.halo = s.timeofday == 1 ? s.pal.col_base_dark : Color::white();
    follow_canvas_height();
}

bool AppController::relayout_would_lose_input() const
{
    Runtime& r = rt();
    if (!r.pending_screen().empty() || r.exists<RoomTransitionController>()) return true; // leaving anyway
    if (r.exists<PlacePicker>()) return true; // typed text
    if (const auto* c = LocationSearchController::find(r); c && c->pick_pending()) return true;
    return on_screen(r, ScreenId::rm_symptoms_todays); // levels set but not yet saved
}

// Widgets are placed from the canvas height when their screen is entered. A window
// resized afterwards (a phone's compositor maximising it) gets the current screen
// entered afresh once the size has settled, unless that would drop what the user is
// in the middle of; then it waits until it would not.
void AppController::follow_canvas_height()
{
    const double h = rt().height();
    if (h != seen_height_) {
        seen_height_ = h;
        settled_frames_ = 0;
        keep_running();
        return;
    }
    if (h == laid_out_height_) return;
    keep_running(); // counting frames until the size settles
    if (++settled_frames_ < kSettleFrames || relayout_would_lose_input()) return;
    laid_out_height_ = h;
    rt().goto_screen(rt().screen());
}

} // namespace sky::app
