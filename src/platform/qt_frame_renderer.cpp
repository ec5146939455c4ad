#include "platform/qt_frame_renderer.h"

#include "platform/qt_canvas.h"
#include "platform/qt_text_measure.h"
#include "platform/software_blend.h"
#include "platform/sprite_bank.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <type_traits>
#include <unordered_map>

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
    return sprite_placement(x, y, angle, sx, sy).mapRect(r);
}

bool whole_px(double v) { return std::abs(v - std::round(v)) < 1e-6; }

bool on_whole_pixels(const QRectF& d)
{
    return whole_px(d.left()) && whole_px(d.top()) && whole_px(d.right()) && whole_px(d.bottom());
}

// A sprite drawn at a new size: growing or shrinking.
bool changed_size(const DrawOp& before, const DrawOp& now)
{
    const auto* b = std::get_if<SpriteOp>(&before);
    const auto* n = std::get_if<SpriteOp>(&now);
    return b && n && b->name == n->name &&
           (b->style.scale_x != n->style.scale_x || b->style.scale_y != n->style.scale_y);
}

// Changed this frame and within the few frames before: moving on every frame or two.
bool animating(std::uint32_t history)
{
    constexpr std::uint32_t recent = ((1u << (QtFrameRenderer::kAnimatingFrames + 1)) - 1u) & ~1u;
    return (history & 1u) && (history & recent);
}

QImage transparent_image(QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Disjoint rectangles covering a set that may overlap: a clip painted twice would blend twice.
std::vector<QRect> disjoint(const std::vector<QRect>& rects)
{
    QRegion r;
    for (const QRect& q : rects)
        r += q;
    return {r.begin(), r.end()};
}

} // namespace

// A place to paint: an image and where its top-left corner lies in device pixels, with
// QPainter opened on it only while its turn lasts.
struct QtFrameRenderer::Paint {
    QImage* image;
    QPoint origin;
    const SpriteBank& sprites;
    double logical_height;
    QPainter painter;
    std::optional<QtCanvas> canvas;

    Paint(QImage* img, QPoint at, const SpriteBank& s, double h) : image(img), origin(at), sprites(s), logical_height(h)
    {
    }
    ~Paint() { end(); }
    QtCanvas& begin()
    {
        if (!painter.isActive()) {
            painter.begin(image);
            canvas.emplace(painter, sprites, kCanvasWidth, logical_height);
        }
        return *canvas;
    }
    void end()
    {
        if (!painter.isActive()) return;
        canvas.reset();
        painter.end();
    }
};

QtFrameRenderer::QtFrameRenderer(const SpriteBank& sprites) : sprites_(sprites) {}

QtFrameRenderer::~QtFrameRenderer() = default;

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
    const QRect c = r.intersected(QRect(QPoint(), placement_.device));
    if (c.isEmpty()) return;
    if (record_) record_->push_back(c);
    mark_tiles(tiles_, c);
}

void QtFrameRenderer::mark_tiles(std::vector<unsigned char>& set, const QRect& r) const
{
    const QRect c = r.intersected(QRect(QPoint(), placement_.device));
    if (c.isEmpty()) return;
    for (int ty = c.top() / kTile; ty <= c.bottom() / kTile; ++ty)
        std::fill_n(set.begin() + ty * cols_ + c.left() / kTile, c.right() / kTile - c.left() / kTile + 1, 1);
}

