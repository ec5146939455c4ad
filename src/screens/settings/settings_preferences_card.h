#pragma once
// The card of the app's own settings, below the units card and the delete-all button:
// the text size (Normal, Large or Larger; a release on its row lists the three), reduced
// motion (a switch), the falling-pressure alert (Off, 3, 5 or 8 hPa in 24 h, listed the
// same way), the weather key, "Warn me while closed" (a switch that enables the background
// watcher's timer; where the device cannot run it, the row says "Unavailable", stays off,
// and a tap on it has the note under the card say why), and About last, which opens the
// About screen. One note shows at a time: the warning's after a tap on its row, else the
// key's. Values live in AppState::prefs and the save file's "Preferences" section; a
// change is saved at once. The text size and reduced motion follow the desktop until the
// user changes their row.
//
// Layout from the card's origin (x, y), the top middle of the card: a heading band 120
// high, then one row after another, each 90 high at the normal text size and taller
// where its label or value needs more lines at a larger one. Labels at x - 390, values at
// x - 30, switches centred at x + 270. A row reacts from its value to 150 right of its
// switch, over its whole height; the rows that open something (text size, key, About)
// from the card's left edge on. The card is drawn, not a picture, so that it grows with
// its rows.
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
    // The rows, top to bottom: accessibility first, About last.
    enum Row { text_size_row, motion_row, alert_row, key_row, warn_row, about_row, row_count };
    static constexpr double kHalfWidth = 450;   // px, the card's drawn half width with its shadow
    static constexpr double kFaceInset = 8;     // px of shadow room each side of the face
    static constexpr double kHeading = 120;     // px, the heading band above the first row
    static constexpr double kRowHeight = 90;    // px, a row of one line
    static constexpr double kRowPad = 15;       // px kept above and below a row's texts
    static constexpr double kFoot = 28;         // px of face below the last row
    static constexpr double kLabelX = -390;
    static constexpr double kValueX = -30;
    static constexpr double kSwitchX = 270;
    static constexpr double kSwitchHalf = 66;   // px, the switch picture's half width
    static constexpr double kChevronHalf = 9;   // px, About's chevron's half width
    static constexpr double kRowsRight = 420;
    static constexpr double kHeadingPoints = 31.5;
    static constexpr double kLabelPoints = 27.75;
    static constexpr double kLongLabelPoints = 24.75; // a label too wide for its room at the first size
    static constexpr double kValuePoints = 28;
    static constexpr double kKeyRowLeft = -450; // the rows that open something react from the card's left edge
    static constexpr double kNoteGap = 32;      // px between the card's face and the key's note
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
    // Its rows: the text size, the reduced-motion switch, the alert, the weather key, the
    // warning and About.
    void describe_all(std::vector<Accessible>& out) const override;
    // A row pressed while out of sight is scrolled into view first, so the tap lands on it.
    void access_press(int part) override;

    // Where a row lies now (absolute canvas px); laid out every frame at the text size.
    double row_top(Row r) const { return y + rows_[r].top; }
    double row_bottom(Row r) const { return y + rows_[r].bottom; }
    double row_middle(Row r) const { return y + (rows_[r].top + rows_[r].bottom) / 2; }
    double face_bottom() const { return y + face_height_; }
    // The lowest point of what it draws, its note included.
    double bottom() const;

    // Derived every frame from the shared preferences and the key check.
    std::string size_label, motion_label, alert_label, warn_label;
    int motion_frame = 0, warn_frame = 0;
    std::string warn_note; // after a tap on its row: why the warning cannot be switched on
    std::string key_label; // dots or "None", never the key
    std::string about_label; // "Version 0.1"
    std::string key_note;  // under the card; empty: nothing to say

    // The text entry's answer: nullopt when cancelled.
    void take_typed_key(std::optional<std::string> typed);

  private:
    struct RowBox {
        double top = 0, bottom = 0; // from the card's origin
    };
    RowBox rows_[row_count];
    double face_height_ = 0;
    void lay_out();
    std::string label_of(Row r) const;
    std::string value_of(Row r) const;
    double value_room(Row r) const;
    double label_room() const { return kValueX - kLabelX - 24; }
    double label_points(Row r) const;
    bool on_face() const;
    void open_size_choices();
    void derive();
    void remove_key();
    bool in_row(Row r, double left = kValueX) const;
    void open_key_entry();
    void switch_warning(AppState& s);
    BackgroundTimer::Availability warn_available_ = BackgroundTimer::Availability::available;
    bool warn_failed_ = false;
    bool warn_said_ = false; // its row was tapped: its note stands in for the key's
    void open_alert_choices();
    std::string entry_note_; // about the last text typed, until a check starts
};

} // namespace sky::app
