#pragma once
// Watches for the developer key combination on every screen for the whole run.

#include "app/core/app_widget.h"

namespace sky::devtools {

class DeveloperScreenKey final : public app::AppWidget {
  public:
    void on_create() override { persistent = true; }
    void on_begin_update() override;
    void on_draw(Canvas&) override {}
};

} // namespace sky::devtools
