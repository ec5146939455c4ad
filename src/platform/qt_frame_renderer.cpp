#include "platform/qt_frame_renderer.h"

#include "platform/qt_canvas.h"
#include "platform/qt_text_measure.h"
#include "platform/software_blend.h"
#include "platform/sprite_bank.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

namespace sky {

namespace {

// Antialiased edges and pictures placed on whole device pixels reach this far past the
// geometry.
constexpr int kEdgeMargin = 2; // device px

// Glyphs may reach past their line box (accents, descenders, overhangs): this share of
// the pixel size all round.
constexpr double kGlyphMargin = 0.4;

// Only images at least this big are worth comparing frame by frame.
constexpr int kMinComparedArea = 128 * 128; // device px

QRectF grown(const QRectF& r, double by) { return r.adjusted(-by, -by, by, by); }

// The box of `r` drawn translated to (x, y), rotated by `angle` degrees counter-clockwise
// and scaled, as the canvas draws text and sprites.
QRectF placed(const QRectF& r, double x, double y, double angle, double sx, double sy)
{
    QTransform t;
    t.translate(x, y);
    if (angle != 0) t.rotate(-angle);
    t.scale(sx, sy);
    return t.mapRect(r);
}

} // namespace

QRectF QtFrameRenderer::to_device(const QRectF& r) const
{
    const Placement& p = placement_;
    return {r.x() * p.scale + p.offset_x, r.y() * p.scale + p.offset_y, r.width() * p.scale, r.height() * p.scale};
}

QRect QtFrameRenderer::bounds(const DrawOp& op) const
{
    const QRectF logical = std::visit(
        [&](const auto& o) -> QRectF {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, ClearOp>) {
                return QRectF(0, 0, kCanvasWidth, placement_.logical_height);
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
                const SpriteInfo info = sprites_.info(o.name);
                return placed(QRectF(-info.origin_x, -info.origin_y, info.width, info.height), o.x, o.y, s.angle,
                              s.scale_x, s.scale_y);
            } else {
                if (o.opacity <= 0) return {};
                return corner_rect(o.x1, o.y1, o.x2, o.y2);
            }
        },
        op);
    if (logical.isEmpty()) return {}; // draws nothing
    const QRect r = to_device(logical).toAlignedRect().adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
    return r.intersected(canvas_rect_);
}

void QtFrameRenderer::damage(const QRect& r)
{
    if (r.isEmpty()) return;
    const QRect c = r.intersected(image_.rect());
    if (c.isEmpty()) return;
    for (int ty = c.top() / kTile; ty <= c.bottom() / kTile; ++ty)
        std::fill_n(tiles_.begin() + ty * cols_ + c.left() / kTile, c.right() / kTile - c.left() / kTile + 1, 1);
}

bool QtFrameRenderer::touches_damage(const QRect& r) const
{
    if (r.isEmpty()) return false;
    for (int ty = r.top() / kTile; ty <= r.bottom() / kTile; ++ty) {
        const auto row = tiles_.begin() + ty * cols_;
        if (std::any_of(row + r.left() / kTile, row + r.right() / kTile + 1, [](unsigned char t) { return t != 0; }))
            return true;
    }
    return false;
}

