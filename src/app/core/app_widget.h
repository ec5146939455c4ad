#pragma once
// Base of the app's widgets: short ways to the global state and the pointer.

#include "app/core/app_context.h"
#include "platform/sprites.h"
#include "platform/widget.h"

namespace sky::app {

// 1 when the pointer lies strictly inside the rectangle (edges are outside), else 0.
inline int mouse_check_area(const Input& input, double left, double top, double right, double bottom)
{
    return input.x() > left && input.x() < right && input.y() > top && input.y() < bottom ? 1 : 0;
}

class AppWidget : public Widget {
public:
    // Whether a point lies strictly inside the widget's image as drawn: the image's
    // rectangle placed by its origin at (x, y), at the widget's scale.
    bool image_contains(double px, double py) const
    {
        const SpriteInfo info = rt().sprites().info(image);
        const double left = x - info.origin_x * scale, top = y - info.origin_y * scale;
        return px > left && px < left + info.width * scale && py > top && py < top + info.height * scale;
    }
    bool pointer_over_image() const { return image_contains(rt().input().x(), rt().input().y()); }
    // A button that is its image: named, pressed where the image is drawn.
    bool describe_image_button(Accessible& out, std::string name, int escape_rank = 0) const
    {
        if (image.empty() || opacity <= 0.05 || scale <= 0.05) return false;
        const SpriteInfo info = rt().sprites().info(image);
        out.role = AccessRole::button;
        out.name = std::move(name);
        out.pressable = true;
        out.escape_rank = escape_rank;
        out.x1 = x - info.origin_x * scale;
        out.y1 = y - info.origin_y * scale;
        out.x2 = out.x1 + info.width * scale;
        out.y2 = out.y1 + info.height * scale;
        return true;
    }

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
