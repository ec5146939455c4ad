#pragma once
// The frame renderer's place to paint, shared by its parts.

#include "platform/qt_canvas.h"
#include "platform/qt_frame_renderer.h"
#include "platform/sprite_bank.h"

#include <QPainter>
#include <optional>

namespace sky {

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

} // namespace sky
