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

void Widget::describe_all(std::vector<Accessible>& out) const
{
    Accessible a;
    if (describe(a)) out.push_back(std::move(a));
}

bool Widget::access_keeps(const Widget& other) const
{
    return rt_ && rt_->layer_depth(other.layer()) <= rt_->layer_depth(layer_);
}

void Widget::access_press(int part)
{
    if (!rt_ || removed_) return;
    std::vector<Accessible> parts;
    describe_all(parts);
    if (part < 0 || part >= static_cast<int>(parts.size())) return;
    const Accessible& a = parts[static_cast<std::size_t>(part)];
    rt_->input().queue_access_tap(a.cx(), a.cy());
}

void Widget::remove()
{
    if (removed_) return;
    removed_ = true;
    if (rt_) rt_->tweens().drop_owner(this);
    on_remove();
}

} // namespace sky
