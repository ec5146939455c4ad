#pragma once
// The first widget of the app, alive for the whole run: starts the app, prepares every
// screen entry, lets a returning user skip the splash screen and keeps day and night.

#include "app/core/app_widget.h"

namespace sky::app {

class AppController final : public AppWidget {
public:
    void on_create() override;
    void on_screen_enter() override;
    void on_timer(int index) override;
    void on_update() override;

    // Frames a changed canvas height must hold before the screen is laid out again: a
    // window being dragged or maximised passes through many sizes.
    static constexpr int kSettleFrames = 15;

private:
    bool relayout_would_lose_input() const;
    void follow_canvas_height();

    double laid_out_height_ = 0; // the canvas height the current screen was entered with
    double seen_height_ = 0;
    int settled_frames_ = 0;
};

} // namespace sky::app
