#pragma once
// The add-location popup, the app's one place picker: it rises from the bottom over a
// dimmed screen with a text box ("Choose location") and brings up the keyboard. The lookup
// place search rows (PlaceSearchRows) read the typed text, draw the matching places
// under the box and make the pick; the popup itself only shows, blinks, closes and keeps the screen
// beneath inert by swallowing every release while it is up.
//
// Openers: the home screen's empty state and its place-name header, the add-location
// button of the saved-locations screen, and a row of the route plan card:
//
//   if (auto* p = locations_add_popup_open(rt(), x, y)) { ... }   // null: one is open already

#include "app/core/app_widget.h"
#include "app/place_picker.h"

#include <string>

namespace sky::app {

class LocationsAddPopup final : public AppWidget, public PlacePicker {
public:
    static constexpr const char* kImage = "spr_locations_add_popup";
    static constexpr const char* kImageNight = "spr_locations_add_popup_night";
    static constexpr const char* kTextbox = "spr_locations_add_textbox";
    static constexpr const char* kHint = "Choose location";
    static constexpr const char* kTitle = "Find a place";
    // In px from the middle of the popup's top edge, at full size: the title right of
    // the pin in the band above the text box, and where typed text must end, clear of
    // the text box's search icon.
    static constexpr double kTitleLeft = 125, kTitleY = 70;
    static constexpr double kTextRight = 350;
    // The text box's search icon: its centre right of the popup's middle, and half the side
    // of the square that takes its tap (px, at full size).
    static constexpr double kSearchIconX = 402, kSearchIconHalf = 52;
    static constexpr int kClearTypedFrames = 10;
    static constexpr int kCloseFrames = 15;
    static constexpr double kCorner = 120; // px, the close corner's side

    void on_create() override;
    void on_begin_update() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;
    // The popup, its text box, its search and close buttons, and the rows found.
    void describe_all(std::vector<Accessible>& out) const override;
    void access_set_text(int part, const std::string& utf8) override;

    // A place was picked from the rows: the popup slides away after 15 frames and is
    // removed after 45.
    static constexpr int kPickSlideFrames = 15;
    static constexpr int kPickRemoveFrames = 45;
    void leave_after_pick()
    {
        timer[2] = kPickSlideFrames;
        timer[0] = kPickRemoveFrames;
    }
    // On its way out: removal is due.
    bool leaving() const { return timer[0] >= 0; }

    // The closing choreography of the home or saved-locations screen: keyboard hidden,
    // input ignored, shrinking to the bottom centre over `seconds`, removed after 60 frames.
    void leave_with_screen(double seconds) override;

    double ww = 0;                  // half the image's width at full size
    double bg_alpha = 0;            // opacity of the black dimming layer
    int die = 0;                    // closing: input ignored
    int selected = 1;               // the text box has the focus and shows the cursor
    std::string cursor_string;      // "" or "|"
    int cursor_string_timer = 0;
    int cursor_string_timer_max = 30; // frames
    double box_yy = 240;            // text box centre line below the popup's top, px

private:
    void close();
    void shrink_to_bottom(double seconds);
    double image_height() const;
};

// Opens a popup unless one is open: created at (x, y) on the events_foreground layer, from
// where it grows into place. Null when a popup was open already.
LocationsAddPopup* locations_add_popup_open(Runtime& rt, double x, double y);

} // namespace sky::app
