#pragma once
// What the four home gauges share: a graded disc with a label pill under it, reading the
// home slot of the place table.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class MainGauge : public AppWidget {
public:
    static constexpr double kDiscRadius = 115;
    static constexpr double kLabelPoints = 24;
    static constexpr int kRefreshFrames = 15;

    explicit MainGauge(std::string label_text) : label(std::move(label_text)) {}

    Color bg_col{65, 181, 158};
    Color text_col = Color::white();
    std::string label;

protected:
    // The disc, then the label pill under it.
    void draw_face(Canvas& canvas);
    // The face, a value in 36-point bold under the centre, and a graded picture's frame.
    void draw_value_gauge(Canvas& canvas, const std::string& value, const char* image, int frame);
    // The home slot, or -1 when the home index lies outside the table.
    int home_slot() const;
    const LocationTable& table() const { return st().location_table; }
};

} // namespace sky::app
