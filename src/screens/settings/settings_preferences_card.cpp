#include "screens/settings/settings_preferences_card.h"

#include "app/app_version.h"
#include "app/location_search_controller.h"
#include "app/room_transition_controller.h"
#include "app/save_notice.h"
#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "app/text_entry_popup.h"
#include "app/weather_key_check.h"
#include "app/text_size.h"
#include "platform/canvas.h"
#include "platform/service_config.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_choice_list.h"
#include "screens/settings/settings_controller.h"
#include "storage/save_file.h"
#include "weather/weather_provider.h"

#include <algorithm>
#include <iterator>
#include <utility>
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
    size_label = text_size_label(s.prefs.text_size);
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
    lay_out();
}

std::string SettingsPreferencesCard::label_of(Row r) const
{
    switch (r) {
    case text_size_row: return "Text size";
    case motion_row: return "Reduced motion";
    case alert_row: return "Pressure alert";
    case key_row: return "Weather key";
    case warn_row: return "Warn me while closed";
    default: return "About";
    }
}

std::string SettingsPreferencesCard::value_of(Row r) const
{
    switch (r) {
    case text_size_row: return size_label;
    case motion_row: return motion_label;
    case alert_row: return alert_label;
    case key_row: return key_label;
    case warn_row: return warn_label;
    default: return about_label;
    }
}

double SettingsPreferencesCard::value_room(Row r) const
{
    // Clear of the switch or the chevron where the row has one.
    if (r == about_row) return kSwitchX - kChevronHalf - 16 - kValueX;
    const bool sw = r == motion_row || (r == warn_row && warn_label != kWarnUnavailable);
    return (sw ? kSwitchX - kSwitchHalf - 12 : kRowsRight) - kValueX;
}

double SettingsPreferencesCard::label_points(Row r) const
{
    // A size smaller before it wraps, so "Warn me while closed" keeps one line at Normal.
    return rt().measure().text_width(label_of(r), kLabelPoints, false) <= label_room() ? kLabelPoints
                                                                                         : kLongLabelPoints;
}

void SettingsPreferencesCard::lay_out()
{
    // A row as tall as its taller text wrapped to its room, one line at the normal size.
    const TextMeasure& m = rt().measure();
    double top = kHeading;
    for (int i = 0; i < row_count; ++i) {
        const Row r = static_cast<Row>(i);
        const double label = m.text_height(label_of(r), label_points(r), false, label_room());
        const double value = m.text_height(value_of(r), kValuePoints, false, value_room(r));
        const double h = std::max(kRowHeight, std::max(label, value) + 2 * kRowPad);
        rows_[i] = {top, top + h};
        top += h;
    }
    face_height_ = top + kFoot;
}

bool SettingsPreferencesCard::on_face() const
{
    return mouse_check_area(x - kHalfWidth + kFaceInset, y, x + kHalfWidth - kFaceInset, face_bottom()) == 1;
}

double SettingsPreferencesCard::bottom() const
{
    const std::string& said = warn_note.empty() ? key_note : warn_note;
    if (said.empty()) return face_bottom();
    const double wrap = 2 * (kHalfWidth - kNoteInset);
    return face_bottom() + kNoteGap + rt().measure().text_height(said, kNotePoints, false, wrap);
}

bool SettingsPreferencesCard::in_row(Row r, double left) const
{
    return mouse_check_area(x + left, row_top(r), x + kRowsRight, row_bottom(r)) == 1;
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
                                    row_bottom(alert_row), std::move(labels), current, std::move(pick));
}