std::vector<QRect> QtFrameRenderer::tile_runs(const std::vector<unsigned char>& set) const
{
    // Row by row: the order and form QRegion keeps.
    std::vector<QRect> rects;
    const int width = placement_.device.width(), height = placement_.device.height();
    for (int ty = 0; ty < rows_; ++ty) {
        const int y = ty * kTile, h = std::min(kTile, height - y);
        for (int tx = 0; tx < cols_;) {
            if (!set[ty * cols_ + tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < cols_ && set[ty * cols_ + tx])
                ++tx;
            rects.emplace_back(first * kTile, y, std::min(tx * kTile, width) - first * kTile, h);
        }
    }
    return rects;
}

bool QtFrameRenderer::blits(const DrawOp& op) const
{
    if (std::holds_alternative<ClearOp>(op))
        return on_whole_pixels(to_device(QRectF(0, 0, kCanvasWidth, placement_.logical_height)));
    if (const auto* o = std::get_if<ShapeOp>(&op))
        return o->shape == ShapeOp::Shape::rect && !o->outline &&
               on_whole_pixels(to_device(corner_rect(o->x1, o->y1, o->x2, o->y2)));
    return flat_image(op).has_value();
}

bool QtFrameRenderer::covers_opaque(const DrawOp& op) const
{
    QRectF logical;
    double opacity = 1;
    if (std::holds_alternative<ClearOp>(op)) {
        logical = QRectF(0, 0, kCanvasWidth, placement_.logical_height);
    } else if (const auto* o = std::get_if<ShapeOp>(&op); o && o->shape == ShapeOp::Shape::rect && !o->outline) {
        logical = corner_rect(o->x1, o->y1, o->x2, o->y2);
        opacity = o->opacity;
    } else {
        return false;
    }
    const QRectF d = to_device(logical);
    return opacity >= 1 && on_whole_pixels(d) && d.toRect().contains(QRect(QPoint(), placement_.device));
}

std::optional<QRgb> QtFrameRenderer::backdrop_colour(const std::vector<DrawOp>& ops) const
{
    if (ops.size() < 2 || !covers_opaque(ops[0])) return {};
    const auto flat = flat_image(ops[1]);
    if (!flat || !flat->tint.same_as(Color::white())) return {};
    const auto fill = blit_form(ops[0], false);
    if (!fill || fill->kind != Blit::Kind::fill) return {};
    return fill->color;
}

std::optional<QtFrameRenderer::Blit> QtFrameRenderer::blit_form(const DrawOp& op, bool approximate,
                                                                std::optional<QRgb> under) const
{
    auto fill = [&](const QRectF& logical, Color c, double opacity) -> std::optional<Blit> {
        // Only rectangles on whole device pixels: elsewhere their edges are antialiased.
        const QRectF d = to_device(logical);
        if (!on_whole_pixels(d)) return {};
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
    if (!flat) {
        if (const auto* o = std::get_if<SpriteOp>(&op)) return turned_form(*o, approximate);
        return {}; // mirrored images, and the rest: QPainter's
    }
    // As the canvas draws an image: at its own size on a whole device pixel, else stretched.
    const QRectF d = to_device(flat->target);
    const QSize px = image_pixels(d.size());
    Blit b;
    b.opacity = flat->opacity;
    if (px.width() < 1 || px.height() < 1) return b; // smaller than a device pixel: nothing
    // Scaling: from its reference rendering, stretched to the size it is drawn at.
    const double k = approximate ? reference_scale(flat->scale) / flat->scale : 1;
    const QSize asked = k == 1 ? px : image_pixels(d.size() * k);
    // Laid on its fill already where the bank holds it so; else as it is, which is laid
    // on the fill to the same pixels.
    if (under) b.image = sprites_.frame_image_on(*flat->name, flat->frame, asked, *under);
    b.laid = !b.image.isNull();
    if (b.image.isNull()) b.image = sprites_.frame_image(*flat->name, flat->frame, asked, flat->tint);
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

std::optional<QtFrameRenderer::Blit> QtFrameRenderer::turned_form(const SpriteOp& o, bool approximate) const
{
    // As the canvas draws a turned sprite (translated, turned, scaled, then placed on the
    // device), rendered at the size it covers there; QPainter would hand each one to its
    // thread pool, which costs more in waking threads than the pixels do.
    const SpriteStyle& s = o.style;
    if (s.angle == 0 || s.scale_x <= 0 || s.scale_y <= 0) return {};
    const SpriteInfo info = sprites_.info(o.name);
    if (info.width <= 0 || info.height <= 0) return {};
    const Placement& w = placement_;
    const QTransform full = sprite_placement(o.x, o.y, s.angle, s.scale_x, s.scale_y) *
                            QTransform(w.scale, 0, 0, w.scale, w.offset_x, w.offset_y);
    const QSizeF k = device_scale(full);
    const QSize px = image_pixels(QSizeF(info.width * k.width(), info.height * k.height()));
    Blit b;
    b.opacity = s.opacity;
    if (px.width() < 1 || px.height() < 1) return b; // smaller than a device pixel: nothing
    const double r = approximate ? reference_scale(std::max(s.scale_x, s.scale_y)) / std::max(s.scale_x, s.scale_y) : 1;
    const QSize asked = r == 1 ? px : image_pixels(QSizeF(info.width * k.width() * r, info.height * k.height() * r));
    b.image = sprites_.frame_image(o.name, o.frame, asked, s.tint);
    if (b.image.isNull()) b.image = sprites_.placeholder_image(px);
    const QTransform image_to_device =
        QTransform::fromScale(info.width / b.image.width(), info.height / b.image.height()) *
        QTransform::fromTranslate(-info.origin_x, -info.origin_y) * full;
    if (!image_to_device.isInvertible()) return {};
    b.to_image = image_to_device.inverted();
    if (b.to_image.type() > QTransform::TxRotate) return {}; // sheared: QPainter's
    b.kind = Blit::Kind::turned;
    return b;
}

void QtFrameRenderer::apply(const Blit& b, QImage& dst, QPoint origin, const std::vector<QRect>& clips) const
{
    switch (b.kind) {
    case Blit::Kind::none:
        break;
    case Blit::Kind::fill:
        for (const QRect& c : clips)
            blend_fill(dst, c.translated(-origin), b.rect.translated(-origin), b.color, b.opacity);
        break;
    case Blit::Kind::image:
        for (const QRect& c : clips)
            blend_image(dst, c.translated(-origin), b.image, b.at - origin, b.opacity);
        break;
    case Blit::Kind::scaled: {
        std::vector<QRect> local(clips.size());
        std::transform(clips.begin(), clips.end(), local.begin(),
                       [&](const QRect& c) { return c.translated(-origin); });
        blend_image_scaled(dst, local, b.image, b.target.translated(-origin), b.opacity);
        break;
    }
    case Blit::Kind::turned: {
        std::vector<QRect> local(clips.size());
        std::transform(clips.begin(), clips.end(), local.begin(),
                       [&](const QRect& c) { return c.translated(-origin); });
        blend_image_transformed(dst, local, b.image, QTransform::fromTranslate(origin.x(), origin.y()) * b.to_image,
                                b.opacity);
        break;
    }
    }
}

std::optional<QtFrameRenderer::FlatImage> QtFrameRenderer::flat_image(const DrawOp& op) const
{
    if (const auto* o = std::get_if<StretchedSpriteOp>(&op))
        return FlatImage{&o->name, o->frame, corner_rect(o->x1, o->y1, o->x2, o->y2), o->opacity, o->tint, 1};
    if (const auto* o = std::get_if<SpriteOp>(&op)) {
        const SpriteStyle& s = o->style;
        if (s.angle != 0 || s.scale_x <= 0 || s.scale_y <= 0) return {}; // turned or mirrored
        const SpriteInfo info = sprites_.info(o->name);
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
    if (damage_frame_step(before, now)) return;
    damage(before_bounds);
    damage(now_bounds);
}

int QtFrameRenderer::frame_step(const DrawOp& before, const DrawOp& now) const
{
    const auto b = flat_image(before), n = flat_image(now);
    if (!b || !n || *b->name != *n->name || b->target != n->target || b->opacity != n->opacity || !(b->tint == n->tint))
        return 0;
    const int frames = std::max(1, sprites_.info(*n->name).frames);
    // Either way round the loop: a picture played back and forth steps back by one.
    const int ahead = ((n->frame - b->frame) % frames + frames) % frames;
    return std::min(ahead, frames - ahead);
}

bool QtFrameRenderer::only_slow_steps(const DisplayList& next)
{
    if (!valid_ || whole_next_ || sprites_.revision() != revision_) return false;
    const auto& now = next.ops();
    const auto& before = last_.ops();
    std::vector<long> old_of(now.size(), -1);
    match(next, last_, old_of);
    std::size_t matched = 0;
    bool any = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const long j = old_of[i];
        if (j < 0) {
            if (!bounds(now[i]).isEmpty()) return false;
            continue;
        }
        ++matched;
        const DrawOp& was = before[static_cast<std::size_t>(j)];
        if (now[i] == was) continue;
        const OpState& o = states_[static_cast<std::size_t>(j)];
        if (o.fast || o.approximate || frame_step(was, now[i]) != 1) return false;
        any = true;
    }
    if (matched != before.size()) return false; // something went
    if (any) skipped_ = true;
    return any;
}

void QtFrameRenderer::match(const DisplayList& now, const DisplayList& before, std::vector<long>& old_of) const
{
    // Each widget's operations with its own of the frame before, the widgets in the same
    // order; one that moved in the order (a new depth) counts as new, and those drawn
    // outside any widget are taken in turn.
    const auto& spans = now.spans();
    const auto& old_spans = before.spans();
    std::unordered_map<int, std::size_t> by_owner;
    by_owner.reserve(old_spans.size());
    std::vector<std::size_t> anonymous;
    for (std::size_t k = 0; k < old_spans.size(); ++k) {
        if (old_spans[k].count == 0) continue;
        if (old_spans[k].owner == 0)
            anonymous.push_back(k);
        else
            by_owner.emplace(old_spans[k].owner, k);
    }
    std::size_t next_anonymous = 0;
    long last = -1;
    const auto& a = now.ops();
    const auto& b = before.ops();
    for (const DisplayList::Span& s : spans) {
        if (s.count == 0) continue;
        long k = -1;
        if (s.owner == 0) {
            if (next_anonymous < anonymous.size()) k = static_cast<long>(anonymous[next_anonymous++]);
        } else if (const auto it = by_owner.find(s.owner); it != by_owner.end()) {
            k = static_cast<long>(it->second);
        }
        if (k < 0 || k <= last) continue;
        last = k;
        const DisplayList::Span& o = old_spans[static_cast<std::size_t>(k)];
        if (s.count == o.count) {
            // The same operations, some maybe changed: pair by pair.
            for (std::size_t q = 0; q < s.count; ++q)
                old_of[s.first + q] = static_cast<long>(o.first + q);
            continue;
        }
        // What both share at the start and at the end; the rest is new.
        const std::size_t shorter = std::min(s.count, o.count);
        std::size_t head = 0;
        while (head < shorter && a[s.first + head] == b[o.first + head]) {
            old_of[s.first + head] = static_cast<long>(o.first + head);
            ++head;
        }
        std::size_t tail = 0;
        while (tail < shorter - head && a[s.first + s.count - 1 - tail] == b[o.first + o.count - 1 - tail]) {
            old_of[s.first + s.count - 1 - tail] = static_cast<long>(o.first + o.count - 1 - tail);
            ++tail;
        }
    }
}

QRegion QtFrameRenderer::prepare(DisplayList frame, const Placement& where)
{
    const bool fresh = !valid_ || !(where == placement_) || sprites_.revision() != revision_;
    placement_ = where;
    revision_ = sprites_.revision();
    const QRect device(QPoint(), where.device);
    canvas_rect_ = to_device(QRectF(0, 0, kCanvasWidth, where.logical_height)).toAlignedRect().intersected(device);
    cols_ = (device.width() + kTile - 1) / kTile;
    rows_ = (device.height() + kTile - 1) / kTile;
    if (fresh) {
        last_ = DisplayList();
        states_.clear();
        groups_.clear();
        stale_.clear();
    }
    const bool whole = fresh || whole_next_;
    whole_next_ = false;
    tiles_.assign(static_cast<std::size_t>(cols_) * rows_, whole ? 1 : 0);

    const std::vector<DrawOp>& now = frame.ops();
    const std::vector<DrawOp>& before = last_.ops();
    std::vector<long> old_of(now.size(), -1), new_of(before.size(), -1);
    match(frame, last_, old_of);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (old_of[i] >= 0) new_of[static_cast<std::size_t>(old_of[i])] = static_cast<long>(i);

    // The backdrop's picture is fetched laid on its fill once the fill's colour holds
    // still (each colour of a blend would be a picture of its own), or at once in the
    // colour it was laid on before.
    under_.reset();
    if (const auto c = backdrop_colour(now)) {
        const long j = old_of[0];
        const bool still = j >= 0 && now[0] == before[static_cast<std::size_t>(j)] &&
                           states_[static_cast<std::size_t>(j)].age + 1 >= kJoinFrames;
        if (still || c == laid_colour_) under_ = laid_colour_ = c;
    }
    std::vector<OpState> st(now.size());
    const bool after_skip = skipped_;
    skipped_ = false;
    Dirt dirt(now.size()), gone(before.size());
    bool rest = !whole;
    for (std::size_t i = 0; i < now.size(); ++i) {
        OpState& s = st[i];
        record_ = &dirt[i];
        const long j = old_of[i];
        if (j < 0) {
            s.bounds = bounds(now[i]);
            s.history = 1;
            damage(s.bounds);
            rest = rest && s.bounds.isEmpty();
            continue;
        }
        const OpState& o = states_[static_cast<std::size_t>(j)];
        const DrawOp& was = before[static_cast<std::size_t>(j)];
        const bool changed = !(now[i] == was);
        // In the same placement an operation that did not change touches what it did.
        s.bounds = changed ? bounds(now[i]) : o.bounds;
        s.history = (o.history << 1) | (changed ? 1u : 0u);
        s.age = changed ? 0 : o.age + 1;
        s.calm = o.calm + 1;
        if (changed) {
            s.scaling = changed_size(was, now[i]);
            // Moving on every frame (across a skipped one, by two) is too fast to skip. Seen
            // afresh each frame: a frame run but not drawn (a catch-up) looks the same once.
            const int step = frame_step(was, now[i]);
            if (step > 1 || (step == 1 && !after_skip && (o.history & 1u))) s.fast = true;
            if (step == 0) s.calm = 0;
            rest = rest && step == 1 && !s.fast && !o.approximate;
            damage_change(was, o.bounds, now[i], s.bounds);
        } else if (o.approximate) {
            damage(s.bounds); // held still at last: drawn exactly again
            rest = false;
        }
    }
    for (std::size_t j = 0; j < before.size(); ++j)
        if (new_of[j] < 0) {
            record_ = &gone[j];
            damage(states_[j].bounds);
            rest = rest && states_[j].bounds.isEmpty();
        }
    at_rest_ = rest;
    record_ = nullptr;

    std::vector<OpState> old_states = std::move(states_);
    std::vector<Group> old_groups = std::move(groups_);
    last_ = std::move(frame);
    states_ = std::move(st);
    form_groups(old_of, new_of, old_states, old_groups, dirt, gone);
    settle_base(dirt, gone, whole);
    for (OpState& s : states_)
        s.approximate = s.scaling && s.group < 0;
    valid_ = true;

    QRegion region;
    if (whole) {
        region = QRegion(device);
    } else {
        const std::vector<QRect> runs = tile_runs(tiles_);
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    }
    return region;
}

std::size_t QtFrameRenderer::form_base(const std::vector<long>& old_of, std::vector<Group>& old_groups,
                                       const Dirt& dirt)
{
    // The backdrop: a fill of the whole image and the images laid straight on it (a weather
    // picture), kept in one opaque image repainted where they change, which costs no more
    // than drawing them there; whatever else changes above it then costs a copy of it.
    const std::size_t n = states_.size();
    const auto& ops = last_.ops();
    Group* old = !old_groups.empty() && old_groups.front().base ? &old_groups.front() : nullptr;
    auto was_in_old = [&](std::size_t i) {
        return old && old_of[i] >= 0 && static_cast<std::size_t>(old_of[i]) <= old->last;
    };
    std::size_t end = 0;
    while (end < n) {
        const OpState& s = states_[end];
        const bool fits = end == 0 ? covers_opaque(ops[0]) : blits(ops[end]) && !s.scaling;
        if (!fits || !(was_in_old(end) || s.calm >= kJoinFrames)) break;
        ++end;
    }
    // Kept only while a picture on it moves: a backdrop at rest is laid again, as cheaply
    // as it would be copied, where something above it changes.
    bool moving = false;
    for (std::size_t i = 1; i < end; ++i)
        moving = moving || states_[i].age < kJoinFrames;
    if (end < 2 || !moving) {
        if (old) old->parts.clear();
        stale_.clear();
        return 0;
    }
    // The one kept goes on while its operations are still the first, in their order.
    bool goes_on = old != nullptr;
    for (std::size_t j = 0; goes_on && j <= old->last; ++j)
        goes_on = j < end && old_of[j] == static_cast<long>(j);
    Group g;
    if (goes_on && old->parts.size() == 1 && old->parts.front().rect == QRect(QPoint(), placement_.device)) {
        g = std::move(*old);
        std::vector<QRect> dirty;
        for (std::size_t j = 0; j <= g.last; ++j)
            dirty.insert(dirty.end(), dirt[j].begin(), dirt[j].end());
        for (std::size_t i = g.last + 1; i < end; ++i)
            dirty.push_back(states_[i].bounds); // joining it
        g.first = 0;
        g.last = end - 1;
        for (std::size_t i = 0; i < end; ++i)
            states_[i].part = 0;
        base_dirt_ = std::move(dirty); // painted once the frame's whole damage is known
    } else {
        if (old) old->parts.clear();
        stale_.assign(tiles_.size(), 0);
        g.first = 0;
        g.last = end - 1;
        g.base = true;
        const QRect all(QPoint(), placement_.device);
        g.parts.push_back(Part{all, QImage(placement_.device, QImage::Format_RGB32)});
        for (std::size_t i = 0; i < end; ++i)
            states_[i].part = 0;
        Paint paint(&g.parts.front().image, QPoint(), sprites_, placement_.logical_height);
        paint_base(paint, g, {all});
        backdrop_pixels_ += static_cast<std::int64_t>(all.width()) * all.height();
    }
    for (std::size_t i = 0; i < end; ++i)
        states_[i].group = 0;
    groups_.push_back(std::move(g));
    return end;
}

void QtFrameRenderer::form_groups(const std::vector<long>& old_of, const std::vector<long>& new_of,
                                  const std::vector<OpState>& old_states, std::vector<Group>& old_groups,
                                  const Dirt& dirt, const Dirt& gone)
{
    const std::size_t n = states_.size();
    const auto& ops = last_.ops();
    groups_.clear();
    const std::size_t base_end = form_base(old_of, old_groups, dirt);

    // Runs that go on: what is left of them in this frame still in one piece, in order, with
    // nothing new between, and none of it animating. Each is repainted where one of its
    // operations changed or went.
    std::vector<int> survivor_of(n, -1);
    for (std::size_t gi = 0; gi < old_groups.size(); ++gi) {
        Group& g = old_groups[gi];
        if (g.base || g.parts.empty()) continue; // the backdrop's, or gone already
        long first = -1, prev = -1;
        bool whole = true;
        std::vector<QRect> dirty;
        for (std::size_t j = g.first; j <= g.last; ++j) {
            const long i = new_of[j];
            if (i < 0) {
                dirty.insert(dirty.end(), gone[j].begin(), gone[j].end());
                continue;
            }
            if (prev >= 0 && i != prev + 1) whole = false;
            if (static_cast<std::size_t>(i) < base_end) whole = false;
            if (first < 0) first = i;
            prev = i;
            const OpState& s = states_[static_cast<std::size_t>(i)];
            if (animating(s.history)) whole = false;
            if (s.history & 1u) {
                const auto& d = dirt[static_cast<std::size_t>(i)];
                dirty.insert(dirty.end(), d.begin(), d.end());
            }
        }
        if (!whole || first < 0) {
            // Its operations are drawn anew from now on: blended one by one instead of
            // from the patch, a pixel may round differently.
            for (const Part& part : g.parts)
                damage(part.rect);
            g.parts.clear();
            continue;
        }
        g.first = static_cast<std::size_t>(first);
        g.last = static_cast<std::size_t>(prev);
        for (std::size_t i = g.first; i <= g.last; ++i) {
            survivor_of[i] = static_cast<int>(gi);
            states_[i].part = old_states[static_cast<std::size_t>(old_of[i])].part;
        }
        repaint_in_group(g, dirty);
    }

    // Retained: what goes on in a run, and what has held still long enough, except a
    // fill of the whole canvas (cheaper to lay again than to keep) .
    std::vector<char> kept(n, 0);
    for (std::size_t i = base_end; i < n; ++i) {
        const OpState& s = states_[i];
        kept[i] = survivor_of[i] >= 0 || (s.age >= kJoinFrames && !covers_opaque(ops[i])) ||
                  (s.bounds.isEmpty() && !(s.history & 1u));
    }

    for (std::size_t i = base_end; i < n;) {
        if (!kept[i]) {
            states_[i].group = -1;
            states_[i].part = -1;
            ++i;
            continue;
        }
        const std::size_t a = i;
        while (i < n && kept[i])
            ++i;
        const std::size_t b = i - 1;
        // What the run holds that draws: whole runs going on, and single operations.
        int survivors = 0, loose = 0, last_survivor = -1;
        bool painted = false;
        for (std::size_t k = a; k <= b;) {
            if (survivor_of[k] >= 0) {
                ++survivors;
                last_survivor = survivor_of[k];
                k = old_groups[static_cast<std::size_t>(survivor_of[k])].last + 1;
                continue;
            }
            if (!states_[k].bounds.isEmpty()) {
                ++loose;
                painted = painted || !blits(ops[k]);
            }
            ++k;
        }
        Group g;
        if (survivors == 1 && loose == 0) {
            // One run going on, maybe with what draws nothing beside it.
            g = std::move(old_groups[static_cast<std::size_t>(last_survivor)]);
            for (std::size_t k = a; k <= b; ++k)
                if (survivor_of[k] < 0) states_[k].part = -1;
        } else if (survivors + loose >= 2 || painted) {
            g.first = a;
            g.last = b;
            build_group(g, old_groups, survivor_of);
        } else {
            // A lone image or rectangle: as cheap to lay again as its surface would be.
            for (std::size_t k = a; k <= b; ++k) {
                states_[k].group = -1;
                states_[k].part = -1;
            }
            continue;
        }
        g.first = a;
        g.last = b;
        for (std::size_t k = a; k <= b; ++k)
            states_[k].group = static_cast<int>(groups_.size());
        groups_.push_back(std::move(g));
    }
}

void QtFrameRenderer::build_group(Group& g, std::vector<Group>& old_groups, const std::vector<int>& survivor_of)
{
    // The run's pieces: the patches of runs going on, and single operations.
    struct Element {
        QRect rect;
        long op = -1;               // an operation, or
        const Part* part = nullptr; // a patch of a run going on
        int survivor = -1, part_index = -1;
    };
    std::vector<Element> elements;
    for (std::size_t k = g.first; k <= g.last;) {
        if (survivor_of[k] >= 0) {
            const Group& s = old_groups[static_cast<std::size_t>(survivor_of[k])];
            for (std::size_t p = 0; p < s.parts.size(); ++p)
                elements.push_back({s.parts[p].rect, -1, &s.parts[p], survivor_of[k], static_cast<int>(p)});
            k = s.last + 1;
            continue;
        }
        if (!states_[k].bounds.isEmpty()) elements.push_back({states_[k].bounds, static_cast<long>(k)});
        ++k;
    }
    // Patches: pieces that overlap, and those overlapping them, share one; those apart do
    // not, so that a run spread over the screen keeps only the pixels it covers.
    std::vector<std::size_t> root(elements.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](std::size_t x) {
        while (root[x] != x)
            x = root[x] = root[root[x]];
        return x;
    };
    for (std::size_t x = 0; x < elements.size(); ++x)
        for (std::size_t y = x + 1; y < elements.size(); ++y)
            if (elements[x].rect.intersects(elements[y].rect)) root[find(y)] = find(x);
    std::vector<int> patch_of(elements.size(), -1);
    std::unordered_map<std::size_t, int> patch_of_root;
    g.parts.clear();
    for (std::size_t x = 0; x < elements.size(); ++x) {
        const std::size_t r = find(x);
        auto [it, added] = patch_of_root.emplace(r, static_cast<int>(g.parts.size()));
        if (added) g.parts.push_back(Part{elements[x].rect, {}});
        patch_of[x] = it->second;
        g.parts[static_cast<std::size_t>(it->second)].rect |= elements[x].rect;
    }
    for (std::size_t p = 0; p < g.parts.size(); ++p) {
        Part& part = g.parts[p];
        part.image = transparent_image(part.rect.size());
        Paint paint(&part.image, part.rect.topLeft(), sprites_, placement_.logical_height);
        for (std::size_t x = 0; x < elements.size(); ++x) {
            if (patch_of[x] != static_cast<int>(p)) continue;
            const Element& e = elements[x];
            if (e.part) {
                paint.end();
                blend_image(part.image, e.rect.translated(-part.rect.topLeft()), e.part->image,
                            e.rect.topLeft() - part.rect.topLeft());
            } else {
                draw_op(paint, static_cast<std::size_t>(e.op), {e.rect}, true);
            }
        }
        rebuilt_pixels_ += static_cast<std::int64_t>(part.rect.width()) * part.rect.height();
        damage(part.rect); // laid from one patch now, a pixel may round differently
    }
    // Which patch holds each operation.
    std::unordered_map<long, int> from_survivor; // survivor * 4096 + its part -> patch
    for (std::size_t x = 0; x < elements.size(); ++x) {
        if (elements[x].op >= 0)
            states_[static_cast<std::size_t>(elements[x].op)].part = patch_of[x];
        else
            from_survivor[static_cast<long>(elements[x].survivor) * 4096 + elements[x].part_index] = patch_of[x];
    }
    for (std::size_t k = g.first; k <= g.last; ++k) {
        if (survivor_of[k] < 0) {
            if (states_[k].bounds.isEmpty()) states_[k].part = -1;
            continue;
        }
        const int p = states_[k].part;
        states_[k].part = p < 0 ? -1 : from_survivor[static_cast<long>(survivor_of[k]) * 4096 + p];
    }
}

void QtFrameRenderer::repaint_in_group(Group& g, const std::vector<QRect>& dirty_in)
{
    if (dirty_in.empty()) return;
    // An operation that moved out of its patch takes the patch along, joining any it now meets.
    for (std::size_t i = g.first; i <= g.last; ++i) {
        OpState& s = states_[i];
        if (s.bounds.isEmpty()) continue;
        if (s.part >= 0 && g.parts[static_cast<std::size_t>(s.part)].rect.contains(s.bounds)) continue;
        QRect want = s.bounds;
        if (s.part >= 0) want |= g.parts[static_cast<std::size_t>(s.part)].rect;
        std::vector<char> joined(g.parts.size(), 0);
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t q = 0; q < g.parts.size(); ++q)
                if (!joined[q] && (static_cast<int>(q) == s.part || g.parts[q].rect.intersects(want))) {
                    joined[q] = 1;
                    want |= g.parts[q].rect;
                    grew = true;
                }
        }
        Part merged{want, transparent_image(want.size())};
        // The joined patches hold pixels apart from each other: laid in any order.
        for (std::size_t q = 0; q < g.parts.size(); ++q)
            if (joined[q])
                blend_image(merged.image, g.parts[q].rect.translated(-want.topLeft()), g.parts[q].image,
                            g.parts[q].rect.topLeft() - want.topLeft());
        (g.base ? backdrop_pixels_ : rebuilt_pixels_) += static_cast<std::int64_t>(want.width()) * want.height();
        std::vector<int> renumber(g.parts.size(), -1);
        std::vector<Part> kept;
        for (std::size_t q = 0; q < g.parts.size(); ++q)
            if (!joined[q]) {
                renumber[q] = static_cast<int>(kept.size());
                kept.push_back(std::move(g.parts[q]));
            }
        const int merged_index = static_cast<int>(kept.size());
        kept.push_back(std::move(merged));
        for (std::size_t k = g.first; k <= g.last; ++k) {
            int& p = states_[k].part;
            if (p >= 0) p = joined[static_cast<std::size_t>(p)] ? merged_index : renumber[static_cast<std::size_t>(p)];
        }
        s.part = merged_index;
        g.parts = std::move(kept);
    }
    // Each patch cleared where something changed and painted there again.
    const std::vector<QRect> dirty = disjoint(dirty_in);
    for (std::size_t p = 0; p < g.parts.size(); ++p) {
        Part& part = g.parts[p];
        std::vector<QRect> here;
        for (const QRect& d : dirty)
            if (d.intersects(part.rect)) here.push_back(d.intersected(part.rect));
        if (here.empty()) continue;
        // The backdrop's first operation covers it opaque: nothing to clear.
        uchar* bits = g.base ? nullptr : part.image.bits();
        const qsizetype stride = part.image.bytesPerLine();
        for (const QRect& d : here) {
            const QRect local = d.translated(-part.rect.topLeft());
            if (bits)
                for (int y = local.top(); y <= local.bottom(); ++y)
                    std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + local.left(), local.width(), 0u);
            (g.base ? backdrop_pixels_ : rebuilt_pixels_) += static_cast<std::int64_t>(d.width()) * d.height();
        }
        Paint paint(&part.image, part.rect.topLeft(), sprites_, placement_.logical_height);
        if (g.base) {
            paint_base(paint, g, here);
            continue;
        }
        std::vector<QRect> clips;
        for (std::size_t i = g.first; i <= g.last; ++i) {
            const OpState& s = states_[i];
            if (s.part != static_cast<int>(p) || s.bounds.isEmpty()) continue;
            clips.clear();
            for (const QRect& d : here)
                if (d.intersects(s.bounds)) clips.push_back(d.intersected(s.bounds));
            if (!clips.empty()) draw_op(paint, i, clips, true);
        }
    }
}

