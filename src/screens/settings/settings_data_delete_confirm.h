#pragma once
// "Delete all data?": the confirmation popup over a dimmed settings screen. It takes every
// release while it exists, before any other widget sees it, so the screen beneath is inert.
//
// Its image hangs from its top centre (x, y). The top band (120 px) holds the close mark at
// its right end (right of x + 300); below the band the left half (x - 360 .. x) is Cancel and
// the right half (x .. x + 360) is Delete. A release outside the image closes the popup.
//
// Delete removes the places, the route, the symptom titles and the first-use flag from the
// save file; the units and the recorded pain levels stay. 10 frames later the app starts
// afresh, as on its first start, from the splash screen.

#include "app/core/app_widget.h"

namespace sky::app {

class SettingsDataDeleteConfirm final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_settings_delete_confirm";
    static constexpr double kBand = 120;      // px, the top band's height
    static constexpr double kCloseMark = 300; // px right of the centre: the close mark
    static constexpr double kHalf = 360;      // px, the width of each answer
    static constexpr double kShownY = 300;
    static constexpr double kHiddenY = -400; // where it goes when closed
    static constexpr double kSlideSeconds = 0.7;
    static constexpr double kDimming = 0.5;
    static constexpr int kResetFrames = 10;
    static constexpr int kDestroyFrames = 30;
    // Frame timers.
    static constexpr int kReset = 0;
    static constexpr int kDestroy = 1;

    void on_create() override;
    void on_begin_update() override;
    void on_timer(int index) override;
    // The question, its two answers and its close mark.
    void describe_all(std::vector<Accessible>& out) const override;
    void on_draw(Canvas& canvas) override;

    // The confirmed deletion: the sections go now, the app starts afresh 10 frames later
    // (a second confirmation removes them again and puts the start off by 10 frames).
    void delete_all_data();
    void close();

    double bg_alpha = 0; // the dimming's opacity
    int closing = 0;     // 1 once it has begun to go; it answers nothing then

  private:
};

// Creates the popup 450 above the screen and slides it down to its place, unless one is up.
SettingsDataDeleteConfirm* settings_data_delete_confirm_open(Runtime& rt);

} // namespace sky::app
