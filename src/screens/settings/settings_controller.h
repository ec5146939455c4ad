#pragma once
// The settings screen's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class SettingsController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_settings_open(Runtime& rt);
// No closing choreography of its own: the menu leaves through roomtransition_main_close.

} // namespace sky::app
