#pragma once
// Keeps the on-screen keyboard open (`show_keyboard`): asks for it on every frame, so
// that nothing that hides it (a screen entry, the system) closes it for long.

#include "app/core/app_widget.h"

namespace sky::devtools {

class ShowKeyboard final : public app::AppWidget {
  public:
    void on_update() override;
    void on_draw(Canvas&) override {}
};

} // namespace sky::devtools
