#include "platform/frame_blit.h"

#include "platform/op_geometry.h"
#include "platform/qt_canvas.h"
#include "platform/software_blend.h"
#include "platform/sprite_bank.h"

#include <algorithm>
#include <vector>

namespace sky {

namespace {

std::optional<Blit> turned_form(const SpriteOp& o, const FramePlacement& w, const SpriteBank& sprites, bool approximate)
{
    // As the canvas draws a turned sprite (translated, turned, scaled, then placed on the
    // device), rendered at the size it covers there; QPainter would hand each one to its
    // thread pool, which costs more in waking threads than the pixels do.
    const SpriteStyle& s = o.style;
    if (s.angle == 0 || s.scale_x <= 0 || s.scale_y <= 0) return {};
    const SpriteInfo info = sprites.info(o.name);
    if (info.width <= 0 || info.height <= 0) return {};
    const QTransform full = sprite_placement(o.x, o.y, s.angle, s.scale_x, s.scale_y) *
                            QTransform(w.scale, 0, 0, w.scale, w.offset_x, w.offset_y);
    const QSizeF k = device_scale(full);
    const QSize px = image_pixels(QSizeF(info.width * k.width(), info.height * k.height()));
    Blit b;
    b.opacity = s.opacity;
    if (px.width() < 1 || px.height() < 1) return b; // smaller than a device pixel: nothing
    const double r = approximate ? reference_scale(std::max(s.scale_x, s.scale_y)) / std::max(s.scale_x, s.scale_y) : 1;
    const QSize asked = r == 1 ? px : image_pixels(QSizeF(info.width * k.width() * r, info.height * k.height() * r));
    b.image = sprites.frame_image(o.name, o.frame, asked, s.tint);
    if (b.image.isNull()) b.image = sprites.placeholder_image(px);
    const QTransform image_to_device =
        QTransform::fromScale(info.width / b.image.width(), info.height / b.image.height()) *
        QTransform::fromTranslate(-info.origin_x, -info.origin_y) * full;
    if (!image_to_device.isInvertible()) return {};
    b.to_image = image_to_device.inverted();
    if (b.to_image.type() > QTransform::TxRotate) return {}; // sheared: QPainter's
    b.kind = Blit::Kind::turned;
    return b;
}

std::vector<QRect> local_to(std::span<const QRect> clips, QPoint origin)
{
    std::vector<QRect> local(clips.size());
    std::transform(clips.begin(), clips.end(), local.begin(), [&](const QRect& c) { return c.translated(-origin); });
    return local;
}

} // namespace

void lay_blit(const Blit& b, QImage& dst, QPoint origin, std::span<const QRect> clips)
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
    case Blit::Kind::scaled:
        blend_image_scaled(dst, local_to(clips, origin), b.image, b.target.translated(-origin), b.opacity);
        break;
    case Blit::Kind::turned:
        blend_image_transformed(dst, local_to(clips, origin), b.image,
                                QTransform::fromTranslate(origin.x(), origin.y()) * b.to_image, b.opacity);
        break;
    }
}

bool lays_flat(const DrawOp& op, const FramePlacement& where, const SpriteBank& sprites)
{
    if (std::holds_alternative<ClearOp>(op)) return on_whole_pixels(where.to_device(where.canvas()));
    if (const auto* o = std::get_if<ShapeOp>(&op))
        return o->shape == ShapeOp::Shape::rect && !o->outline &&
               on_whole_pixels(where.to_device(corner_rect(o->x1, o->y1, o->x2, o->y2)));
    return flat_image(op, sprites).has_value();
}

std::optional<Blit> blit_form(const DrawOp& op, const FramePlacement& where, const SpriteBank& sprites,
                              bool approximate, std::optional<QRgb> under)
{
    auto fill = [&](const QRectF& logical, Color c, double opacity) -> std::optional<Blit> {
        // Only rectangles on whole device pixels: elsewhere their edges are antialiased.
        const QRectF d = where.to_device(logical);
        if (!on_whole_pixels(d)) return {};
        Blit b;
        b.kind = Blit::Kind::fill;
        b.rect = QRect(whole_pixel(d.topLeft()), whole_pixel(d.bottomRight()) - QPoint(1, 1));
        b.color = to_qrgb(c);
        b.opacity = opacity;
        return b;
    };
    if (const auto* o = std::get_if<ClearOp>(&op)) return fill(where.canvas(), o->color, 1);
    if (const auto* o = std::get_if<ShapeOp>(&op)) {
        if (o->shape != ShapeOp::Shape::rect || o->outline) return {};
        return fill(corner_rect(o->x1, o->y1, o->x2, o->y2), o->color, o->opacity);
    }
    const auto flat = flat_image(op, sprites);
    if (!flat) {
        if (const auto* o = std::get_if<SpriteOp>(&op)) return turned_form(*o, where, sprites, approximate);
        return {}; // mirrored images, and the rest: QPainter's
    }
    // As the canvas draws an image: at its own size on a whole device pixel, else stretched.
    const QRectF d = where.to_device(flat->target);
    const QSize px = image_pixels(d.size());
    Blit b;
    b.opacity = flat->opacity;
    if (px.width() < 1 || px.height() < 1) return b; // smaller than a device pixel: nothing
    // Scaling: from its reference rendering, stretched to the size it is drawn at.
    const double k = approximate ? reference_scale(flat->scale) / flat->scale : 1;
    const QSize asked = k == 1 ? px : image_pixels(d.size() * k);
    // Laid on its fill already where the bank holds it so; else as it is, which is laid
    // on the fill to the same pixels.
    if (under) b.image = sprites.frame_image_on(*flat->name, flat->frame, asked, *under);
    b.laid = !b.image.isNull();
    if (b.image.isNull()) b.image = sprites.frame_image(*flat->name, flat->frame, asked, flat->tint);
    if (b.image.isNull()) b.image = sprites.placeholder_image(px);
    if (b.image.size() == px) {
        b.kind = Blit::Kind::image;
        b.at = whole_pixel(d.topLeft());
    } else {
        b.kind = Blit::Kind::scaled;
        b.target = d;
    }
    return b;
}

} // namespace sky