void QtFrameRenderer::paint_base(Paint& p, const Group& g, const std::vector<QRect>& clips) const
{
    if (clips.empty()) return;
    const auto& ops = last_.ops();
    std::size_t next = 0;
    // Its opaque fill and the picture on it in one pass: each pixel written once, not filled,
    // read and written again.
    const auto fill = blit_form(ops[0], false);
    const auto picture =
        g.last >= 1 && !states_[1].bounds.isEmpty() ? blit_form(ops[1], false, laid_on(1)) : std::nullopt;
    if (fill && fill->kind == Blit::Kind::fill && fill->opacity >= 1 && picture &&
        (picture->kind == Blit::Kind::image || picture->kind == Blit::Kind::scaled)) {
        p.end();
        std::vector<QRect> local(clips.size());
        std::transform(clips.begin(), clips.end(), local.begin(),
                       [&](const QRect& c) { return c.translated(-p.origin); });
        if (picture->kind == Blit::Kind::image)
            for (const QRect& c : local)
                blend_image_on(*p.image, c, fill->color, picture->image, picture->at - p.origin, picture->opacity);
        else
            blend_image_scaled_on(*p.image, local, fill->color, picture->image, picture->target.translated(-p.origin),
                                  picture->opacity);
        next = 2;
    }
    std::vector<QRect> in;
    for (std::size_t i = next; i <= g.last; ++i) {
        const QRect& b = states_[i].bounds;
        if (b.isEmpty()) continue;
        in.clear();
        for (const QRect& c : clips)
            if (c.intersects(b)) in.push_back(c.intersected(b));
        if (!in.empty()) draw_op(p, i, in, true);
    }
}

