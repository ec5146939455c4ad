#pragma once
// Where the logical canvas lands in a frame's image: device pixels per logical pixel and
// the canvas's top-left corner in device pixels. Outside the canvas stays black.

#include "platform/types.h"

#include <QRect>
#include <QRectF>
#include <QSize>

namespace sky {

struct FramePlacement {
    QSize device{kCanvasWidth, kDefaultCanvasHeight};
    double scale = 1;
    double offset_x = 0, offset_y = 0;
    double logical_height = kDefaultCanvasHeight;
    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;

    QRectF to_device(const QRectF& logical) const
    {
        return {logical.x() * scale + offset_x, logical.y() * scale + offset_y, logical.width() * scale,
                logical.height() * scale};
    }
    // The whole canvas, logical px.
    QRectF canvas() const { return {0, 0, static_cast<double>(kCanvasWidth), logical_height}; }
    // The canvas in device pixels, inside the image.
    QRect device_canvas() const { return to_device(canvas()).toAlignedRect().intersected(QRect(QPoint(), device)); }
};

} // namespace sky
