#pragma once
// The banner that follows a deleted place on the saved-locations screen: "Hove deleted" and
// an "Undo" that puts the place back where it was, for five seconds. A slip of the finger
// on DELETE loses nothing. A later deletion replaces it; leaving the screen ends it.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class LocationsUndoBanner final : public AppWidget {
  public:
    static constexpr int kShowFrames = 300; // 5 s
    static constexpr int kFadeFrames = 15;
    // Along the screen's foot, left of the menu button and under the add-location button (px).
    static constexpr double kLeft = 40, kRight = 800, kBottomGap = 80, kHeight = 110;
    static constexpr double kUndoWidth = 180; // px, the Undo target at the banner's right end
    static constexpr double kPoints = 26;
    static constexpr const char* kUndo = "Undo";

    LocationsUndoBanner(int card_id, std::string place) : card(card_id), place_name(std::move(place)) {}

    void on_begin_update() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    struct Area {
        double left, top, right, bottom;
    };
    Area area() const;      // the whole banner: a release on it goes no further
    Area undo_area() const; // its "Undo"

    int card;               // id of the card whose place was deleted
    std::string place_name; // its short name, as its card showed it
    int age = 0;            // frames shown
};

// Offers the undo of a card's deletion, in place of any offer still up.
void locations_undo_offer(Runtime& rt, int card_id, const std::string& place);

} // namespace sky::app
