#pragma once
// One stop of a confirmed route: the starting point, a stopover or the destination. The
// card keeps only which stop it shows and reads that stop from the route anew every frame,
// so choosing the stop again shows on the next frame. A join image hangs from every card
// but the destination's down under the next card, so the cards read as one path.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

struct TravelPoint;

class TravelCardLocation final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_travel_card_location";
    static constexpr const char* kImageNight = "spr_travel_card_location_night";
    static constexpr const char* kJoin = "spr_travel_card_location_join";
    static constexpr const char* kJoinNight = "spr_travel_card_location_join_night";
    static constexpr const char* kHome = "Home";
    static constexpr const char* kCheckpoint = "Checkpoint";
    static constexpr const char* kDestination = "Destination";
    // Shown in place of advice while a stop has no weather: nothing is guessed for it.
    static constexpr const char* kNoWeather = "No weather for this stop yet.";
    static constexpr const char* kNoPlaceWeather = "No weather for this place"; // none the service in use can give
    static constexpr double kTextInset = 135; // px from either side edge of the card image
    static constexpr double kJoinDx = 8, kJoinDy = 345; // px from the card's top middle
    // Each card draws in its own layer so that every card lies over the one above it;
    // depths 101 (the start) down to 70 (the destination after 30 stopovers) map into
    // the band between the screen's "Base" (900) and "BaseOverlay" (850) layers.
    static constexpr int kDepthBand = 790;

    TravelCardLocation(std::string type, int temp_num) : type(std::move(type)), temp_num(temp_num) {}

    // The layer of a card at `depth` (101 the start, 100 - i stopover i): made if new.
    static LayerRef layer_at(Runtime& rt, int depth);

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // A list item: the stop's place and kind, its temperature in words and its advice.
    bool describe(Accessible& out) const override;

    std::string type; // kHome, kCheckpoint or kDestination
    int temp_num = 0; // the stopover's index, for a "Checkpoint" card
    std::string location, location_shortname;
    std::string temperature, pressure; // decimal text as the route holds it
    bool has_weather = false;          // the stop's temperature is a number
    std::string general_message_to_show;
    double yy_add = 0; // the screen's scroll offset, 0 or negative
    double ww = 0;     // half the card image's width
    double hh = 0;     // the card image's height minus 90
    std::string join_sprite;

private:
    const TravelPoint* stop() const;
    void read_stop();
};

} // namespace sky::app