void QtFrameRenderer::settle_base(const Dirt& dirt, const Dirt& gone, bool whole)
{
    std::vector<QRect> base = std::move(base_dirt_);
    base_dirt_.clear();
    stepped_.clear();
    if (groups_.empty() || !groups_.front().base) return;
    Group& g = groups_.front();
    if (stale_.size() != tiles_.size()) stale_.assign(tiles_.size(), 0);
    // Where only the backdrop's picture moved on, compose() paints it straight into the
    // window's buffer and the backdrop's own image is left behind: keeping it too would cost
    // a second write and a copy of every pixel the picture changed, on every step. Where
    // something above changes (the menu moving over it), the image is brought up to date,
    // since there copying it is what pays.
    const std::size_t tiles = tiles_.size();
    // A frame repainted whole (a window exposed again) is taken as a change everywhere, and
    // so is every frame when the steps are not to go straight into the target.
    std::vector<unsigned char> mine(tiles, 0), others(tiles, whole || !steps_into_target_ ? 1 : 0);
    for (const QRect& r : base)
        mark_tiles(mine, r);
    for (std::size_t i = g.last + 1; i < dirt.size(); ++i)
        for (const QRect& r : dirt[i])
            mark_tiles(others, r);
    for (const auto& d : gone)
        for (const QRect& r : d)
            mark_tiles(others, r);
    std::vector<unsigned char> refresh(tiles, 0);
    bool any = false;
    stepped_ = mine;
    // Painted as cheaply as copied, the backdrop is painted where it is shown, and its
    // image left behind everywhere.
    const bool copy = base_paints_as_copy(g);
    for (std::size_t t = 0; t < tiles; ++t) {
        if (!copy && others[t] && (mine[t] || stale_[t])) {
            refresh[t] = 1;
            stale_[t] = 0;
            any = true;
        } else if (mine[t]) {
            stale_[t] = 1;
            backdrop_pixels_ += kTile * kTile; // painted by compose()
        }
    }
    if (any) repaint_in_group(g, tile_runs(refresh));
}

