#include "platform/qt_text_measure.h"

#include "platform/app_fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <list>
#include <unordered_map>

namespace sky {

namespace {

// Layout runs against a 96-dpi image whatever the screen, so that a point is always 4/3 px.
QPaintDevice* reference_device()
{
    static QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &image;
}

struct LayoutCache {
    using Entry = std::pair<std::string, std::shared_ptr<const QtTextMeasure::Block>>;
    std::list<Entry> lru; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

// Never destroyed, only emptied as the application ends: layouts hold font engines,
// which must go while Qt still runs.
LayoutCache& layout_cache()
{
    static LayoutCache* const cache = [] {
        qAddPostRoutine([] {
            layout_cache().index.clear();
            layout_cache().lru.clear();
        });
        return new LayoutCache;
    }();
    return *cache;
}

} // namespace

QtTextMeasure::Block QtTextMeasure::lay_out(const QString& text, const QFont& font, double wrap_width)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);

    Block b;
    b.layout = std::make_unique<QTextLayout>(t, font, reference_device());
    QTextOption opt;
    opt.setWrapMode(wrap_width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    b.layout->setTextOption(opt);

    const QFontMetricsF fm(font, reference_device());
    const double spacing = fm.lineSpacing();
    double y = 0;
    int n = 0;
    b.layout->beginLayout();
    for (;;) {
        QTextLine line = b.layout->createLine();
        if (!line.isValid()) break;
        // Without wrapping a line runs to its separator.
        line.setLineWidth(wrap_width > 0 ? wrap_width : 1e6);
        line.setPosition(QPointF(0, y));
        b.width = std::max(b.width, line.naturalTextWidth());
        y += spacing;
        ++n;
    }
    b.layout->endLayout();
    b.height = n > 0 ? (n - 1) * spacing + fm.ascent() + fm.descent() : 0;
    return b;
}

std::shared_ptr<const QtTextMeasure::Block> QtTextMeasure::laid_out(const std::string& utf8, double points, bool bold,
                                                                     double wrap_width)
{
    LayoutCache& cache = layout_cache();
    auto& lru = cache.lru;
    auto& index = cache.index;

    // The sizes' own bytes: formatting them as text cost more than the lookup, every frame.
    const double wrap = wrap_width > 0 ? wrap_width : 0;
    std::string key = utf8;
    key += '\x1f';
    key.append(reinterpret_cast<const char*>(&points), sizeof points);
    key += bold ? 'b' : 'r';
    key.append(reinterpret_cast<const char*>(&wrap), sizeof wrap);
    if (auto it = index.find(key); it != index.end()) {
        lru.splice(lru.begin(), lru, it->second);
        return it->second->second;
    }
    auto block = std::make_shared<const Block>(lay_out(QString::fromStdString(utf8), app_font(points, bold), wrap_width));
    lru.emplace_front(key, block);
    index[std::move(key)] = lru.begin();
    if (lru.size() > kCachedLayouts) {
        index.erase(lru.back().first);
        lru.pop_back();
    }
    return block;
}

double QtTextMeasure::text_width(const std::string& utf8, double points, bool bold) const
{
    if (utf8.empty()) return 0;
    return laid_out(utf8, points, bold, 0)->width;
}

double QtTextMeasure::cap_height(double points, bool bold)
{
    return QFontMetricsF(app_font(points, bold), reference_device()).capHeight();
}

double QtTextMeasure::text_height(const std::string& utf8, double points, bool bold, double wrap_width) const
{
    return laid_out(utf8, points, bold, wrap_width)->height;
}

} // namespace sky
