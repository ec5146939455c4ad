#include "platform/display_list.h"

#include <type_traits>
#include <utility>

namespace sky {

void play(const DrawOp& op, Canvas& canvas)
{
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, ClearOp>) {
                canvas.clear(o.color);
            } else if constexpr (std::is_same_v<T, ShapeOp>) {
                using S = ShapeOp::Shape;
                switch (o.shape) {
                case S::rect:
                    if (o.outline)
                        canvas.rect_outline(o.x1, o.y1, o.x2, o.y2, o.color, o.line_width, o.opacity);
                    else
                        canvas.rect(o.x1, o.y1, o.x2, o.y2, o.color, o.opacity);
                    break;
                case S::round_rect:
                    if (o.outline)
                        canvas.round_rect_outline(o.x1, o.y1, o.x2, o.y2, o.radius, o.color, o.line_width, o.opacity);
                    else
                        canvas.round_rect(o.x1, o.y1, o.x2, o.y2, o.radius, o.color, o.opacity);
                    break;
                case S::circle:
                    if (o.outline)
                        canvas.circle_outline(o.x1, o.y1, o.radius, o.color, o.line_width, o.opacity);
                    else
                        canvas.circle(o.x1, o.y1, o.radius, o.color, o.opacity);
                    break;
                case S::line:
                    canvas.line(o.x1, o.y1, o.x2, o.y2, o.color, o.line_width, o.opacity);
                    break;
                }
            } else if constexpr (std::is_same_v<T, TextOp>) {
                canvas.text(o.x, o.y, o.text, o.style);
            } else if constexpr (std::is_same_v<T, SpriteOp>) {
                canvas.sprite(o.name, o.frame, o.x, o.y, o.style);
            } else {
                canvas.sprite_stretched(o.name, o.frame, o.x1, o.y1, o.x2, o.y2, o.opacity, o.tint);
            }
        },
        op);
}

void DisplayList::begin_widget(int widget_id)
{
    if (!spans_.empty() && spans_.back().count == 0) spans_.pop_back(); // drew nothing
    spans_.push_back(Span{widget_id, ops_.size(), 0});
}

template <class Op> void DisplayList::add(Op&& op)
{
    if (spans_.empty()) spans_.push_back(Span{0, 0, 0});
    ops_.emplace_back(std::forward<Op>(op));
    ++spans_.back().count;
}

void DisplayList::append(const DrawOp& op) { add(DrawOp(op)); }

void DisplayList::step_image(std::size_t i, const std::string& name, int from, int to)
{
    if (i >= ops_.size()) return;
    if (auto* s = std::get_if<SpriteOp>(&ops_[i]); s && s->name == name && s->frame == from)
        s->frame = to;
    else if (auto* t = std::get_if<StretchedSpriteOp>(&ops_[i]); t && t->name == name && t->frame == from)
        t->frame = to;
}

void DisplayList::clear(Color c) { add(ClearOp{c}); }

void DisplayList::rect(double x1, double y1, double x2, double y2, Color c, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::rect, false, x1, y1, x2, y2, 0, 0, c, opacity});
}

void DisplayList::rect_outline(double x1, double y1, double x2, double y2, Color c, double line_width, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::rect, true, x1, y1, x2, y2, 0, line_width, c, opacity});
}

void DisplayList::round_rect(double x1, double y1, double x2, double y2, double radius, Color c, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::round_rect, false, x1, y1, x2, y2, radius, 0, c, opacity});
}

void DisplayList::round_rect_outline(double x1, double y1, double x2, double y2, double radius, Color c,
                                     double line_width, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::round_rect, true, x1, y1, x2, y2, radius, line_width, c, opacity});
}

void DisplayList::circle(double cx, double cy, double radius, Color c, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::circle, false, cx, cy, 0, 0, radius, 0, c, opacity});
}

void DisplayList::circle_outline(double cx, double cy, double radius, Color c, double line_width, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::circle, true, cx, cy, 0, 0, radius, line_width, c, opacity});
}

void DisplayList::line(double x1, double y1, double x2, double y2, Color c, double line_width, double opacity)
{
    add(ShapeOp{ShapeOp::Shape::line, true, x1, y1, x2, y2, 0, line_width, c, opacity});
}

void DisplayList::text(double x, double y, const std::string& utf8, const TextStyle& style)
{
    add(TextOp{x, y, utf8, style});
}

void DisplayList::sprite(const std::string& name, int frame, double x, double y, const SpriteStyle& style)
{
    add(SpriteOp{name, frame, x, y, style});
}

void DisplayList::sprite_stretched(const std::string& name, int frame, double x1, double y1, double x2, double y2,
                                   double opacity, Color tint)
{
    add(StretchedSpriteOp{name, frame, x1, y1, x2, y2, opacity, tint});
}

} // namespace sky
