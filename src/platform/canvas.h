#pragma once
// Drawing on the logical canvas (1080 px wide). Implemented over QPainter.

#include "platform/types.h"

#include <string>

namespace sky {

// Text size is given in points; one point is 4/3 logical pixels (96 per inch).
inline constexpr double kPixelsPerPoint = 4.0 / 3.0;

struct TextStyle {
    double points = 28;
    bool bold = false;
    Color color = Color::black();
    double opacity = 1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double scale = 1;   // drawn scaled about the anchor point
    double angle = 0;   // degrees, counter-clockwise, about the anchor point
    double wrap_width = 0; // > 0: wrap into lines no wider than this (before scaling)
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct SpriteStyle {
    double scale_x = 1, scale_y = 1;
    double angle = 0; // degrees, counter-clockwise
    double opacity = 1;
    Color tint = Color::white(); // multiplied into the image; white leaves it unchanged
    friend bool operator==(const SpriteStyle&, const SpriteStyle&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual double width() const = 0;
    virtual double height() const = 0;

    virtual void clear(Color c) = 0;
    virtual void rect(double x1, double y1, double x2, double y2, Color c, double opacity = 1) = 0;
    virtual void rect_outline(double x1, double y1, double x2, double y2, Color c, double line_width,
                              double opacity = 1) = 0;
    virtual void round_rect(double x1, double y1, double x2, double y2, double radius, Color c,
                            double opacity = 1) = 0;
    virtual void round_rect_outline(double x1, double y1, double x2, double y2, double radius, Color c,
                                    double line_width, double opacity = 1) = 0;
    virtual void circle(double cx, double cy, double radius, Color c, double opacity = 1) = 0;
    virtual void circle_outline(double cx, double cy, double radius, Color c, double line_width,
                                double opacity = 1) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Color c, double line_width,
                      double opacity = 1) = 0;

    // Text at an anchor point; with wrap_width the anchor is the block's corner given by the alignment.
    virtual void text(double x, double y, const std::string& utf8, const TextStyle& style) = 0;

    // A sprite frame drawn with its origin at (x, y).
    virtual void sprite(const std::string& name, int frame, double x, double y, const SpriteStyle& style) = 0;
    // A sprite frame stretched to fill a rectangle (origin ignored).
    virtual void sprite_stretched(const std::string& name, int frame, double x1, double y1, double x2, double y2,
                                  double opacity = 1, Color tint = Color::white()) = 0;

    // What follows, up to the next call, is one widget's drawing (its id): the runtime
    // says so before each draw hook, so that a display list knows whose operations are
    // whose from frame to frame. Painting canvases ignore it.
    virtual void begin_widget(int /*widget_id*/) {}
};

// Font metrics in logical pixels, for layout (pills sized to their labels, wrapped bodies).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double text_width(const std::string& utf8, double points, bool bold) const = 0;
    virtual double text_height(const std::string& utf8, double points, bool bold, double wrap_width = 0) const = 0;
};

} // namespace sky
