#pragma once
// The insight screen's back button at the top left: a tap returns to the tracker.

#include "app/back_button.h"

namespace sky::app {

class InsightBack final : public BackButton {
  protected:
    void leave(Runtime& rt) override;
};

} // namespace sky::app
