#pragma once
// The route planner's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class RmTravelController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_travel_open(Runtime& rt);
void roomtransition_travel_close(Runtime& rt, int screen_code);

} // namespace sky::app
