#pragma once
// The About screen's back button at the top left: a tap returns to the settings screen.

#include "app/back_button.h"

namespace sky::app {

class AboutBack final : public BackButton {
  protected:
    void leave(Runtime& rt) override;
};

} // namespace sky::app
