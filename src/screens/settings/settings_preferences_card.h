#pragma once
// The card of the app's own settings, below the units card and the delete-all button:
// reduced motion (a switch), the falling-pressure alert (Off, 3, 5 or 8 hPa in 24 h, a
// release steps to the next) and the weather key. Values live in AppState::prefs and the
// save file's "Preferences" section; a change is saved at once.
//
// Layout from the card's origin (x, y), the top middle of its image, as on the units card:
// values at x - 30, switches centred at x + 270, rows' centre lines at y + 165, y + 255 and
// y + 345. A row reacts from its value to 150 right of its switch, 45 above and below its
// centre line.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

// What the alert row shows for a stored threshold, and the one a release steps to.
std::string pressure_alert_label(const std::string& alert);   // "Off", "3 hPa in 24 h", ...
std::string pressure_alert_stepped(const std::string& alert); // off -> 3 -> 5 -> 8 -> off

class SettingsPreferencesCard final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_settings_prefs_card";
    static constexpr const char* kImageNight = "spr_settings_prefs_card_night";
    static constexpr double kValueX = -30;
    static constexpr double kSwitchX = 270;
    static constexpr double kRowsRight = 420;
    static constexpr double kMotionRow = 165;
    static constexpr double kAlertRow = 255;
    static constexpr double kKeyRow = 345;
    static constexpr double kRowHalf = 45;
    static constexpr double kValuePoints = 28;

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // Derived every frame from the shared preferences.
    std::string motion_label, alert_label;
    int motion_frame = 0;

  private:
    void derive();
    bool in_row(double row) const;
};

} // namespace sky::app
