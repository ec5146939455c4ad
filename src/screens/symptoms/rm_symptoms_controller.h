#pragma once
// The symptom tracker: the graph (whose creation loads the diary), the button to today's
// entry, the button to what the diary shows and the list of the five slots.

#include "app/core/app_widget.h"

namespace sky::app {

class RmSymptomsController final : public AppWidget {
  public:
    void on_create() override;
};

void roomtransition_symptoms_open(Runtime& rt);
void roomtransition_symptoms_close(Runtime& rt, ScreenId target);

} // namespace sky::app
