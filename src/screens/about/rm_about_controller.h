#pragma once
// The About screen: the app's version and licence, the credits of its data and where the
// user's files live. Reached from the settings screen's About row (screen code 10); its
// back button returns there, and the menu leads anywhere.

#include "app/core/app_widget.h"

namespace sky::app {

class RmAboutController final : public AppWidget {
  public:
    void on_create() override;
};

void roomtransition_about_open(Runtime& rt);
void roomtransition_about_close(Runtime& rt, ScreenId target);

} // namespace sky::app
