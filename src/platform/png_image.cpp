#include "platform/png_image.h"

#include "platform/qt_frame_renderer.h"
#include "platform/sprite_bank.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

namespace sky {

std::string png_of(const DisplayList& list, const SpriteCatalog& sprites)
{
    const auto* bank = dynamic_cast<const SpriteBank*>(&sprites);
    if (!bank) return {};
    const int w = static_cast<int>(std::lround(list.width())), h = static_cast<int>(std::lround(list.height()));
    if (w <= 0 || h <= 0) return {};
    QtFrameRenderer renderer(*bank);
    QtFrameRenderer::Placement where;
    where.device = QSize(w, h);
    where.logical_height = list.height();
    renderer.render(list, where);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !renderer.image().save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace sky
