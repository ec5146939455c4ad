#pragma once
// The logical canvas over a QPainter whose transform already maps logical to device pixels.

#include "platform/canvas.h"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTransform>

class QPainter;

namespace sky {

// How the canvas places what it draws, shared with the frame renderer so that both
// draw an image alike.
QRgb to_qrgb(Color c);
QRectF corner_rect(double x1, double y1, double x2, double y2); // two corners, any order
// An image is asked for at its device size rounded to whole pixels; drawn at its own
// size it lands on the whole device pixel nearest its corner.
QSize image_pixels(QSizeF device);
QPoint whole_pixel(QPointF device);
// Device pixels per unit along each of a transform's axes.
QSizeF device_scale(const QTransform& t);
// A sprite's own coordinates to the canvas's: translated to (x, y), turned by `angle`
// degrees counter-clockwise, scaled.
QTransform sprite_placement(double x, double y, double angle, double sx, double sy);
// A sprite growing or shrinking is drawn from one rendering, transformed, instead of its
// picture rendered anew at every size it passes: the rendering at its own size (scale 1),
// or at the next power of two above for one drawn larger, so that it is only ever
// scaled down or up a little.
double reference_scale(double drawn_scale);

class SpriteBank;

class QtCanvas final : public Canvas {
public:
    QtCanvas(QPainter& painter, const SpriteBank& sprites, double width, double height);

    double width() const override { return width_; }
    double height() const override { return height_; }

    void clear(Color c) override;
    void rect(double x1, double y1, double x2, double y2, Color c, double opacity = 1) override;
    void rect_outline(double x1, double y1, double x2, double y2, Color c, double line_width,
                      double opacity = 1) override;
    void round_rect(double x1, double y1, double x2, double y2, double radius, Color c, double opacity = 1) override;
    void round_rect_outline(double x1, double y1, double x2, double y2, double radius, Color c, double line_width,
                            double opacity = 1) override;
    void circle(double cx, double cy, double radius, Color c, double opacity = 1) override;
    void circle_outline(double cx, double cy, double radius, Color c, double line_width, double opacity = 1) override;
    void line(double x1, double y1, double x2, double y2, Color c, double line_width, double opacity = 1) override;
    void text(double x, double y, const std::string& utf8, const TextStyle& style) override;
    void sprite(const std::string& name, int frame, double x, double y, const SpriteStyle& style) override;
    void sprite_stretched(const std::string& name, int frame, double x1, double y1, double x2, double y2,
                          double opacity = 1, Color tint = Color::white()) override;

    // Sprites drawn from now on come from their rendering at reference_scale(), as while
    // they are scaling; off, each is rendered at the size it is drawn at.
    void set_scaling(bool on) { scaling_ = on; }

  private:
    void fill_style(Color c, double opacity);
    void stroke_style(Color c, double line_width, double opacity);
    void draw_frame(const std::string& name, int frame, const QRectF& target, double opacity, Color tint,
                    double rendered = 1);

    QPainter& p_;
    const SpriteBank& sprites_;
    double width_, height_;
    bool scaling_ = false;
};

} // namespace sky
