#pragma once
// The breathing exercise's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class BreathingController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_breathing_open(Runtime& rt);
void roomtransition_breathing_close(Runtime& rt, int screen_code);

} // namespace sky::app
