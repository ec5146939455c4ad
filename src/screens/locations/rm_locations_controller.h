#pragma once
// The saved-locations screen's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class RmLocationsController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_locations_open(Runtime& rt);
void roomtransition_locations_close(Runtime& rt, int screen_code);

} // namespace sky::app
