#include "screens/settings/settings_controller.h"

#include "app/choreo.h"
#include "app/room_transition_controller.h"
#include "app/text_entry_popup.h"
#include "screens/settings/settings_button_delete_all_data.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_choice_list.h"
#include "screens/settings/settings_data_delete_confirm.h"
#include "screens/settings/settings_preferences_card.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky::app {

void SettingsController::on_create() { roomtransition_settings_open(rt()); }

void SettingsController::on_update()
{
    auto* prefs = rt().first<SettingsPreferencesCard>();
    const std::array<AppWidget*, 3> cards{rt().first<SettingsCard>(), rt().first<SettingsButtonDeleteAllData>(), prefs};
    if (std::find(cards.begin(), cards.end(), nullptr) != cards.end()) return;
    // While the cards come in or go, their motions own their places.
    bool settled = !rt().exists<RoomTransitionController>();
    for (AppWidget* w : cards) settled = settled && !rt().tweens().running(&w->x) && !rt().tweens().running(&w->y);
    const bool covered = rt().exists<SettingsChoiceList>() || rt().exists<SettingsDataDeleteConfirm>() ||
                         rt().exists<TextEntryPopup>();

    // The cards' lowest point unscrolled, so the bound does not move with the scroll.
    drag_.scroll_yy_max = 0;
    drag_.scroll_yy_min = std::min(0.0, view_bottom() - (prefs->bottom() - applied_));
    Input& in = input();
    if (settled && !covered) {
        if (in.pressed()) {
            press_y_ = in.y();
            moved_ = false;
        }
        drag_.follow_drag(in);
        if (in.held() && drag_.dragging == 1 && std::abs(in.y() - press_y_) > kDragSlop) moved_ = true;
        if (in.released() && moved_) {
            in.consume_release(); // the end of a drag, not a tap on what lies under it
            moved_ = false;
        }
    } else {
        drag_.dragging = 0;
        moved_ = false;
    }
    // A smaller text size can leave less to scroll.
    drag_.scroll_yy = std::clamp(drag_.scroll_yy, drag_.scroll_yy_min, drag_.scroll_yy_max);
    if (settled) apply_scroll();
}

void SettingsController::apply_scroll()
{
    const double delta = drag_.scroll_yy - applied_;
    if (delta == 0) return;
    for (AppWidget* w : std::array<AppWidget*, 3>{rt().first<SettingsCard>(), rt().first<SettingsButtonDeleteAllData>(),
                                                  rt().first<SettingsPreferencesCard>()})
        if (w) w->y += delta;
    applied_ = drag_.scroll_yy;
}

void SettingsController::access_reveal(double y1, double y2)
{
    if (drag_.dragging == 1) return; // the finger holds the screen
    drag_.reveal(y1, y2, 0, view_bottom());
    apply_scroll();
}

void roomtransition_settings_open(Runtime& rt)
{
    Choreo c(rt);
    const double mid = 0.5 * c.w();
    c.enter<SettingsCard>("Middle", {-1000, SettingsController::kCardY}, {mid, SettingsController::kCardY}, 1);
    c.enter<SettingsButtonDeleteAllData>("Foreground", {-1000, SettingsController::kDeleteAllY},
                                         {mid, SettingsController::kDeleteAllY}, 1);
    c.enter<SettingsPreferencesCard>("Middle", {-1000, SettingsController::kPreferencesY},
                                     {mid, SettingsController::kPreferencesY}, 1);
    c.fab_enter(1.2);
}

void roomtransition_settings_leave(Runtime& rt)
{
    Choreo c(rt);
    const Pos away{0.5 * c.w(), SettingsController::kLeaveY};
    c.move<SettingsButtonDeleteAllData>(away, 0.8);
    c.move<SettingsCard>(away, 0.8);
    c.move<SettingsPreferencesCard>(away, 0.8);
}

} // namespace sky::app
