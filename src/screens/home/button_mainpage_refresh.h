#pragma once
// The home screen's refresh button, right of the header: a tap enters the home screen
// afresh, which looks the home place up again, asking the services now rather than
// reusing a recent answer.

#include "app/refresh_button.h"

namespace sky::app {

class ButtonMainpageRefresh final : public RefreshButton {
public:
    static constexpr double kInsetRight = 90; // px from the right edge to its centre

    void on_update() override;
};

} // namespace sky::app
