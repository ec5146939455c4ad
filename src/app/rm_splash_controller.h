#pragma once
// The splash screen's controller: creates the backdrop once for the whole run and, five
// frames in, the logo. A returning user has left for the home screen by then.

#include "app/core/app_widget.h"

namespace sky::app {

class RmSplashController final : public AppWidget {
public:
    void on_create() override;
    void on_timer(int index) override;
};

// The splash screen's exit: 50 frames (at least room_transition_time), always to rm_main.
void roomtransition_splash_close(Runtime& rt);

} // namespace sky::app
