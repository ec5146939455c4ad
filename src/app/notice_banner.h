#pragma once
// Shows the queued notices one at a time: a dark pill that fades in, stays eight seconds
// (or until it is tapped) and fades out. Lives for the whole run, above every screen. It
// never covers a screen's header controls: on the home screen it lies under the tab row
// (clear of the pencil, the place name and the refresh button), elsewhere at the top, clear
// of the top-right corner where a screen's refresh button stands. A tap on the pill itself
// dismisses it and goes no further; every other tap reaches the screen as before.

#include "app/core/app_widget.h"

namespace sky::app {

class NoticeBanner final : public AppWidget {
  public:
    static constexpr int kShowFrames = 480; // 8 s at 60 fps
    static constexpr int kFadeFrames = 15;
    static constexpr double kTop = 40;         // px below the top edge, on screens but home
    static constexpr double kUnderTabs = 170;  // px below the home header's top (0.045 h)
    static constexpr double kRightClear = 200; // px kept free at the right, on screens but home

    void on_create() override;
    void on_begin_update() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // Where the pill lies on the current screen, for a text of this size.
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    Box box_for(const std::string& text) const;
    // The pill as last drawn; empty while nothing shows.
    const Box& shown_box() const { return box_; }

  private:
    int age_ = 0; // frames the current text has been shown
    Box box_;
};

// Creates the banner once; later calls do nothing.
void ensure_notice_banner(Runtime& rt);

} // namespace sky::app
