#pragma once
// The app's own text entry, for a short text the user types: a popup in the place
// picker's style with a title, one text box and Cancel / Done, brought up with the
// on-screen keyboard over a dimmed screen. It sits in the upper part of the screen, so
// the keyboard never covers the box.
//
//   TextEntryRequest r{.title = "Rename symptom", .initial = title};
//   r.on_done = [](Runtime& rt, std::optional<std::string> text) { ... };  // nullopt: cancelled
//   text_entry_open(rt(), std::move(r));
//
// Done or the keyboard's return answers the typed text (as typed; the caller trims and
// checks it); Cancel, the close mark or a release outside the popup answer nullopt. Each
// popup answers at most once; one removed with its screen answers nothing. While it is up
// every release is swallowed, so the screen beneath is inert. With `masked` the text is
// drawn only as dots, never in the clear.

#include "app/core/app_widget.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace sky::app {

struct TextEntryRequest {
    std::string title;   // in the band above the box
    std::string hint;    // in the empty box
    std::string initial; // the box's text at the start
    bool masked = false;
    std::size_t max_chars = 128; // characters (not bytes); typing beyond is dropped
    std::function<void(Runtime&, std::optional<std::string>)> on_done;
};

class TextEntryPopup final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_text_entry_popup";
    static constexpr const char* kImageNight = "spr_text_entry_popup_night";
    static constexpr const char* kTextbox = "spr_text_entry_box";
    static constexpr const char* kDot = "\u2022";
    // From the middle of the popup's top edge, at full size (px).
    static constexpr double kHalfWidth = 500;
    static constexpr double kCorner = 120;             // the close corner's side
    static constexpr double kTitleLeft = -375, kTitleY = 70;
    static constexpr double kBoxY = 200, kBoxHalfWidth = 455, kBoxHalfHeight = 45;
    static constexpr double kTextLeft = -420, kTextRight = 420;
    static constexpr double kButtonsTop = 295, kButtonsBottom = 385;
    static constexpr double kButtonInner = 30, kButtonOuter = 450; // from the middle, each side
    static constexpr double kTopOfScreen = 0.14;                   // of the screen's height
    static constexpr int kCloseFrames = 30;

    explicit TextEntryPopup(TextEntryRequest request) : request_(std::move(request)) {}

    void on_create() override;
    void on_begin_update() override;
    void on_update() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;
    // The popup, its text box (dots only when masked), Cancel, Done and the close mark.
    void describe_all(std::vector<Accessible>& out) const override;
    void access_set_text(int part, const std::string& utf8) override;

    double bg_alpha = 0; // the dimming's opacity
    int die = 0;         // answered: closing, input ignored
    std::string cursor_string;
    int cursor_string_timer = 0;

    const TextEntryRequest& request() const { return request_; }
    // What the box shows for the text: the text, or a dot per character when masked.
    std::string shown_text() const;

private:
    void answer(std::optional<std::string> text);
    double image_height() const;

    TextEntryRequest request_;
};

// Opens a text entry unless one is open already (then null); the text box holds
// request.initial and the keyboard is shown.
TextEntryPopup* text_entry_open(Runtime& rt, TextEntryRequest request);

} // namespace sky::app
