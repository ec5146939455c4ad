#pragma once
// Draws a pointer image where the pointer is, for desktop runs on Windows; elsewhere it
// removes itself at once.

#include "app/core/app_widget.h"

namespace sky::app {

class DebugCursor final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_debug_cursor";

    void on_create() override;
    void on_update() override;
};

} // namespace sky::app
