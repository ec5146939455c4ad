#pragma once
// One saved place on the locations screen. The card keeps only its slot index and reads the
// slot anew every frame, so a write into the table shows on the next frame.

#include "app/core/app_widget.h"

#include <optional>
#include <string>

namespace sky::app {

class LocationsCardLocation final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_locations_card";
    static constexpr const char* kImageNight = "spr_locations_card_night";
    static constexpr double kTextInset = 135; // px from either side edge of the card image
    static constexpr double kActionWidth = 240, kActionHeight = 45; // px
    static constexpr const char* kNoWeather = "No weather for this place yet.";
    static constexpr const char* kNoPlaceWeather = "No weather for this place"; // none the service in use can give
    static constexpr double kFreshPoints = 20;
    static constexpr double kUndoSeconds = 0.6; // back into its row

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // The card as a list item, then its two actions.
    void describe_all(std::vector<Accessible>& out) const override;

    // The card's slot becomes the home place; saved at once.
    void set_as_home();
    // Removes the card's place from the table, moving every later place down one slot; the
    // card slides away and the cards below move up into its room. Saved at once, and an
    // undo offered for a few seconds.
    void delete_place();
    // Puts the deleted place back into its slot, every later place up one again, and slides
    // the card back into its row. Saved at once. False when there is nothing to undo.
    bool undo_delete();

    // The two action areas as left, top, right, bottom, scroll offset included.
    struct Area {
        double left, top, right, bottom;
    };
    Area delete_area() const;
    Area set_home_area() const;

    int temp_num = 0; // the slot shown
    std::string location, location_shortname;
    double temperature = 0, pressure = 0;
    bool has_weather = false; // the slot holds weather from the service
    std::string general_message_to_show;
    std::string freshness; // "40 min ago", "Offline" between the two actions; empty: fresh
    int card_home = 0;
    double yy_add = 0; // the list's scroll offset, 0 or negative
    double ww = 0;     // half the card image's width
    double hh = 0;     // the card image's height minus 90: lower edge of the action areas
    bool deleted = false; // its place was deleted: sliding out, no longer reacting

private:
    void read_slot();
    void read_slot_values();
    std::optional<LocationTable> before_delete_; // the table as it was, for the undo
    bool under_other_controls() const;
};

} // namespace sky::app
