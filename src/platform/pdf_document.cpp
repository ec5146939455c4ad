#include "platform/pdf_document.h"

#include "platform/qt_canvas.h"
#include "platform/sprite_bank.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace sky {

namespace {
constexpr int kDpi = 300; // device units of the page: fine enough for every line's placing
} // namespace

std::string pdf_of(const DisplayList& page, const SpriteCatalog& sprites, const PdfInfo& info)
{
    const auto* bank = dynamic_cast<const SpriteBank*>(&sprites);
    if (!bank || page.width() <= 0 || page.height() <= 0) return {};
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return {};
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setTitle(QString::fromStdString(info.title));
        writer.setCreator(QString::fromStdString(info.creator));
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(info.width_mm, info.height_mm), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        const double scale = writer.width() / page.width();
        painter.scale(scale, scale);
        // Painted by the canvas the window's text and shapes are painted with, so that the
        // page holds what the app measured when it laid the page out.
        QtCanvas canvas(painter, *bank, page.width(), page.height());
        for (const DrawOp& op : page.ops())
            play(op, canvas);
        if (!painter.end()) return {};
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace sky
