#pragma once
// The settings screen's controller: brings in the units card, the delete-all-data button,
// the card of the app's own settings below them, and the menu. The screen has no closing choreography of its own: the menu leaves it
// through the home screen's, whose settings branch sends these widgets up and away.

#include "app/core/app_widget.h"

namespace sky::app {

class SettingsController final : public AppWidget {
  public:
    static constexpr double kCardY = 240;
    static constexpr double kDeleteAllY = 690;
    static constexpr double kPreferencesY = 800; // top of the second card, below the button
    static constexpr double kLeaveY = -450; // where the home screen's closing sends both

    void on_create() override;
};

void roomtransition_settings_open(Runtime& rt);
// The settings widgets' part of the home screen's closing choreography.
void roomtransition_settings_leave(Runtime& rt);

} // namespace sky::app
