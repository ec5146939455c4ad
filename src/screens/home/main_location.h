#pragma once
// The home screen's header: the home place's short name in a pill, with the edit icon to
// its left. A tap on either opens the place picker.

#include "app/app_widget.h"

#include <string>

namespace sky::app {

class MainLocation final : public AppWidget {
public:
    static constexpr const char* kEditIcon = "spr_button_location_edit";
    static constexpr double kPoints = 36;

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    std::string text; // the short name when created; a later change shows on the next entry
    double ww = 0;    // half the pill's width, measured at each draw
    double hh = 0;    // the text's height, measured at each draw

private:
    bool measured_ = false; // no tap area before the first draw
};

} // namespace sky::app
