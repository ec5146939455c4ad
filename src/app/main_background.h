#pragma once
// The home screen's full-screen weather picture, drawn stretched over the backdrop.
//
// Placed by the home screen on its "Base" layer; it starts invisible (opacity 0) and the
// home screen's choreography fades it in and out. weather_determine picks the picture.
// With Reduced Motion on, the picture holds its first frame.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class MainBackground final : public AppWidget {
public:
    void on_create() override;
    void on_draw(Canvas& canvas) override;

    // One of the weather pictures (bg_clear_day, bg_rain, ...); the animation runs on when
    // the same picture is asked for again.
    void set_picture(const std::string& name);
    const std::string& picture() const { return image; }
    // Tint and opacity are the widget's own `tint` and `opacity`; tween them as any other.
};

} // namespace sky::app
