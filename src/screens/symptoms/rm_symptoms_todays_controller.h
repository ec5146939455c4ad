#pragma once
// Today's symptoms's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class RmSymptomsTodaysController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_symptoms_todays_open(Runtime& rt);
void roomtransition_symptoms_todays_close(Runtime& rt, int screen_code);

} // namespace sky::app
