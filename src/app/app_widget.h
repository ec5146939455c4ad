#pragma once
// Base of the app's widgets: short ways to the global state and the pointer.

#include "app/app_context.h"
#include "platform/widget.h"

namespace sky::app {

// 1 when the pointer lies strictly inside the rectangle (edges are outside), else 0.
inline int mouse_check_area(const Input& input, double left, double top, double right, double bottom)
{
    return input.x() > left && input.x() < right && input.y() > top && input.y() < bottom ? 1 : 0;
}

class AppWidget : public Widget {
protected:
    App& app() const { return app_of(rt()); }
    AppState& st() const { return app().state; }
    Input& input() const { return rt().input(); }
    int mouse_check_area(double left, double top, double right, double bottom) const
    {
        return app::mouse_check_area(rt().input(), left, top, right, bottom);
    }
};

} // namespace sky::app
