#pragma once
// Layout faults of a frame's texts, for the larger text sizes: a text that leaves the
// canvas, leaves the card or shape it is drawn on, or overlaps another text. A text's
// card is the smallest picture or filled shape that the same widget drew before it and
// that holds the text's middle; a text on none of them only has to stay on the canvas.

#include "platform/display_list.h"
#include "platform/runtime.h"
#include "support/drawn_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace sky::test {

struct PlacedText {
    DrawnText drawn;
    int owner = 0;           // the widget that drew it
    std::optional<Box> card; // what it is drawn on
};

inline Box box_of(const TextOp& t, const TextMeasure& m)
{
    const TextStyle& s = t.style;
    const double w = (s.wrap_width > 0 ? std::min(s.wrap_width, m.text_width(t.text, s.points, s.bold))
                                       : m.text_width(t.text, s.points, s.bold)) *
                     s.scale;
    const double h = m.text_height(t.text, s.points, s.bold, s.wrap_width) * s.scale;
    const double left = s.halign == HAlign::left ? t.x : s.halign == HAlign::center ? t.x - w / 2 : t.x - w;
    const double top = s.valign == VAlign::top ? t.y : s.valign == VAlign::middle ? t.y - h / 2 : t.y - h;
    return {left, top, left + w, top + h};
}

// The texts a user can see (not blank, not faded out), each with its card. from_owner:
// only what that widget and the widgets drawn after it draw (a popup and what is above it).
inline std::vector<PlacedText> placed_texts(Runtime& rt, int from_owner = 0)
{
    DisplayList list(rt.width(), rt.height());
    rt.draw(list);
    const TextMeasure& m = rt.drawn_measure();
    std::vector<PlacedText> out;
    bool taking = from_owner == 0;
    for (const DisplayList::Span& span : list.spans()) {
        if (span.owner == from_owner) taking = true;
        if (!taking) continue;
        std::vector<Box> cards;
        for (std::size_t k = span.first; k < span.first + span.count; ++k) {
            const DrawOp& op = list.ops()[k];
            if (const auto* s = std::get_if<SpriteOp>(&op)) {
                const SpriteInfo info = rt.sprites().info(s->name);
                if (!info.found || s->style.opacity < 0.05 || s->style.angle != 0) continue;
                const double left = s->x - info.origin_x * s->style.scale_x;
                const double top = s->y - info.origin_y * s->style.scale_y;
                cards.push_back(
                    {left, top, left + info.width * s->style.scale_x, top + info.height * s->style.scale_y});
            } else if (const auto* st = std::get_if<StretchedSpriteOp>(&op)) {
                cards.push_back({std::min(st->x1, st->x2), std::min(st->y1, st->y2), std::max(st->x1, st->x2),
                                 std::max(st->y1, st->y2)});
            } else if (const auto* sh = std::get_if<ShapeOp>(&op)) {
                if (sh->outline || sh->opacity < 0.9) continue; // a translucent tint is no box
                if (sh->shape == ShapeOp::Shape::rect || sh->shape == ShapeOp::Shape::round_rect)
                    cards.push_back({std::min(sh->x1, sh->x2), std::min(sh->y1, sh->y2), std::max(sh->x1, sh->x2),
                                     std::max(sh->y1, sh->y2)});
                else if (sh->shape == ShapeOp::Shape::circle)
                    cards.push_back(
                        {sh->x1 - sh->radius, sh->y1 - sh->radius, sh->x1 + sh->radius, sh->y1 + sh->radius});
            } else if (const auto* t = std::get_if<TextOp>(&op)) {
                if (t->style.opacity < 0.05 || t->text.find_first_not_of(" \n") == std::string::npos) continue;
                PlacedText p{{t->text, box_of(*t, m), t->style}, span.owner, std::nullopt};
                // Scrolled out of sight, or parked off screen before it slides in.
                if (p.drawn.box.bottom <= 0 || p.drawn.box.top >= rt.height() || p.drawn.box.right <= 0 ||
                    p.drawn.box.left >= rt.width())
                    continue;
                const double cx = (p.drawn.box.left + p.drawn.box.right) / 2;
                const double cy = (p.drawn.box.top + p.drawn.box.bottom) / 2;
                for (const Box& c : cards) {
                    if (cx < c.left || cx > c.right || cy < c.top || cy > c.bottom) continue;
                    // The whole screen is no card: a backdrop holds everything.
                    if (c.right - c.left >= rt.width() - 1 && c.bottom - c.top >= rt.height() - 1) continue;
                    const auto area = [](const Box& b) { return (b.right - b.left) * (b.bottom - b.top); };
                    if (!p.card || area(c) < area(*p.card)) p.card = c;
                }
                out.push_back(std::move(p));
            }
        }
    }
    return out;
}

// What is wrong with the frame's texts, one line a fault; empty when all is well. A text
// may reach past its card or another text by `slack` px (anti-aliasing, line spacing).
inline std::vector<std::string> text_layout_faults(Runtime& rt, int from_owner = 0, double slack = 2)
{
    const std::vector<PlacedText> all = placed_texts(rt, from_owner);
    std::vector<std::string> faults;
    const auto shrunk = [&](Box b) {
        b.left += slack, b.right -= slack, b.top += slack, b.bottom -= slack;
        return b;
    };
    // Cut at the top or the bottom is what a scrolling screen does; at the sides it is not.
    const Box canvas{0, -1e9, rt.width(), 1e9};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PlacedText& a = all[i];
        const Box b = shrunk(a.drawn.box);
        if (!b.inside(canvas))
            faults.push_back("\"" + a.drawn.text + "\" leaves the screen");
        else if (a.card && !b.inside(*a.card))
            faults.push_back("\"" + a.drawn.text + "\" leaves its card");
        // Two lines may share the room a font keeps above its capitals and below its
        // baseline: their letters meet only where these boxes do.
        const auto ink = [&](const PlacedText& t) {
            Box k = shrunk(t.drawn.box);
            const double em = t.drawn.style.points * kPixelsPerPoint * t.drawn.style.scale;
            k.top += 0.15 * em, k.bottom -= 0.15 * em;
            return k;
        };
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (ink(a).overlaps(ink(all[j])))
                faults.push_back("\"" + a.drawn.text + "\" overlaps \"" + all[j].drawn.text + "\"");
    }
    return faults;
}

} // namespace sky::test
