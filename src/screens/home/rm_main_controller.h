#pragma once
// The home screen's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class RmMainController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_main_open(Runtime& rt);
void roomtransition_main_close(Runtime& rt, int screen_code);

} // namespace sky::app