std::vector<QRect> QtFrameRenderer::damage_rects() const
{
    // Runs of damaged tiles, row by row: the order and form QRegion keeps.
    std::vector<QRect> rects;
    for (int ty = 0; ty < rows_; ++ty) {
        const int y = ty * kTile, h = std::min(kTile, image_.height() - y);
        for (int tx = 0; tx < cols_;) {
            if (!tiles_[ty * cols_ + tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < cols_ && tiles_[ty * cols_ + tx])
                ++tx;
            rects.emplace_back(first * kTile, y, std::min(tx * kTile, image_.width()) - first * kTile, h);
        }
    }
    return rects;
}

std::optional<QtFrameRenderer::Blit> QtFrameRenderer::blit_form(const DrawOp& op) const
{
    auto fill = [&](const QRectF& logical, Color c, double opacity) -> std::optional<Blit> {
        // Only rectangles on whole device pixels: elsewhere their edges are antialiased.
        const QRectF d = to_device(logical);
        auto whole_px = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        if (!whole_px(d.left()) || !whole_px(d.top()) || !whole_px(d.right()) || !whole_px(d.bottom())) return {};
        Blit b;
        b.kind = Blit::Kind::fill;
        b.rect = QRect(whole_pixel(d.topLeft()), whole_pixel(d.bottomRight()) - QPoint(1, 1));
        b.color = to_qrgb(c);
        b.opacity = opacity;
        return b;
    };
    if (const auto* o = std::get_if<ClearOp>(&op))
        return fill(QRectF(0, 0, kCanvasWidth, placement_.logical_height), o->color, 1);
    if (const auto* o = std::get_if<ShapeOp>(&op)) {
        if (o->shape != ShapeOp::Shape::rect || o->outline) return {};
        return fill(corner_rect(o->x1, o->y1, o->x2, o->y2), o->color, o->opacity);
    }
    const auto flat = flat_image(op);
    if (!flat) return {}; // turned or mirrored images, and the rest: QPainter's
    // As the canvas draws an image: at its own size on a whole device pixel, else stretched.
    const QRectF d = to_device(flat->target);
    const QSize px = image_pixels(d.size());
    Blit b;
    b.opacity = flat->opacity;
    if (px.width() < 1 || px.height() < 1) return b; // smaller than a device pixel: nothing
    b.image = sprites_.frame_image(*flat->name, flat->frame, px, flat->tint);
    if (b.image.isNull()) b.image = sprites_.placeholder_image(px);
    if (b.image.size() == px) {
        b.kind = Blit::Kind::image;
        b.at = whole_pixel(d.topLeft());
    } else {
        b.kind = Blit::Kind::scaled;
        b.target = d;
    }
    return b;
}

void QtFrameRenderer::apply(const Blit& b, const std::vector<QRect>& clips)
{
    switch (b.kind) {
    case Blit::Kind::none:
        break;
    case Blit::Kind::fill:
        for (const QRect& c : clips)
            blend_fill(image_, c, b.rect, b.color, b.opacity);
        break;
    case Blit::Kind::image:
        for (const QRect& c : clips)
            blend_image(image_, c, b.image, b.at, b.opacity);
        break;
    case Blit::Kind::scaled:
        blend_image_scaled(image_, clips, b.image, b.target, b.opacity);
        break;
    }
}

std::optional<QtFrameRenderer::FlatImage> QtFrameRenderer::flat_image(const DrawOp& op) const
{
    if (const auto* o = std::get_if<StretchedSpriteOp>(&op))
        return FlatImage{&o->name, o->frame, corner_rect(o->x1, o->y1, o->x2, o->y2), o->opacity, o->tint};
    if (const auto* o = std::get_if<SpriteOp>(&op)) {
        const SpriteStyle& s = o->style;
        if (s.angle != 0 || s.scale_x <= 0 || s.scale_y <= 0) return {}; // turned or mirrored
        const SpriteInfo info = sprites_.info(o->name);
        return FlatImage{&o->name, o->frame,
                         QRectF(o->x - info.origin_x * s.scale_x, o->y - info.origin_y * s.scale_y,
                                info.width * s.scale_x, info.height * s.scale_y),
                         s.opacity, s.tint};
    }
    return {};
}

// An image whose frame alone moved on: damage where the two frames differ, when known.
bool QtFrameRenderer::damage_frame_step(const DrawOp& before, const DrawOp& now)
{
    const auto b = flat_image(before), n = flat_image(now);
    if (!b || !n || *b->name != *n->name || b->target != n->target || b->opacity != n->opacity || !(b->tint == n->tint))
        return false;

    const QRectF dev = to_device(n->target);
    const QSize px = image_pixels(dev.size());
    if (px.width() * static_cast<qint64>(px.height()) < kMinComparedArea) return false;
    const SpriteBank::FrameChanges changes = sprites_.frame_changes(*n->name, b->frame, n->frame, px, n->tint);
    if (!changes.known) return false;
    // Drawn at its own size the image lands on a whole device pixel; scaled, it fills the
    // target exactly (the tiles already allow for smoothing).
    QPointF origin = dev.topLeft();
    double sx = 1, sy = 1;
    if (changes.rendered == px)
        origin = whole_pixel(origin);
    else
        sx = dev.width() / changes.rendered.width(), sy = dev.height() / changes.rendered.height();
    for (const QRect& r : changes.rects)
        damage(
            QRectF(origin.x() + r.x() * sx, origin.y() + r.y() * sy, r.width() * sx, r.height() * sy).toAlignedRect());
    return true;
}

void QtFrameRenderer::damage_change(const DrawOp& before, const QRect& before_bounds, const DrawOp& now,
                                    const QRect& now_bounds)
{
    if (before == now) return;
    if (damage_frame_step(before, now)) return;
    damage(before_bounds);
    damage(now_bounds);
}

std::shared_ptr<const QImage> QtFrameRenderer::paint_layer(const DrawOp& op, const QRect& b) const
{
    auto layer = std::make_shared<QImage>(b.size(), QImage::Format_ARGB32_Premultiplied);
    layer->fill(Qt::transparent);
    QPainter p(layer.get());
    const Placement& w = placement_;
    p.setTransform(QTransform(w.scale, 0, 0, w.scale, w.offset_x - b.x(), w.offset_y - b.y()));
    QtCanvas canvas(p, sprites_, kCanvasWidth, w.logical_height);
    play(op, canvas);
    return layer;
}

QRegion QtFrameRenderer::render(DisplayList frame, const Placement& where)
{
    const bool whole =
        !valid_ || !(where == placement_) || sprites_.revision() != revision_ || image_.size() != where.device;
    if (image_.size() != where.device) image_ = QImage(where.device, QImage::Format_RGB32);
    placement_ = where;
    revision_ = sprites_.revision();
    canvas_rect_ =
        to_device(QRectF(0, 0, kCanvasWidth, where.logical_height)).toAlignedRect().intersected(image_.rect());
    cols_ = (image_.width() + kTile - 1) / kTile;
    rows_ = (image_.height() + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(cols_) * rows_, whole ? 1 : 0);

    const std::vector<DrawOp>& now = frame.ops();
    const std::vector<DrawOp>& before = last_.ops();
    std::vector<Drawn> drawn(now.size());
    std::vector<char> still(now.size(), 0); // the same as in the frame before
    auto keep = [&](std::size_t i, std::size_t j) {
        drawn[i] = last_drawn_[j];
        still[i] = 1;
    };
    if (whole) {
        for (std::size_t i = 0; i < now.size(); ++i)
            drawn[i].bounds = bounds(now[i]);
    } else {
        // What both frames share at the start and at the end keeps its pixels.
        const std::size_t shorter = std::min(now.size(), before.size());
        std::size_t head = 0;
        while (head < shorter && now[head] == before[head]) {
            keep(head, head);
            ++head;
        }
        std::size_t tail = 0;
        while (tail < shorter - head && now[now.size() - 1 - tail] == before[before.size() - 1 - tail]) {
            keep(now.size() - 1 - tail, before.size() - 1 - tail);
            ++tail;
        }
        const std::size_t old_mid = before.size() - head - tail, new_mid = now.size() - head - tail;
        if (old_mid == new_mid) {
            // The same operations with some changed: compare them pair by pair.
            for (std::size_t k = 0; k < new_mid; ++k) {
                const std::size_t i = head + k;
                if (now[i] == before[i]) {
                    keep(i, i);
                    continue;
                }
                drawn[i].bounds = bounds(now[i]);
                damage_change(before[i], last_drawn_[i].bounds, now[i], drawn[i].bounds);
            }
        } else {
            for (std::size_t k = 0; k < old_mid; ++k)
                damage(last_drawn_[head + k].bounds);
            for (std::size_t k = 0; k < new_mid; ++k) {
                drawn[head + k].bounds = bounds(now[head + k]);
                damage(drawn[head + k].bounds);
            }
        }
    }

    QRegion region;
    if (whole) {
        region = QRegion(image_.rect());
    } else {
        const std::vector<QRect> runs = damage_rects();
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    }
    // QRegion joins the runs of rows alike into taller rectangles: fewer, larger blits.
    const std::vector<QRect> rects(region.begin(), region.end());
    if (!rects.empty()) {
        // Images, plain rectangles and what held still are laid by blend_*; the rest by
        // QPainter, opened only while its turn lasts. Each is clipped to the damage and to
        // its own bounds.
        QPainter painter;
        std::optional<QtCanvas> canvas;
        const QTransform to_dev(where.scale, 0, 0, where.scale, where.offset_x, where.offset_y);
        auto end_painting = [&] {
            if (!painter.isActive()) return;
            canvas.reset();
            painter.end();
        };
        std::vector<QRect> clips;
        auto clip_to = [&](const QRect& b) {
            clips.clear();
            for (const QRect& r : rects)
                if (r.intersects(b)) clips.push_back(r.intersected(b));
        };
        // Black where no operation paints, unless the first paints the whole canvas opaque.
        const auto first = now.empty() ? std::nullopt : blit_form(now.front());
        const bool covered =
            first && first->kind == Blit::Kind::fill && first->opacity >= 1 && first->rect.contains(image_.rect());
        if (!covered)
            for (const QRect& r : rects)
                blend_fill(image_, r, r, qRgb(0, 0, 0));
        for (std::size_t i = 0; i < now.size(); ++i) {
            Drawn& d = drawn[i];
            const QRect& b = d.bounds;
            if (b.isEmpty() || (!whole && !touches_damage(b))) continue;
            if (const auto blit = blit_form(now[i])) {
                end_painting();
                clip_to(b);
                apply(*blit, clips);
                continue;
            }
            // Shapes and text that held still are painted once on their own and laid
            // from then on: QPainter's set-up costs more than the pixels, under many clips.
            if (still[i] && !d.layer && static_cast<qint64>(b.width()) * b.height() <= kMaxLayerPixels)
                d.layer = paint_layer(now[i], b);
            if (d.layer) {
                end_painting();
                clip_to(b);
                for (const QRect& c : clips)
                    blend_image(image_, c, *d.layer, b.topLeft());
                continue;
            }
            if (!painter.isActive()) {
                painter.begin(&image_);
                canvas.emplace(painter, sprites_, kCanvasWidth, where.logical_height);
            }
            painter.resetTransform();
            painter.setClipRegion(whole ? QRegion(b) : region.intersected(b));
            painter.setTransform(to_dev);
            play(now[i], *canvas);
        }
    }
    last_ = std::move(frame);
    last_drawn_ = std::move(drawn);
    valid_ = true;
    return region;
}

} // namespace sky