bool QtFrameRenderer::base_paints_as_copy(const Group& g) const
{
    if (!g.base || g.last != 1 || !laid_on(1)) return false;
    const auto picture = blit_form(last_.ops()[1], false, laid_on(1));
    return picture && picture->kind == Blit::Kind::image && picture->laid && picture->opacity >= 1;
}

void QtFrameRenderer::draw_op(Paint& p, std::size_t i, const std::vector<QRect>& clips, bool exact) const
{
    const DrawOp& op = last_.ops()[i];
    const bool approximate = !exact && states_[i].approximate;
    // What blits() takes, and turned images.
    if (const auto b = blit_form(op, approximate, laid_on(i))) {
        p.end();
        apply(*b, *p.image, p.origin, clips);
        return;
    }
    QtCanvas& canvas = p.begin();
    QPainter& painter = p.painter;
    painter.resetTransform();
    std::vector<QRect> local(clips.size());
    std::transform(clips.begin(), clips.end(), local.begin(), [&](const QRect& c) { return c.translated(-p.origin); });
    QRegion clip;
    clip.setRects(local.data(), static_cast<int>(local.size()));
    painter.setClipRegion(clip);
    const Placement& w = placement_;
    painter.setTransform(QTransform(w.scale, 0, 0, w.scale, w.offset_x - p.origin.x(), w.offset_y - p.origin.y()));
    canvas.set_scaling(approximate);
    play(op, canvas);
}

