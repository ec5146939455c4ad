#include "screens/settings/settings_preferences_card.h"

#include "app/app_version.h"
#include "app/location_search_controller.h"
#include "app/room_transition_controller.h"
#include "app/save_notice.h"
#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "app/text_entry_popup.h"
#include "app/weather_key_check.h"
#include "platform/canvas.h"
#include "platform/service_config.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_choice_list.h"
#include "storage/save_file.h"
#include "weather/weather_provider.h"

#include <iterator>
#include <vector>

namespace sky::app {

std::string pressure_alert_label(const std::string& alert) { return alert == "off" ? "Off" : alert + " hPa in 24 h"; }

void SettingsPreferencesCard::on_create()
{
    // Asked once a visit: the answer takes a few calls on the session bus.
    warn_available_ = rt().background().availability();
    derive();
}

void SettingsPreferencesCard::derive()
{
    const AppState& s = st();
    image = s.timeofday == 1 ? kImageNight : kImage;
    motion_label = s.prefs.reduced_motion ? "On" : "Off";
    motion_frame = s.prefs.reduced_motion ? 1 : 0;
    alert_label = pressure_alert_label(s.prefs.pressure_alert);
    const bool warn_possible = warn_available_ == BackgroundTimer::Availability::available;
    const bool warn_on = warn_possible && s.prefs.background_warning;
    warn_label = !warn_possible ? kWarnUnavailable : warn_on ? "On" : "Off";
    warn_frame = warn_on ? 1 : 0;
    // Said once the row is tapped, in the place of the key's note: one note at a time.
    warn_note = !warn_said_                                                         ? ""
                : warn_available_ == BackgroundTimer::Availability::no_user_session  ? kWarnNoSession
                : warn_available_ == BackgroundTimer::Availability::no_notifications ? kWarnNoNotifications
                : warn_failed_                                                       ? kWarnNotStarted
                                                                                     : "";
    key_label = app().services.weather_key.empty() ? kKeyNone : kKeyDots;
    about_label = std::string("Version ") + app_version();
    const app::WeatherKeyCheck* check = app::WeatherKeyCheck::find(rt());
    if (!entry_note_.empty())
        key_note = entry_note_;
    else if (check && !check->message().empty())
        key_note = check->message();
    else
        key_note = !app().services.weather_key.empty()           ? ""
                   : weather::keyless_weather(app().services) ? kKeyOptional
                                                              : kKeyHint;
}

bool SettingsPreferencesCard::in_row(double row, double left) const
{
    return mouse_check_area(x + left, y + row - kRowHalf, x + kRowsRight, y + row + kRowHalf) == 1;
}

void SettingsPreferencesCard::open_key_entry()
{
    TextEntryRequest r;
    r.title = kKeyEntryTitle;
    r.hint = app().services.weather_key.empty() ? kKeyEntryHint : kKeyEntryHintRemove;
    r.masked = true;
    r.max_chars = kKeyEntryChars;
    const int self = id();
    r.on_done = [self](Runtime& rt, std::optional<std::string> typed) {
        if (auto* card = dynamic_cast<SettingsPreferencesCard*>(rt.find(self))) card->take_typed_key(std::move(typed));
    };
    text_entry_open(rt(), std::move(r));
}

void SettingsPreferencesCard::open_alert_choices()
{
    std::vector<std::string> labels;
    int current = 0;
    for (const char* choice : kPressureAlertChoices) {
        if (st().prefs.pressure_alert == choice) current = static_cast<int>(labels.size());
        labels.push_back(pressure_alert_label(choice));
    }
    const int self = id();
    auto pick = [self](Runtime& rt, int i) {
        auto* card = dynamic_cast<SettingsPreferencesCard*>(rt.find(self));
        if (!card || i < 0 || i >= static_cast<int>(std::size(kPressureAlertChoices))) return;
        AppState& s = card->st();
        s.prefs.pressure_alert = kPressureAlertChoices[i];
        notice_if_not_saved(s, storage::ini_preferences_save(rt.data_dir(), s));
        card->derive();
    };
    // Under the row, its choices' text in line with the row's value.
    rt().create<SettingsChoiceList>("Foreground", x + kValueX - SettingsChoiceList::kTextInset,
                                    y + kAlertRow + kRowHalf, std::move(labels), current, std::move(pick));
}

void SettingsPreferencesCard::take_typed_key(std::optional<std::string> typed)
{
    if (!typed) return;
    const CleanedKey k = weather_key_cleaned(*typed);
    switch (k.verdict) {
    case CleanedKey::empty:
        if (app().services.weather_key.empty()) return; // nothing typed, nothing to remove
        remove_key();
        break;
    case CleanedKey::too_long:
        entry_note_ = kKeyTooLong;
        break;
    case CleanedKey::not_printable:
        entry_note_ = kKeyNotPrintable;
        break;
    case CleanedKey::ok:
        entry_note_.clear();
        app::WeatherKeyCheck::start(rt(), k.key);
        break;
    }
    derive();
}

void SettingsPreferencesCard::switch_warning(AppState& s)
{
    BackgroundTimer& timer = rt().background();
    warn_failed_ = false;
    warn_said_ = true;
    if (s.prefs.background_warning) {
        s.prefs.background_warning = false;
        timer.disable();
        return;
    }
    warn_available_ = timer.availability();
    if (warn_available_ != BackgroundTimer::Availability::available) return;
    if (timer.enable())
        s.prefs.background_warning = true;
    else
        warn_failed_ = true;
}

void SettingsPreferencesCard::remove_key()
{
    // Used at once by the running app, whatever becomes of the file.
    app().services.weather_key.clear();
    if (auto* c = app::LocationSearchController::find(rt())) c->service().weather_init("");
    if (auto* check = app::WeatherKeyCheck::find(rt())) check->clear_message();
    const bool stored = store_weather_key(rt().config_dir(), "") == KeyStoreResult::stored;
    entry_note_ = !stored                                     ? kKeyRemovedNotSaved
                  : weather::keyless_weather(app().services) ? kKeyRemoved
                                                             : kKeyRemovedPinned;
}

void SettingsPreferencesCard::on_update()
{
    Input& in = input();
    if (in.released() && pointer_over_image()) {
        in.consume_release();
        AppState& s = st();
        bool changed = true;
        if (in_row(kMotionRow)) {
            s.prefs.reduced_motion = !s.prefs.reduced_motion;
            s.prefs.reduced_motion_follows_desktop = false;
        }
        else if (in_row(kAlertRow)) {
            open_alert_choices();
            changed = false;
        } else if (in_row(kWarnRow))
            switch_warning(s);
        else if (in_row(kKeyRow, kKeyRowLeft)) {
            warn_said_ = false; // the key's note speaks again
            open_key_entry();
            changed = false;
        } else if (in_row(kAboutRow, kKeyRowLeft)) {
            if (!rt().exists<RoomTransitionController>()) close_current_screen(rt(), ScreenId::rm_about);
            changed = false;
        } else
            changed = false;
        if (changed) notice_if_not_saved(s, storage::ini_preferences_save(rt().data_dir(), s));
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
    canvas.text(x + kValueX, y + kKeyRow, key_label, t);
    canvas.text(x + kValueX, y + kWarnRow, warn_label, t);
    canvas.text(x + kValueX, y + kAboutRow, about_label, t);
    const SpriteInfo card = rt().sprites().info(image);
    const double half = card.found ? card.width / 2 : 450;
    TextStyle note;
    note.points = kNotePoints;
    note.color = night ? Color::white() : st().pal.col_screen_title;
    note.wrap_width = 2 * (half - kNoteInset);
    const std::string& said = warn_note.empty() ? key_note : warn_note;
    if (!said.empty()) {
        canvas.text(x - half + kNoteInset, y + (card.found ? card.height : 610) + kNoteGap, said, note);
    }
    const char* sw = night ? SettingsCard::kSwitchNight : SettingsCard::kSwitch;
    canvas.sprite(sw, motion_frame, x + kSwitchX, y + kMotionRow, SpriteStyle{});
    if (warn_label != kWarnUnavailable) canvas.sprite(sw, warn_frame, x + kSwitchX, y + kWarnRow, SpriteStyle{});
}

void SettingsPreferencesCard::describe_all(std::vector<Accessible>& out) const
{
    const auto row = [&](double centre, double left, AccessRole role, std::string name) {
        out.push_back(access_element(role, std::move(name), x + left, y + centre - kRowHalf, x + kRowsRight,
                                     y + centre + kRowHalf));
        out.back().pressable = true; // a toggle's row too
    };
    row(kMotionRow, kValueX, AccessRole::toggle, "Reduced motion");
    out.back().checked = motion_frame == 1;
    row(kAlertRow, kValueX, AccessRole::button, "Pressure alert: " + alert_label);
    row(kKeyRow, kKeyRowLeft, AccessRole::button, "Weather key: " + std::string(key_label == kKeyNone ? "none" : "set"));
    // Where the warning cannot run the row says so in its name, and a press tells why.
    if (warn_label == kWarnUnavailable) {
        row(kWarnRow, kValueX, AccessRole::button, "Warn me while closed: " + warn_label);
    } else {
        row(kWarnRow, kValueX, AccessRole::toggle, "Warn me while closed");
        out.back().checked = warn_frame == 1;
    }
    row(kAboutRow, kKeyRowLeft, AccessRole::button, "About: " + about_label);
}

} // namespace sky::app
