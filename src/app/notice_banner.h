#pragma once
// Shows the queued notices one at a time: a dark pill near the top of the screen that
// fades in, stays about four seconds and fades out. Lives for the whole run, above every
// screen; it never takes the pointer, so nothing beneath becomes unreachable.

#include "app/core/app_widget.h"

namespace sky::app {

class NoticeBanner final : public AppWidget {
public:
    static constexpr int kShowFrames = 240; // 4 s at 60 fps
    static constexpr int kFadeFrames = 15;

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

private:
    int age_ = 0; // frames the current text has been shown
};

// Creates the banner once; later calls do nothing.
void ensure_notice_banner(Runtime& rt);

} // namespace sky::app
