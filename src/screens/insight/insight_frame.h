#pragma once
// The insight screen's still parts around the cards: bands in the backdrop's colour above
// and below the cards' window, so cards scrolled out of it are hidden, the title and the
// line that says what the diary can and cannot tell.

#include "app/core/app_widget.h"

namespace sky::app {

class InsightFrame final : public AppWidget {
  public:
    static constexpr const char* kTitle = "What your diary shows";
    static constexpr double kTitleY = 96, kNoteY = 150; // px
    static constexpr double kNotePoints = 22, kNoteWidth = 760;

    void on_create() override { opacity = 0; }
    void on_draw(Canvas& canvas) override;
};

} // namespace sky::app
