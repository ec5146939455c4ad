#pragma once
// The symptom tracker's controller, for now only the backdrop and the menu.

#include "app/app_widget.h"

namespace sky::app {

class RmSymptomsController final : public AppWidget {
public:
    void on_create() override;
};

void roomtransition_symptoms_open(Runtime& rt);
void roomtransition_symptoms_close(Runtime& rt, int screen_code);

} // namespace sky::app
