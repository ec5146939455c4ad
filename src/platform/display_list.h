#pragma once
// A frame's drawing kept as values. Widgets draw into it through the Canvas interface;
// the renderer compares it with the frame before to find the pixels that changed and
// plays back only what touches them. The operations are kept in runs by the widget that
// drew them, so that a widget's operations are matched with its own of the frame before
// even when other widgets come or go.

#include "platform/canvas.h"

#include <string>
#include <variant>
#include <vector>

namespace sky {

struct ClearOp {
    Color color;
    friend bool operator==(const ClearOp&, const ClearOp&) = default;
};

// Rectangles, rounded rectangles, circles and lines, filled or outlined. For a circle
// (x1, y1) is the centre and radius its radius; x2, y2 are unused.
struct ShapeOp {
    enum class Shape : unsigned char { rect, round_rect, circle, line };
    Shape shape = Shape::rect;
    bool outline = false; // lines are always outlines
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
    double line_width = 0;
    Color color;
    double opacity = 1;
    friend bool operator==(const ShapeOp&, const ShapeOp&) = default;
};

struct TextOp {
    double x = 0, y = 0;
    std::string text;
    TextStyle style;
    friend bool operator==(const TextOp&, const TextOp&) = default;
};

struct SpriteOp {
    std::string name;
    int frame = 0;
    double x = 0, y = 0;
    SpriteStyle style;
    friend bool operator==(const SpriteOp&, const SpriteOp&) = default;
};

struct StretchedSpriteOp {
    std::string name;
    int frame = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double opacity = 1;
    Color tint = Color::white();
    friend bool operator==(const StretchedSpriteOp&, const StretchedSpriteOp&) = default;
};

using DrawOp = std::variant<ClearOp, ShapeOp, TextOp, SpriteOp, StretchedSpriteOp>;

// Draws one recorded operation onto a canvas, as the widget's own call would have.
void play(const DrawOp& op, Canvas& canvas);

class DisplayList final : public Canvas {
  public:
    DisplayList(double width = kCanvasWidth, double height = kDefaultCanvasHeight) : width_(width), height_(height) {}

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

    void begin_widget(int widget_id) override;

    // A run of operations drawn by one widget; owner 0 for those drawn outside any.
    struct Span {
        int owner = 0;
        std::size_t first = 0, count = 0;
    };

    const std::vector<DrawOp>& ops() const { return ops_; }
    const std::vector<Span>& spans() const { return spans_; }
    // An operation as it was recorded elsewhere, in the current widget's run.
    void append(const DrawOp& op);
    // Operation i, when it draws frame `from` of image `name`, draws frame `to` instead.
    void step_image(std::size_t i, const std::string& name, int from, int to);
    // Empty again, its room kept.
    void reset()
    {
        ops_.clear();
        spans_.clear();
    }
    // Room for a frame like the one before, so that recording it does not grow the lists.
    void reserve(std::size_t ops, std::size_t spans)
    {
        ops_.reserve(ops);
        spans_.reserve(spans);
    }

  private:
    template <class Op> void add(Op&& op);

    double width_, height_;
    std::vector<DrawOp> ops_;
    std::vector<Span> spans_;
};

} // namespace sky
