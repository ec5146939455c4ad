#include "screens/settings/settings_preferences_card.h"

#include "platform/canvas.h"
#include "screens/settings/settings_card.h"
#include "storage/save_file.h"

namespace sky::app {

std::string pressure_alert_label(const std::string& alert)
{
    return alert == "off" ? "Off" : alert + " hPa in 24 h";
}

std::string pressure_alert_stepped(const std::string& alert)
{
    if (alert == "off") return "3";
    if (alert == "3") return "5";
    if (alert == "5") return "8";
    return "off";
}

void SettingsPreferencesCard::on_create() { derive(); }

void SettingsPreferencesCard::derive()
{
    const AppState& s = st();
    image = s.timeofday == 1 ? kImageNight : kImage;
    motion_label = s.prefs.reduced_motion ? "On" : "Off";
    motion_frame = s.prefs.reduced_motion ? 1 : 0;
    alert_label = pressure_alert_label(s.prefs.pressure_alert);
}

bool SettingsPreferencesCard::in_row(double row) const
{
    return mouse_check_area(x + kValueX, y + row - kRowHalf, x + kRowsRight, y + row + kRowHalf) == 1;
}

void SettingsPreferencesCard::on_update()
{
    Input& in = input();
    if (in.released() && pointer_over_image()) {
        in.consume_release();
        AppState& s = st();
        bool changed = true;
        if (in_row(kMotionRow))
            s.prefs.reduced_motion = !s.prefs.reduced_motion;
        else if (in_row(kAlertRow))
            s.prefs.pressure_alert = pressure_alert_stepped(s.prefs.pressure_alert);
        else
            changed = false;
        if (changed) storage::notice_if_not_saved(s, storage::ini_preferences_save(rt().data_dir(), s));
    }
    derive();
}

void SettingsPreferencesCard::on_draw(Canvas& canvas)
{
    const bool night = st().timeofday == 1;
    canvas.sprite(image, 0, x, y, SpriteStyle{});
    TextStyle t;
    t.points = kValuePoints;
    t.color = night ? Color::white() : st().pal.col_base;
    t.valign = VAlign::middle;
    canvas.text(x + kValueX, y + kMotionRow, motion_label, t);
    canvas.text(x + kValueX, y + kAlertRow, alert_label, t);
    const char* sw = night ? SettingsCard::kSwitchNight : SettingsCard::kSwitch;
    canvas.sprite(sw, motion_frame, x + kSwitchX, y + kMotionRow, SpriteStyle{});
}

} // namespace sky::app
