#pragma once
// Turns each frame's display list into pixels, in an image it keeps from frame to frame,
// repainting only where the frame differs from the one before. On a screen at rest most
// pixels stay as they were, and redrawing them sixty times a second would spend a phone's
// CPU and battery on nothing.
//
// What changed is found by comparing the two lists: the operations both frames share at
// the start and at the end cost nothing; the others damage their old and new bounds,
// except an animated image whose frame alone moved on, which damages only the tiles
// where its two frames differ. Damage is kept in kTile-square tiles; every operation
// touching a damaged tile is played again, clipped to the damage, in order. Everything
// is repainted on the first frame, after a change of size or placement, and when an
// image changes under its name.
//
// Images and plain rectangles are laid by software_blend; shapes and text by QPainter,
// and once one has held still for a frame it is painted alone into a layer of its own
// and laid from there, since QPainter's set-up under a clip of many rectangles costs far
// more than the pixels.

#include "platform/display_list.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <memory>
#include <optional>
#include <vector>

namespace sky {

class SpriteBank;

class QtFrameRenderer {
  public:
    explicit QtFrameRenderer(const SpriteBank& sprites) : sprites_(sprites) {}

    // Where the logical canvas lands in the image: device pixels per logical pixel and the
    // canvas's top-left corner in device pixels. Outside the canvas stays black.
    struct Placement {
        QSize device{kCanvasWidth, kDefaultCanvasHeight};
        double scale = 1;
        double offset_x = 0, offset_y = 0;
        double logical_height = kDefaultCanvasHeight;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    // Draws a frame; returns the device pixels repainted, empty when nothing changed.
    QRegion render(DisplayList frame, const Placement& where);
    const QImage& image() const { return image_; }
    // The next frame is repainted whole.
    void invalidate() { valid_ = false; }

    static constexpr int kTile = 16; // device px

  private:
    QRect bounds(const DrawOp& op) const; // device pixels an operation may touch
    QRectF to_device(const QRectF& logical) const;
    void damage(const QRect& r);
    void damage_change(const DrawOp& before, const QRect& before_bounds, const DrawOp& now, const QRect& now_bounds);
    bool damage_frame_step(const DrawOp& before, const DrawOp& now);
    bool touches_damage(const QRect& r) const;
    std::vector<QRect> damage_rects() const;

    // An operation the renderer lays itself: a plain rectangle or an unturned image.
    struct Blit {
        enum class Kind { none, fill, image, scaled };
        Kind kind = Kind::none;
        QRect rect; // fill
        QRgb color = 0;
        QImage image;  // image, scaled
        QPoint at;     // image
        QRectF target; // scaled
        double opacity = 1;
    };
    std::optional<Blit> blit_form(const DrawOp& op) const;

    // An image laid unturned and unmirrored over a logical rectangle; what blending it
    // and comparing its frames both start from.
    struct FlatImage {
        const std::string* name;
        int frame;
        QRectF target;
        double opacity;
        Color tint;
    };
    std::optional<FlatImage> flat_image(const DrawOp& op) const;
    void apply(const Blit& b, const std::vector<QRect>& clips);

    // What is kept of an operation from one frame to the next.
    struct Drawn {
        QRect bounds;                        // device pixels it may touch
        std::shared_ptr<const QImage> layer; // painted alone at bounds' corner, once it held still
    };
    std::shared_ptr<const QImage> paint_layer(const DrawOp& op, const QRect& bounds) const;
    static constexpr qint64 kMaxLayerPixels = 1080 * 960; // about half a screen

    const SpriteBank& sprites_;
    QImage image_;
    Placement placement_;
    QRect canvas_rect_; // the canvas in device pixels
    DisplayList last_;
    std::vector<Drawn> last_drawn_;
    quint64 revision_ = 0;
    bool valid_ = false;
    int cols_ = 0, rows_ = 0;
    std::vector<unsigned char> tiles_; // 1: repainted this frame
};

} // namespace sky
