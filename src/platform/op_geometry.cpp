#include "platform/op_geometry.h"

#include "platform/qt_canvas.h"
#include "platform/qt_text_measure.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace sky {

namespace {

// Antialiased edges and pictures placed on whole device pixels reach this far past the
// geometry.
constexpr int kEdgeMargin = 2; // device px

// Glyphs may reach past their line box (accents, descenders, overhangs): this share of
// the pixel size all round.
constexpr double kGlyphMargin = 0.4;

QRectF grown(const QRectF& r, double by) { return r.adjusted(-by, -by, by, by); }

// The box of `r` drawn translated to (x, y), rotated by `angle` degrees counter-clockwise
// and scaled, as the canvas draws text and sprites.
QRectF placed(const QRectF& r, double x, double y, double angle, double sx, double sy)
{
    return sprite_placement(x, y, angle, sx, sy).mapRect(r);
}

bool whole_px(double v) { return std::abs(v - std::round(v)) < 1e-6; }

} // namespace

bool on_whole_pixels(const QRectF& d)
{
    return whole_px(d.left()) && whole_px(d.top()) && whole_px(d.right()) && whole_px(d.bottom());
}

std::optional<FlatImage> flat_image(const DrawOp& op, const SpriteCatalog& sprites)
{
    if (const auto* o = std::get_if<StretchedSpriteOp>(&op))
        return FlatImage{&o->name, o->frame, corner_rect(o->x1, o->y1, o->x2, o->y2), o->opacity, o->tint, 1};
    if (const auto* o = std::get_if<SpriteOp>(&op)) {
        const SpriteStyle& s = o->style;
        if (s.angle != 0 || s.scale_x <= 0 || s.scale_y <= 0) return {}; // turned or mirrored
        const SpriteInfo info = sprites.info(o->name);
        return FlatImage{&o->name,
                         o->frame,
                         QRectF(o->x - info.origin_x * s.scale_x, o->y - info.origin_y * s.scale_y,
                                info.width * s.scale_x, info.height * s.scale_y),
                         s.opacity,
                         s.tint,
                         std::max(s.scale_x, s.scale_y)};
    }
    return {};
}

QRect op_bounds(const DrawOp& op, const FramePlacement& where, const SpriteCatalog& sprites)
{
    const QRectF logical = std::visit(
        [&](const auto& o) -> QRectF {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, ClearOp>) {
                return where.canvas();
            } else if constexpr (std::is_same_v<T, ShapeOp>) {
                if (o.opacity <= 0) return {};
                const double half_line = o.outline ? std::max(0.0, o.line_width) / 2 : 0;
                switch (o.shape) {
                case ShapeOp::Shape::rect:
                case ShapeOp::Shape::round_rect:
                    return grown(corner_rect(o.x1, o.y1, o.x2, o.y2), half_line);
                case ShapeOp::Shape::circle:
                    if (o.radius <= 0) return {};
                    return grown(QRectF(o.x1 - o.radius, o.y1 - o.radius, 2 * o.radius, 2 * o.radius), half_line);
                case ShapeOp::Shape::line:
                    if (o.line_width <= 0) return {};
                    return grown(corner_rect(o.x1, o.y1, o.x2, o.y2), half_line);
                }
                return {};
            } else if constexpr (std::is_same_v<T, TextOp>) {
                const TextStyle& s = o.style;
                if (o.text.empty() || s.opacity <= 0 || s.scale == 0) return {};
                const auto block = QtTextMeasure::laid_out(o.text, s.points, s.bold, s.wrap_width);
                double left = 0, top = 0;
                if (s.halign == HAlign::center)
                    left = -block->width / 2;
                else if (s.halign == HAlign::right)
                    left = -block->width;
                if (s.valign == VAlign::middle)
                    top = -block->height / 2;
                else if (s.valign == VAlign::bottom)
                    top = -block->height;
                const QRectF box =
                    grown(QRectF(left, top, block->width, block->height), kGlyphMargin * s.points * kPixelsPerPoint);
                return placed(box, o.x, o.y, s.angle, s.scale, s.scale);
            } else if constexpr (std::is_same_v<T, SpriteOp>) {
                const SpriteStyle& s = o.style;
                if (s.opacity <= 0 || s.scale_x == 0 || s.scale_y == 0) return {};
                const SpriteInfo info = sprites.info(o.name);
                return placed(QRectF(-info.origin_x, -info.origin_y, info.width, info.height), o.x, o.y, s.angle,
                              s.scale_x, s.scale_y);
            } else {
                if (o.opacity <= 0) return {};
                return corner_rect(o.x1, o.y1, o.x2, o.y2);
            }
        },
        op);
    if (logical.isEmpty()) return {}; // draws nothing
    const QRect r =
        where.to_device(logical).toAlignedRect().adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
    return r.intersected(where.device_canvas());
}

bool covers_opaque(const DrawOp& op, const FramePlacement& where)
{
    QRectF logical;
    double opacity = 1;
    if (std::holds_alternative<ClearOp>(op)) {
        logical = where.canvas();
    } else if (const auto* o = std::get_if<ShapeOp>(&op); o && o->shape == ShapeOp::Shape::rect && !o->outline) {
        logical = corner_rect(o->x1, o->y1, o->x2, o->y2);
        opacity = o->opacity;
    } else {
        return false;
    }
    const QRectF d = where.to_device(logical);
    return opacity >= 1 && on_whole_pixels(d) && d.toRect().contains(QRect(QPoint(), where.device));
}

} // namespace sky
