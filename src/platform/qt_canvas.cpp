#include "platform/qt_canvas.h"

#include "platform/app_fonts.h"
#include "platform/qt_text_measure.h"
#include "platform/sprite_bank.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

QColor to_qcolor(Color c) { return QColor(to_qrgb(c)); }

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

QRgb to_qrgb(Color c) { return qRgb(channel_byte(c.r), channel_byte(c.g), channel_byte(c.b)); }

QRectF corner_rect(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

QSize image_pixels(QSizeF device)
{
    return {static_cast<int>(std::lround(device.width())), static_cast<int>(std::lround(device.height()))};
}

QSizeF device_scale(const QTransform& t) { return {std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())}; }

QTransform sprite_placement(double x, double y, double angle, double sx, double sy)
{
    QTransform t;
    t.translate(x, y);
    if (angle != 0) t.rotate(-angle);
    if (sx != 1 || sy != 1) t.scale(sx, sy);
    return t;
}

QPoint whole_pixel(QPointF device)
{
    return {static_cast<int>(std::round(device.x())), static_cast<int>(std::round(device.y()))};
}

double reference_scale(double drawn_scale)
{
    const double s = std::abs(drawn_scale);
    if (s <= 1) return 1;
    return std::exp2(std::ceil(std::log2(s)));
}

QtCanvas::QtCanvas(QPainter& painter, const SpriteBank& sprites, double width, double height)
    : p_(painter), sprites_(sprites), width_(width), height_(height)
{
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::SmoothPixmapTransform);
    p_.setRenderHint(QPainter::TextAntialiasing);
}

void QtCanvas::fill_style(Color c, double opacity)
{
    p_.setPen(Qt::NoPen);
    p_.setBrush(to_qcolor(c));
    p_.setOpacity(unit(opacity));
}

void QtCanvas::stroke_style(Color c, double line_width, double opacity)
{
    QPen pen(to_qcolor(c), std::max(0.0, line_width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.setOpacity(unit(opacity));
}

void QtCanvas::clear(Color c)
{
    p_.setOpacity(1);
    p_.fillRect(QRectF(0, 0, width_, height_), to_qcolor(c));
}

void QtCanvas::rect(double x1, double y1, double x2, double y2, Color c, double opacity)
{
    fill_style(c, opacity);
    p_.drawRect(corner_rect(x1, y1, x2, y2));
}

void QtCanvas::rect_outline(double x1, double y1, double x2, double y2, Color c, double line_width, double opacity)
{
    stroke_style(c, line_width, opacity);
    p_.drawRect(corner_rect(x1, y1, x2, y2));
}

void QtCanvas::round_rect(double x1, double y1, double x2, double y2, double radius, Color c, double opacity)
{
    const QRectF r = corner_rect(x1, y1, x2, y2);
    const double rad = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    fill_style(c, opacity);
    p_.drawRoundedRect(r, rad, rad);
}

void QtCanvas::round_rect_outline(double x1, double y1, double x2, double y2, double radius, Color c,
                                  double line_width, double opacity)
{
    const QRectF r = corner_rect(x1, y1, x2, y2);
    const double rad = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    stroke_style(c, line_width, opacity);
    p_.drawRoundedRect(r, rad, rad);
}

void QtCanvas::circle(double cx, double cy, double radius, Color c, double opacity)
{
    if (radius <= 0) return;
    fill_style(c, opacity);
    p_.drawEllipse(QPointF(cx, cy), radius, radius);
}

void QtCanvas::circle_outline(double cx, double cy, double radius, Color c, double line_width, double opacity)
{
    if (radius <= 0) return;
    stroke_style(c, line_width, opacity);
    p_.drawEllipse(QPointF(cx, cy), radius, radius);
}

void QtCanvas::line(double x1, double y1, double x2, double y2, Color c, double line_width, double opacity)
{
    if (line_width <= 0) return;
    stroke_style(c, line_width, opacity);
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtCanvas::text(double x, double y, const std::string& utf8, const TextStyle& style)
{
    if (utf8.empty() || style.opacity <= 0 || style.scale == 0) return;
    const auto laid = QtTextMeasure::laid_out(utf8, style.points, style.bold, style.wrap_width);
    const QtTextMeasure::Block& block = *laid;

    p_.save();
    p_.translate(x, y);
    if (style.angle != 0) p_.rotate(-style.angle);
    if (style.scale != 1) p_.scale(style.scale, style.scale);
    p_.setOpacity(unit(style.opacity));
    p_.setPen(to_qcolor(style.color));

    double top = 0;
    if (style.valign == VAlign::middle) top = -block.height / 2;
    else if (style.valign == VAlign::bottom) top = -block.height;
    // Each line is aligned on the anchor on its own, so a wrapped centred block stays centred.
    for (int i = 0; i < block.layout->lineCount(); ++i) {
        const QTextLine line = block.layout->lineAt(i);
        double left = 0;
        if (style.halign == HAlign::center) left = -line.naturalTextWidth() / 2;
        else if (style.halign == HAlign::right) left = -line.naturalTextWidth();
        line.draw(&p_, QPointF(left, top));
    }
    p_.restore();
}

void QtCanvas::sprite(const std::string& name, int frame, double x, double y, const SpriteStyle& style)
{
    if (style.opacity <= 0 || style.scale_x == 0 || style.scale_y == 0) return;
    const SpriteInfo info = sprites_.info(name);
    p_.save();
    p_.setWorldTransform(sprite_placement(x, y, style.angle, style.scale_x, style.scale_y), true);
    // Scaling: rendered at the reference scale, whatever it is drawn at.
    const double s = std::max(std::abs(style.scale_x), std::abs(style.scale_y));
    draw_frame(name, frame, QRectF(-info.origin_x, -info.origin_y, info.width, info.height), style.opacity, style.tint,
               scaling_ ? reference_scale(s) / s : 1);
    p_.restore();
}

void QtCanvas::sprite_stretched(const std::string& name, int frame, double x1, double y1, double x2, double y2,
                                double opacity, Color tint)
{
    if (opacity <= 0) return;
    p_.save();
    draw_frame(name, frame, corner_rect(x1, y1, x2, y2), opacity, tint);
    p_.restore();
}

void QtCanvas::draw_frame(const std::string& name, int frame, const QRectF& target, double opacity, Color tint,
                          double rendered)
{
    const QTransform t = p_.combinedTransform();
    const QSizeF s = device_scale(t);
    const QSize px = image_pixels(QSizeF(target.width() * s.width(), target.height() * s.height()));
    if (px.width() < 1 || px.height() < 1) return; // smaller than a device pixel

    // At `rendered` times the drawn size, then drawn at the drawn size.
    const QSize asked =
        rendered == 1
            ? px
            : image_pixels(QSizeF(target.width() * s.width() * rendered, target.height() * s.height() * rendered));
    QImage img = sprites_.frame_image(name, frame, asked, tint);
    if (img.isNull()) img = sprites_.placeholder_image(px);
    p_.setOpacity(unit(opacity));
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0 && img.size() == px) {
        // Unrotated and unmirrored: copy the pixels 1:1 at a whole device pixel, for crisp edges.
        const QPointF at = t.map(target.topLeft());
        const QPoint corner = whole_pixel(at);
        const QTransform to_device = QTransform::fromTranslate(corner.x(), corner.y());
        p_.setWorldTransform(to_device * t.inverted() * p_.worldTransform());
        p_.drawImage(QPointF(0, 0), img);
        return;
    }
    p_.drawImage(target, img);
}

} // namespace sky
