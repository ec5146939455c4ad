#pragma once
// The nearly opaque sheet the forecast panels lie on, over the home screen's content, with
// the close button that shuts the panels again. While it is up it swallows releases in the
// band between the tab row and the bottom 300 px (left of the right-hand 240 px), so the
// gauges and the day card beneath are inert; the tab row (all of each tab, also where it
// reaches into the band), the bottom and the right edge stay live. Its input runs in the begin-update, before any widget's update.

#include "app/core/app_widget.h"

namespace sky::app {

class TabOverlayBackground final : public AppWidget {
public:
    static constexpr const char* kCloseIcon = "spr_main_tab_close";
    static constexpr const char* kCloseIconNight = "spr_main_tab_close_night";
    static constexpr double kShownAlpha = 0.97;
    static constexpr double kFadeInSeconds = 0.9;
    static constexpr double kFadeOutSeconds = 0.7;
    static constexpr double kGoneAlpha = 0.01;
    // The close button: a 120 px square centred kCloseRight px left of the right edge, at kCloseY.
    static constexpr double kCloseSide = 120, kCloseRight = 45, kCloseY = 210;
    // The consumed band: below kBandTop, above the bottom kBandBottom px, left of the right kBandRight px.
    static constexpr double kBandTop = 240, kBandBottom = 300, kBandRight = 240;

    void on_create() override;
    void on_begin_update() override;
    void on_draw(Canvas& canvas) override;
    bool describe(Accessible& out) const override;
    // Modal in the tree: the panels, the tab row that switches them and notices stay; the
    // home screen around them does not.
    bool access_keeps(const Widget& other) const override;

    bool closing() const { return die == 1; }

    double alpha = 0; // 0 .. 0.97
    int die = 0;      // closing has been asked for

    // What its close button does: every tab unhighlighted, both panels and the overlay sent
    // away.
    void close_all();

private:
    bool fading_out_ = false;
};

// Lays the overlay on "MiddlePlus" unless one is up (a closing one does not count: it is
// on its way out and would leave the new panel bare). Returns the overlay shown.
TabOverlayBackground& tab_overlay_ensure(Runtime& rt);

} // namespace sky::app
