#include "platform/png_image.h"

#include "platform/qt_canvas.h"
#include "platform/sprite_bank.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace sky {

std::string png_of(const DisplayList& list, const SpriteCatalog& sprites)
{
    const auto* bank = dynamic_cast<const SpriteBank*>(&sprites);
    if (!bank) return {};
    const int w = static_cast<int>(std::lround(list.width())), h = static_cast<int>(std::lround(list.height()));
    if (w <= 0 || h <= 0) return {};
    // Painted once, whole, by the canvas the window's shapes and text are painted with:
    // one painter over the image, no damage to track.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter, *bank, list.width(), list.height());
        for (const DrawOp& op : list.ops()) play(op, canvas);
    }
    // Three bytes a pixel and light compression: half the file and the time of the
    // defaults, for a picture of flat colours.
    constexpr int kQuality = 80; // Qt's scale: zlib level 1
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG", kQuality))
        return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace sky
