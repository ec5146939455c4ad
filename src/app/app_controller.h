#pragma once
// The first widget of the app, alive for the whole run: starts the app, prepares every
// screen entry, lets a returning user skip the splash screen and keeps day and night.

#include "app/app_widget.h"

namespace sky::app {

class AppController final : public AppWidget {
public:
    void on_create() override;
    void on_screen_enter() override;
    void on_timer(int index) override;
    void on_update() override;
};

} // namespace sky::app
