#pragma once
// The card of the app's own settings, below the units card and the delete-all button:
// reduced motion (a switch), the falling-pressure alert (Off, 3, 5 or 8 hPa in 24 h, a
// release on its row lists the four to choose from), the weather key, "Warn me while
// closed" (a switch that enables the background watcher's timer; where the device cannot
// run it, the row says "Unavailable", stays off, and a tap on it has the note under the
// card say why). One note shows at a time: the warning's after a tap on its row, else the
// key's; and About, which opens the About screen. Values live in AppState::prefs and the
// save file's "Preferences" section; a change is saved at once.
//
// Layout from the card's origin (x, y), the top middle of its image, as on the units card:
// values at x - 30, switches centred at x + 270, rows' centre lines at y + 165, y + 255,
// y + 345, y + 435 and y + 525. A row reacts from its value to 150 right of its switch, 45
// above and below its centre line; the key and About rows, whose values are short, from
// their labels on.
//
// The weather key row shows the key as dots only (a set number of them, so not even its
// length shows) or "None". A release on it opens the app's text entry, masked; the typed
// key is cleaned (weather/service_config.h) and checked (app/weather_key_check.h). What
// the row has to say (where to get a free key, the check's verdict, a text that is no key)
// stands under the card, wrapped to its width. Done with nothing typed while a key is set
// removes the key (services.ini's line emptied), and the keyless service answers again.

#include "app/core/app_widget.h"
#include "platform/background_timer.h"

#include <optional>
#include <string>

namespace sky::app {

// What the alert row shows for a stored threshold.
std::string pressure_alert_label(const std::string& alert); // "Off", "3 hPa in 24 h", ...
// The thresholds the row offers, in the order listed.
inline constexpr const char* kPressureAlertChoices[] = {"off", "3", "5", "8"};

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
    static constexpr double kWarnRow = 435;
    static constexpr double kAboutRow = 525;
    static constexpr double kRowHalf = 45;
    static constexpr double kValuePoints = 28;
    static constexpr double kKeyRowLeft = -450; // the key row reacts from the card's left edge
    static constexpr double kNoteGap = 20;      // px between the card's image and the key's note
    static constexpr double kNoteInset = 45;    // px of the card's width kept free on each side
    static constexpr double kNotePoints = 24;
    static constexpr const char* kKeyDots = "••••••••";
    static constexpr const char* kKeyNone = "None";
    static constexpr const char* kKeyEntryTitle = "Weather key";
    static constexpr const char* kKeyEntryHint = "Paste or type your key";
    static constexpr const char* kKeyEntryHintRemove = "Paste or type your key; leave it empty to remove the key";
    // Room for spaces and line breaks pasted around a key of the longest kind.
    static constexpr std::size_t kKeyEntryChars = 256;
    static constexpr const char* kKeyHint =
        "No key yet: get a free one at openweathermap.org (sign up, then open \u201CAPI keys\u201D) and tap the row to "
        "enter it.";
    // No key, and none needed: the keyless service answers.
    static constexpr const char* kKeyOptional =
        "No key needed: the weather comes from Open-Meteo. A weather key is optional: with a free one from "
        "openweathermap.org (sign up, then open \u201CAPI keys\u201D) the weather comes from OpenWeatherMap. Tap the row "
        "to enter it.";
    static constexpr const char* kKeyRemoved = "Key removed: the weather comes from Open-Meteo, which needs none.";
    static constexpr const char* kKeyRemovedPinned = "Key removed.";
    static constexpr const char* kKeyRemovedNotSaved =
        "The key is removed until Skyease ends: services.ini could not be changed.";
    static constexpr const char* kKeyTooLong = "That is no key: a key has at most 128 characters. Nothing was changed.";
    static constexpr const char* kWarnNoSession =
        "Warnings while the app is closed need systemd\u2019s user session, which this device does not run.";
    static constexpr const char* kWarnNoNotifications =
        "Warnings while the app is closed need a desktop notification service; none is running here.";
    static constexpr const char* kWarnUnavailable = "Unavailable";
    static constexpr const char* kWarnNotStarted = "The warning timer could not be switched on; it stays off.";
    static constexpr const char* kKeyNotPrintable =
        "That is no key: it holds a line break or a character that cannot be typed. Nothing was changed.";

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // Its rows: the reduced-motion switch, the alert, the weather key, the warning and About.
    void describe_all(std::vector<Accessible>& out) const override;

    // Derived every frame from the shared preferences and the key check.
    std::string motion_label, alert_label, warn_label;
    int motion_frame = 0, warn_frame = 0;
    std::string warn_note; // after a tap on its row: why the warning cannot be switched on
    std::string key_label; // dots or "None", never the key
    std::string about_label; // "Version 0.1"
    std::string key_note;  // under the card; empty: nothing to say

    // The text entry's answer: nullopt when cancelled.
    void take_typed_key(std::optional<std::string> typed);

  private:
    void derive();
    void remove_key();
    bool in_row(double row, double left = kValueX) const;
    void open_key_entry();
    void switch_warning(AppState& s);
    BackgroundTimer::Availability warn_available_ = BackgroundTimer::Availability::available;
    bool warn_failed_ = false;
    bool warn_said_ = false; // its row was tapped: its note stands in for the key's
    void open_alert_choices();
    std::string entry_note_; // about the last text typed, until a check starts
};

} // namespace sky::app
