#pragma once
// What a frame says where: the texts of a frame's display list with the boxes they cover
// on the logical canvas, for layout checks (a label inside its pill, two texts apart).

#include "platform/display_list.h"
#include "platform/runtime.h"

#include <optional>
#include <string>
#include <vector>

namespace sky::test {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool inside(const Box& o) const { return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom; }
};

struct DrawnText {
    std::string text;
    Box box;
    TextStyle style;
};

// Every text of the current frame as drawn now, in drawing order. Rotation is ignored.
inline std::vector<DrawnText> drawn_texts(Runtime& rt)
{
    DisplayList list(rt.width(), rt.height());
    rt.draw(list);
    std::vector<DrawnText> out;
    const TextMeasure& m = rt.drawn_measure(); // the ops hold the grown points already
    for (const DrawOp& op : list.ops()) {
        const auto* t = std::get_if<TextOp>(&op);
        if (!t) continue;
        const TextStyle& s = t->style;
        const double w = (s.wrap_width > 0 ? std::min(s.wrap_width, m.text_width(t->text, s.points, s.bold))
                                           : m.text_width(t->text, s.points, s.bold)) * s.scale;
        const double h = m.text_height(t->text, s.points, s.bold, s.wrap_width) * s.scale;
        const double left = s.halign == HAlign::left ? t->x : s.halign == HAlign::center ? t->x - w / 2 : t->x - w;
        const double top = s.valign == VAlign::top ? t->y : s.valign == VAlign::middle ? t->y - h / 2 : t->y - h;
        out.push_back({t->text, {left, top, left + w, top + h}, s});
    }
    return out;
}

// Every sprite and every shape of the current frame, in drawing order.
inline std::vector<SpriteOp> drawn_sprites(Runtime& rt)
{
    DisplayList list(rt.width(), rt.height());
    rt.draw(list);
    std::vector<SpriteOp> out;
    for (const DrawOp& op : list.ops())
        if (const auto* s = std::get_if<SpriteOp>(&op)) out.push_back(*s);
    return out;
}

inline std::vector<ShapeOp> drawn_shapes(Runtime& rt)
{
    DisplayList list(rt.width(), rt.height());
    rt.draw(list);
    std::vector<ShapeOp> out;
    for (const DrawOp& op : list.ops())
        if (const auto* s = std::get_if<ShapeOp>(&op)) out.push_back(*s);
    return out;
}

// The first drawn text equal to `text`.
inline std::optional<DrawnText> find_text(const std::vector<DrawnText>& all, const std::string& text)
{
    for (const DrawnText& d : all)
        if (d.text == text) return d;
    return std::nullopt;
}

// The first drawn text that contains `part`.
inline std::optional<DrawnText> find_text_containing(const std::vector<DrawnText>& all, const std::string& part)
{
    for (const DrawnText& d : all)
        if (d.text.find(part) != std::string::npos) return d;
    return std::nullopt;
}

} // namespace sky::test