void QtFrameRenderer::compose_into(Paint& p, const std::vector<QRect>& rects, bool retained) const
{
    if (rects.empty()) return;
    const auto& ops = last_.ops();
    // Black where no operation paints, unless the first paints the whole image opaque.
    if (ops.empty() || !covers_opaque(ops.front()))
        for (const QRect& r : rects)
            blend_fill(*p.image, r.translated(-p.origin), r.translated(-p.origin), qRgb(0, 0, 0));
    std::vector<QRect> clips;
    auto clip_to = [&](const QRect& b) {
        clips.clear();
        for (const QRect& r : rects)
            if (r.intersects(b)) clips.push_back(r.intersected(b));
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const OpState& s = states_[i];
        if (retained && s.group >= 0) {
            // A run held still: one blend of each of its patches.
            const Group& g = groups_[static_cast<std::size_t>(s.group)];
            p.end();
            if (g.base) {
                // The backdrop: copied, opaque, where its image is up to date; painted anew
                // where it lags behind the screen.
                const QImage& from = g.parts.front().image;
                uchar* to = p.image->bits();
                const qsizetype to_stride = p.image->bytesPerLine(), from_stride = from.bytesPerLine();
                const QRect inside = QRect(QPoint(), p.image->size()).translated(p.origin);
                auto copy = [&](const QRect& c) {
                    for (int y = c.top(); y <= c.bottom(); ++y)
                        std::memcpy(to + (y - p.origin.y()) * to_stride + (c.left() - p.origin.x()) * 4,
                                    from.constBits() + y * from_stride + c.left() * 4,
                                    static_cast<std::size_t>(c.width()) * 4);
                };
                std::vector<QRect> lagging;
                const bool any_stale = std::find(stale_.begin(), stale_.end(), 1) != stale_.end();
                for (const QRect& r : rects) {
                    const QRect c = r.intersected(inside).intersected(from.rect());
                    if (c.isEmpty()) continue;
                    if (!any_stale) {
                        copy(c);
                        continue;
                    }
                    for (int ty = c.top() / kTile; ty <= c.bottom() / kTile; ++ty)
                        for (int tx = c.left() / kTile; tx <= c.right() / kTile;) {
                            const unsigned char behind = stale_[ty * cols_ + tx];
                            const int first = tx;
                            while (tx <= c.right() / kTile && stale_[ty * cols_ + tx] == behind)
                                ++tx;
                            const QRect piece =
                                QRect(first * kTile, ty * kTile, (tx - first) * kTile, kTile).intersected(c);
                            if (behind)
                                lagging.push_back(piece);
                            else
                                copy(piece);
                        }
                }
                paint_base(p, g, lagging);
                i = g.last;
                continue;
            }
            for (const Part& part : g.parts) {
                clip_to(part.rect);
                for (const QRect& c : clips)
                    blend_image(*p.image, c.translated(-p.origin), part.image, part.rect.topLeft() - p.origin);
            }
            i = g.last;
            continue;
        }
        if (s.bounds.isEmpty()) continue;
        clip_to(s.bounds);
        if (!clips.empty()) draw_op(p, i, clips, false);
    }
}

