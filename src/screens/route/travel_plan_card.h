#pragma once
// The route planner's plan card at the top of the screen: a row for the starting point,
// one for the destination and one per stopover, each opening the place picker for its
// point; a button that adds a stopover row and one that confirms the route, which builds
// the route's cards below the plan card and scrolls the screen down to them.
//
// Offsets are measured down from the card's top (y); the card is centred on x.

#include "app/core/app_widget.h"
#include "model/app_state.h"

#include <array>
#include <string>

namespace sky::app {

class TravelPlanCard final : public AppWidget {
public:
    static constexpr const char* kHomeRow = "spr_travel_plan_home";
    static constexpr const char* kDestinationRow = "spr_travel_plan_destination";
    static constexpr const char* kCheckpointRow = "spr_travel_plan_extra_checkpoint";
    static constexpr const char* kDots = "spr_travel_plan_dots";
    static constexpr const char* kAddCheckpoint = "spr_travel_plan_add_checkpoint";
    static constexpr const char* kConfirm = "spr_travel_plan_button_confirm";
    static constexpr const char* kTitle = "Plan a route";
    static constexpr const char* kHomeHint = "Choose starting point";
    static constexpr const char* kDestinationHint = "Choose destination";
    static constexpr const char* kCheckpointHint = "Choose stopover destination";
    static constexpr const char* kStopoversFull = "All 30 stopovers in use";
    // The route's tables hold 30 stopovers; the add-stopover button stops there.
    static constexpr int kMaxStopovers = kTravelStopovers;
    static_assert(kMaxStopovers == 30, "kStopoversFull names the count");
    static constexpr double kTop = 150;               // px, the card's top at rest
    static constexpr double kCardGap = 90;            // px from the card's foot to the first route card
    static constexpr double kCardPitch = 375;         // px between route card tops
    static constexpr double kMaxAutoScroll = 1050;    // px
    static constexpr double kAutoScrollPerStop = 300; // px per stopover
    static constexpr int kFramesPerSecond = 60;

    void on_create() override;
    void on_update() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;
    // Its rows, each naming the point it stands for, and its two buttons.
    void describe_all(std::vector<Accessible>& out) const override;

    // Starting point and destination chosen, and no stopover row left unchosen.
    bool route_complete() const;
    // The route's cards, built anew: start, stopovers in order, destination.
    void build_route_cards();
    void remove_route_cards();

    double yy_add = 0; // the screen's scroll offset, set by the controller every frame
    int checkpoint_count = 0;
    double yy_textbox_home = 150;
    double yy_textbox_destination = 255;
    double yy_dots = 202.5;
    double yy_textbox_checkpoint = 360;
    double yy_textbox_checkpoint_spacing = 105;
    double yy_button_add_checkpoint = 360;
    double yy_button_confirm = 465;
    double hh = 540; // 540 + 105 per stopover row
    std::string home_location, destination_location;
    std::array<std::string, kMaxStopovers> checkpoint_location; // short names, "" for none
    int confirm_img_index = 1; // 0 complete, 1 not
    double scroll_start = 0, scroll_adder = 0;
    int do_renew_alarm = 0;

private:
    void refresh_rows();
    void handle_release();
    bool in_row(double row_y) const;
    void open_picker(const char* section, int checkpoint);
    void add_stopover();
    void draw_row(Canvas& canvas, const char* image, double row_y, const std::string& text, const char* hint) const;
};

} // namespace sky::app
