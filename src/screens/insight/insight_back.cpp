#include "screens/insight/insight_back.h"

#include "screens/insight/rm_insight_controller.h"

namespace sky::app {

void InsightBack::leave(Runtime& rt) { roomtransition_insight_close(rt, ScreenId::rm_symptoms); }

} // namespace sky::app
