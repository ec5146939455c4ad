/*
 * Decorates another canvas: each call goes straight to the wrapped one with its arguments
 * unchanged, except that text has its point size multiplied on the way. Positions and box sizes
 * are not scaled, so room for larger text has to come from layout measured with the same factor,
 * as ScaledTextMeasure does.
 */
#pragma once
// The user's text size applied to every text at one place: each text drawn at its points
// times the factor, everything else passed on as it is.

#include "platform/canvas.h"

namespace sky {

class ScaledTextCanvas final : public Canvas {
  public:
    ScaledTextCanvas(Canvas& base, double factor) : base_(base), factor_(factor) {}

    // The size is the base's own at any factor, so coordinates mean the same with or without the
    // wrapper.
    double width() const override { return base_.width(); }
    double height() const override { return base_.height(); }
    void clear(Color c) override { base_.clear(c); }
    void rect(double x1, double y1, double x2, double y2, Color c, double opacity = 1) override
    {
        base_.rect(x1, y1, x2, y2, c, opacity);
    }
    void rect_outline(double x1, double y1, double x2, double y2, Color c, double line_width,
                      double opacity = 1) override
    {
        base_.rect_outline(x1, y1, x2, y2, c, line_width, opacity);
    }
    void round_rect(double x1, double y1, double x2, double y2, double radius, Color c, double opacity = 1) override
    {
        base_.round_rect(x1, y1, x2, y2, radius, c, opacity);
    }
    void round_rect_outline(double x1, double y1, double x2, double y2, double radius, Color c, double line_width,
                            double opacity = 1) override
    {
        base_.round_rect_outline(x1, y1, x2, y2, radius, c, line_width, opacity);
    }
    void circle(double cx, double cy, double radius, Color c, double opacity = 1) override
    {
        base_.circle(cx, cy, radius, c, opacity);
    }
    void circle_outline(double cx, double cy, double radius, Color c, double line_width, double opacity = 1) override
    {
        base_.circle_outline(cx, cy, radius, c, line_width, opacity);
    }
    void line(double x1, double y1, double x2, double y2, Color c, double line_width, double opacity = 1) override
    {
        base_.line(x1, y1, x2, y2, c, line_width, opacity);
    }
    void text(double x, double y, const std::string& utf8, const TextStyle& style) override
    {
        // The caller's style is const, so a copy is changed; its other fields and x, y stay as
        // given. With a factor of 1.25, 20 points reach the base as 25. Nesting two wrappers would
        // multiply twice.
        TextStyle s = style;
        s.points *= factor_;
        base_.text(x, y, utf8, s);
    }
    void sprite(const std::string& name, int frame, double x, double y, const SpriteStyle& style) override
    {
        base_.sprite(name, frame, x, y, style);
    }
    void sprite_stretched(const std::string& name, int frame, double x1, double y1, double x2, double y2,
                          double opacity = 1, Color tint = Color::white()) override
    {
        base_.sprite_stretched(name, frame, x1, y1, x2, y2, opacity, tint);
    }
    void begin_widget(int widget_id) override { base_.begin_widget(widget_id); }

  private:
    // Not owned: the base must outlive this wrapper.
    Canvas& base_;
    // Copied at construction, unlike the reference in ScaledTextMeasure, so a later change of text
    // size needs a new wrapper.
    double factor_;
};

} // namespace sky