void QtFrameRenderer::compose(QImage& target, const QRegion& region)
{
    if (target.size() != placement_.device || !valid_) return;
    const QRegion inside = region & QRegion(target.rect());
    const std::vector<QRect> rects(inside.begin(), inside.end());
    // Asked for more than this frame's steps (an expose, a buffer the window system wants
    // filled again): where the backdrop's image lags there it is brought up to date first,
    // so that such paints copy it instead of stretching the picture again each time.
    if (!groups_.empty() && groups_.front().base && !stale_.empty() && !base_paints_as_copy(groups_.front())) {
        std::vector<unsigned char> asked(stale_.size(), 0);
        for (const QRect& r : rects)
            mark_tiles(asked, r);
        bool any = false;
        for (std::size_t t = 0; t < asked.size(); ++t) {
            asked[t] = asked[t] && stale_[t] && !(t < stepped_.size() && stepped_[t]);
            if (asked[t]) stale_[t] = 0, any = true;
        }
        if (any) repaint_in_group(groups_.front(), tile_runs(asked));
    }
    Paint p(&target, QPoint(), sprites_, placement_.logical_height);
    compose_into(p, rects, true);
}

QRegion QtFrameRenderer::render(DisplayList frame, const Placement& where)
{
    QRegion region = prepare(std::move(frame), where);
    if (image_.size() != where.device) {
        image_ = QImage(where.device, QImage::Format_RGB32);
        region = QRegion(image_.rect());
    }
    compose(image_, region);
    return region;
}

QImage QtFrameRenderer::paint_whole()
{
    QImage img(placement_.device, QImage::Format_RGB32);
    if (!valid_) {
        img.fill(Qt::black);
        return img;
    }
    Paint p(&img, QPoint(), sprites_, placement_.logical_height);
    compose_into(p, {img.rect()}, false);
    return img;
}

QtFrameRenderer::Stats QtFrameRenderer::stats() const
{
    Stats s;
    s.rebuilt_pixels = rebuilt_pixels_;
    s.backdrop_pixels = backdrop_pixels_;
    for (const Group& g : groups_)
        for (const Part& p : g.parts) {
            ++s.surfaces;
            s.surface_bytes += p.image.sizeInBytes();
        }
    return s;
}

} // namespace sky
