#pragma once
// What the diary shows: one card per tracked symptom with the weather that went together
// with its worse days, the back button to the tracker and the export for the doctor.
// Reached from the tracker's button (screen code 9); its back button returns there.

#include "app/core/app_widget.h"

namespace sky::app {

class RmInsightController final : public AppWidget {
  public:
    void on_create() override;
};

void roomtransition_insight_open(Runtime& rt);
void roomtransition_insight_close(Runtime& rt, ScreenId target);

} // namespace sky::app
