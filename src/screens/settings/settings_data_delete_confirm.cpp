#include "screens/settings/settings_data_delete_confirm.h"

#include "app/air_quality_keeper.h"
#include "app/choreo.h"
#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"
#include "platform/canvas.h"
#include "storage/save_file.h"

namespace sky::app {

SettingsDataDeleteConfirm* settings_data_delete_confirm_open(Runtime& rt)
{
    if (rt.exists<SettingsDataDeleteConfirm>()) return nullptr;
    Choreo c(rt);
    auto& popup = c.place<SettingsDataDeleteConfirm>("Foreground", {0.5 * c.w(), -450});
    c.move(&popup, {0.5 * c.w(), SettingsDataDeleteConfirm::kShownY}, SettingsDataDeleteConfirm::kSlideSeconds);
    c.tween(&popup, &SettingsDataDeleteConfirm::bg_alpha, SettingsDataDeleteConfirm::kDimming,
            SettingsDataDeleteConfirm::kSlideSeconds);
    return &popup;
}

void SettingsDataDeleteConfirm::on_create() { image = kImage; }

void SettingsDataDeleteConfirm::on_begin_update()
{
    Input& in = input();
    if (!in.released()) return;
    in.consume_release(); // whatever it hits, nothing beneath reacts
    if (closing == 1) return;
    const double px = in.x(), py = in.y();
    if (!pointer_over_image()) {
        close();
    } else if (py < y + kBand) {
        if (px > x + kCloseMark) close();
    } else if (px > x - kHalf && px < x) {
        close(); // Cancel
    } else if (px > x && px < x + kHalf) {
        // A screen already on its way out would be gone before the fresh start.
        if (!rt().exists<RoomTransitionController>()) delete_all_data();
    }
}

void SettingsDataDeleteConfirm::delete_all_data()
{
    AppState& s = st();
    if (!storage::ini_delete_all(rt().data_dir(), s)) {
        // Nothing was removed: say so, and start nothing afresh that would hide it.
        s.notices.post(kNoticeSaveFailed);
        return;
    }
    rt().http().forget_kept_answers(); // the city answers name the places searched for
    if (AirQualityKeeper* air = rt().first<AirQualityKeeper>()) air->forget(); // so does its answer
    s.prefs.background_warning = false;
    rt().background().disable(); // nothing is left for the watcher to watch
    timer[kReset] = kResetFrames;
}

void SettingsDataDeleteConfirm::close()
{
    closing = 1;
    Choreo c(rt());
    c.move(this, {0.5 * c.w(), kHiddenY}, kSlideSeconds);
    c.tween(this, &SettingsDataDeleteConfirm::bg_alpha, 0, kSlideSeconds);
    timer[kDestroy] = kDestroyFrames;
}

void SettingsDataDeleteConfirm::on_timer(int index)
{
    if (index == kReset) {
        fresh_start(rt()); // the app start again: the units come back from the file; the splash screen follows
    } else if (index == kDestroy) {
        // A confirmed deletion's fresh start comes first (10 frames against 30).
        remove();
    }
}


void SettingsDataDeleteConfirm::on_draw(Canvas& canvas)
{
    if (bg_alpha > 0) canvas.rect(0, 0, canvas.width(), canvas.height(), Color::black(), bg_alpha);
    canvas.sprite(image, 0, x, y, SpriteStyle{});
}

void SettingsDataDeleteConfirm::describe_all(std::vector<Accessible>& out) const
{
    if (closing == 1) return;
    const SpriteInfo info = rt().sprites().info(image);
    const double top = y - info.origin_y, bottom = top + info.height;
    if (bottom < y + kBand + 10) return; // not in view yet
    const auto part = [&](AccessRole role, std::string name, double x1, double y1, double x2, double y2) {
        out.push_back(access_element(role, std::move(name), x1, y1, x2, y2));
        return &out.back();
    };
    part(AccessRole::dialog, "Delete all data?", x - kHalf, top, x + kHalf, bottom)->modal = true;
    part(AccessRole::button, "Close", x + kCloseMark, top, x + kHalf, y + kBand)->escape_rank = kEscapePopup;
    part(AccessRole::button, "Cancel", x - kHalf, y + kBand, x, bottom);
    part(AccessRole::button, "Delete", x, y + kBand, x + kHalf, bottom);
}

} // namespace sky::app
