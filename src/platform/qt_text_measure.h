#pragma once
// Font metrics in logical pixels, from the same text layout the canvas draws with.

#include "platform/canvas.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace sky {

class QtTextMeasure final : public TextMeasure {
public:
    double text_width(const std::string& utf8, double points, bool bold) const override;
    double text_height(const std::string& utf8, double points, bool bold, double wrap_width = 0) const override;

    // Text laid out in lines at the font's own line spacing, top line at y = 0, every
    // line starting at x = 0. "\n" breaks a line; wrap_width > 0 wraps at words (or
    // anywhere, for a word wider than the width).
    struct Block {
        std::unique_ptr<QTextLayout> layout;
        double width = 0;  // the widest line
        double height = 0; // from the top line's top to the last line's bottom
    };
    static Block lay_out(const QString& text, const QFont& font, double wrap_width);

    // The app font's layout of a text, from a cache of recent ones (labels are laid out
    // again every frame otherwise). GUI thread only.
    static std::shared_ptr<const Block> laid_out(const std::string& utf8, double points, bool bold,
                                                 double wrap_width);
    static constexpr std::size_t kCachedLayouts = 1024;

    // The height of the app font's capitals at a size, in logical px: how big a text
    // looks, whatever room its line keeps above and below.
    static double cap_height(double points, bool bold);
};

} // namespace sky
