#include "platform/widget.h"

#include "platform/canvas.h"
#include "platform/runtime.h"

#include <cmath>

namespace sky {

Widget::Widget() { timer.fill(-1); }

Widget::~Widget() = default;

void Widget::on_draw(Canvas& canvas)
{
    if (image.empty()) return;
    SpriteStyle s;
    s.scale_x = s.scale_y = scale;
    s.angle = angle;
    s.opacity = opacity;
    s.tint = tint;
    canvas.sprite(image, static_cast<int>(std::floor(image_index)), x, y, s);
}

void Widget::remove()
{
    if (removed_) return;
    removed_ = true;
    if (rt_) rt_->tweens().drop_owner(this);
    on_remove();
}

} // namespace sky
