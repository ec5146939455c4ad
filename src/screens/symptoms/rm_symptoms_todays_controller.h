#pragma once
// Today's symptoms: one pain bar per slot, Cancel and Continue, under the screen's title.

#include "app/core/app_widget.h"

namespace sky::app {

class RmSymptomsTodaysController final : public AppWidget {
  public:
    static constexpr const char* kTitle = "Today's Symptoms";
    static constexpr double kTitleY = 110; // px, the title's centre line

    void on_create() override;
    void on_draw(Canvas& canvas) override;
};

// The bars from alternate sides, Cancel and Continue from either edge, the menu button.
void roomtransition_symptoms_todays_open(Runtime& rt);
void roomtransition_symptoms_todays_close(Runtime& rt, ScreenId target);

} // namespace sky::app