void SettingsPreferencesCard::open_size_choices()
{
    std::vector<std::string> labels;
    int current = 0;
    for (int size : kTextSizes) {
        if (st().prefs.text_size == size) current = static_cast<int>(labels.size());
        labels.push_back(text_size_label(size));
    }
    const int self = id();
    auto pick = [self](Runtime& rt, int i) {
        auto* card = dynamic_cast<SettingsPreferencesCard*>(rt.find(self));
        if (!card || i < 0 || i >= static_cast<int>(std::size(kTextSizes))) return;
        AppState& s = card->st();
        // Chosen by the user: from now on the row, not the desktop, decides, even when the
        // choice is the size the desktop gave.
        s.prefs.text_size = kTextSizes[i];
        s.prefs.text_size_follows_desktop = false;
        apply_text_size(rt, s);
        notice_if_not_saved(s, storage::ini_preferences_save(rt.data_dir(), s));
        card->derive();
    };
    rt().create<SettingsChoiceList>("Foreground", x + kValueX - SettingsChoiceList::kTextInset,
                                    row_bottom(text_size_row), std::move(labels), current, std::move(pick));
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
    if (in.released() && on_face()) {
        in.consume_release();
        AppState& s = st();
        bool changed = true;
        if (in_row(text_size_row, kKeyRowLeft)) {
            open_size_choices();
            changed = false;
        } else if (in_row(motion_row)) {
            s.prefs.reduced_motion = !s.prefs.reduced_motion;
            s.prefs.reduced_motion_follows_desktop = false;
        } else if (in_row(alert_row)) {
            open_alert_choices();
            changed = false;
        } else if (in_row(warn_row))
            switch_warning(s);
        else if (in_row(key_row, kKeyRowLeft)) {
            warn_said_ = false; // the key's note speaks again
            open_key_entry();
            changed = false;
        } else if (in_row(about_row, kKeyRowLeft)) {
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
    const Color ink = night ? Color::white() : st().pal.col_base_dark;
    const double left = x - kHalfWidth + kFaceInset, right = x + kHalfWidth - kFaceInset;
    const double bottom = face_bottom();
    // A soft shadow widening downwards, the face, its hairline edge.
    for (int k = 1; k <= 4; ++k)
        canvas.round_rect(left - k, y + 1.6 * k, right + k, bottom + 2.8 * k, 48 + k, Color{0, 34, 64}, 0.035);
    canvas.round_rect(left, y, right, bottom, 48, night ? st().pal.col_base_dark : Color::white());
    canvas.round_rect_outline(left + 1, y + 1, right - 1, bottom - 1, 47, ink, 2, night ? 0.10 : 0.06);
    // The heading: three slider tracks with their knobs, and the card's name.
    const double hx = x - kHalfWidth + 62, hy = y + 64;
    for (auto [k, knob] : {std::pair{-1, 0.45}, std::pair{0, -0.35}, std::pair{1, 0.15}}) {
        canvas.line(hx - 18, hy + 13 * k, hx + 18, hy + 13 * k, ink, 4);
        canvas.circle(hx + knob * 36, hy + 13 * k, 6, ink);
    }
    canvas.text(x - kHalfWidth + 98, hy, "Preferences",
                TextStyle{.points = kHeadingPoints, .bold = true, .color = ink, .valign = VAlign::middle});

    TextStyle label{.points = kLabelPoints,
                    .color = night ? Color::white() : st().pal.col_text,
                    .opacity = night ? 0.8 : 0.7,
                    .valign = VAlign::middle,
                    .wrap_width = label_room()};
    TextStyle value{.points = kValuePoints, .color = night ? Color::white() : st().pal.col_base, .valign = VAlign::middle};
    const char* sw = night ? SettingsCard::kSwitchNight : SettingsCard::kSwitch;
    for (int i = 0; i < row_count; ++i) {
        const Row r = static_cast<Row>(i);
        const double mid = row_middle(r);
        canvas.line(x - kHalfWidth + 40, row_top(r), x + kHalfWidth - 40, row_top(r), ink, 2,
                    i == 0 ? (night ? 0.12 : 0.08) : (night ? 0.10 : 0.06));
        label.points = label_points(r);
        canvas.text(x + kLabelX, mid, label_of(r), label);
        value.wrap_width = value_room(r);
        canvas.text(x + kValueX, mid, value_of(r), value);
    }
    canvas.sprite(sw, motion_frame, x + kSwitchX, row_middle(motion_row), SpriteStyle{});
    if (warn_label != kWarnUnavailable) canvas.sprite(sw, warn_frame, x + kSwitchX, row_middle(warn_row), SpriteStyle{});
    // About's chevron.
    const double cy = row_middle(about_row), cx = x + kSwitchX;
    const Color mark = night ? Color::white() : st().pal.col_text;
    canvas.line(cx - kChevronHalf, cy - 18, cx + kChevronHalf, cy, mark, 5);
    canvas.line(cx + kChevronHalf, cy, cx - kChevronHalf, cy + 18, mark, 5);

    TextStyle note;
    note.points = kNotePoints;
    note.color = night ? Color::white() : st().pal.col_screen_title;
    note.wrap_width = 2 * (kHalfWidth - kNoteInset);
    const std::string& said = warn_note.empty() ? key_note : warn_note;
    if (!said.empty()) canvas.text(x - kHalfWidth + kNoteInset, face_bottom() + kNoteGap, said, note);
}

void SettingsPreferencesCard::access_press(int part)
{
    // Its parts are its rows, in order.
    if (auto* ctl = rt().first<SettingsController>(); ctl && part >= 0 && part < row_count)
        ctl->access_reveal(row_top(static_cast<Row>(part)), row_bottom(static_cast<Row>(part)));
    AppWidget::access_press(part);
}

void SettingsPreferencesCard::describe_all(std::vector<Accessible>& out) const
{
    const SettingsController* ctl = rt().first<SettingsController>();
    const auto row = [&](Row r, double left, AccessRole role, std::string name) {
        out.push_back(access_element(role, std::move(name), x + left, row_top(r), x + kRowsRight, row_bottom(r)));
        out.back().pressable = true; // a toggle's row too
        // On a screen that scrolls, a row below the view is still reached, and shown.
        if (ctl) {
            out.back().scroller = ctl->id();
            out.back().out_of_sight = row_bottom(r) <= 0 || row_top(r) >= rt().height(); // wholly off the screen
        }
    };
    row(text_size_row, kKeyRowLeft, AccessRole::button, "Text size: " + size_label);
    row(motion_row, kValueX, AccessRole::toggle, "Reduced motion");
    out.back().checked = motion_frame == 1;
    row(alert_row, kValueX, AccessRole::button, "Pressure alert: " + alert_label);
    row(key_row, kKeyRowLeft, AccessRole::button, "Weather key: " + std::string(key_label == kKeyNone ? "none" : "set"));
    // Where the warning cannot run the row says so in its name, and a press tells why.
    if (warn_label == kWarnUnavailable) {
        row(warn_row, kValueX, AccessRole::button, "Warn me while closed: " + warn_label);
    } else {
        row(warn_row, kValueX, AccessRole::toggle, "Warn me while closed");
        out.back().checked = warn_frame == 1;
    }
    row(about_row, kKeyRowLeft, AccessRole::button, "About: " + about_label);
}

} // namespace sky::app
