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
        out = image_button(std::move(name));
        out.escape_rank = escape_rank;
        return true;
    }
    // A button over the widget's image as drawn now, seen or not.
    Accessible image_button(std::string name) const
    {
        const SpriteInfo info = rt().sprites().info(image);
        const double x1 = x - info.origin_x * scale, y1 = y - info.origin_y * scale;
        return access_element(AccessRole::button, std::move(name), x1, y1, x1 + info.width * scale,
                              y1 + info.height * scale);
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
