#pragma once
// What a drawing operation covers on the device, worked out from the operation and the
// images' sizes alone, without drawing: the pixels it may touch, whether it paints the
// whole image opaque, and an image's flat placement.

#include "platform/display_list.h"
#include "platform/frame_placement.h"
#include "platform/sprites.h"

#include <QRect>
#include <QRectF>
#include <optional>
#include <string>

namespace sky {

// An image laid unturned and unmirrored over a logical rectangle; what blending it and
// comparing its frames both start from. `name` points into the operation.
struct FlatImage {
    const std::string* name;
    int frame;
    QRectF target;
    double opacity;
    Color tint;
    double scale; // of a sprite drawn at its own size times this; 1 when stretched
};
std::optional<FlatImage> flat_image(const DrawOp& op, const SpriteCatalog& sprites);

// Device pixels an operation may touch, inside the canvas; empty when it draws nothing.
QRect op_bounds(const DrawOp& op, const FramePlacement& where, const SpriteCatalog& sprites);

// Whether a rectangle (device px) lies on whole pixels, edges unblurred by antialiasing.
bool on_whole_pixels(const QRectF& device);

// Whether the operation paints the whole image opaque with one colour.
bool covers_opaque(const DrawOp& op, const FramePlacement& where);

} // namespace sky
