#pragma once
// The app's images: SVG frames compiled in as resources, plus images added at run time.
//
// Layout under the root (":/assets" in the app): sprites/<name>/<frame>.svg, frames from 0,
// and manifest.tsv, a tab-separated table with a header line naming the columns name,
// frames, width, height, origin_x, origin_y (daynight and used_by are for the artists).
// Sizes are logical pixels at scale 1. A folder missing from the manifest gets its size
// from the SVG's viewBox, a centred origin and as many frames as it has files.
//
// Frames are rendered on demand at the device size they are drawn at and kept in a
// cache bounded in bytes, least recently used dropped first. Screen-sized pictures are
// rendered at no more than kMaxFramePixels and scaled up when drawn: a 48-frame animated
// backdrop then fits the cache whole (about 100 MB) instead of being rendered anew, at
// 10 to 30 ms a frame, on every frame of its loop.

#include "platform/sprites.h"
#include "platform/types.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class QSvgRenderer;

namespace sky {

class SpriteBank final : public SpriteCatalog {
public:
    explicit SpriteBank(const QString& root = QStringLiteral(":/assets"), qint64 cache_bytes = 160LL << 20);
    ~SpriteBank() override;
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    SpriteInfo info(const std::string& name) const override;
    std::vector<std::string> names() const;

    // The frame at a size in device pixels, multiplied by the tint; a null image when the
    // name or the frame has no picture (logged once per name).
    QImage frame_image(const std::string& name, int frame, QSize pixels, Color tint = Color::white()) const;

    // What a missing picture draws instead, at a size in device pixels: a magenta box
    // with a cross, loud on purpose so that it is seen, not guessed at.
    QImage placeholder_image(QSize pixels) const;

    // Adds (or replaces) a one-frame image drawn at its own size in logical pixels,
    // origin at its centre.
    void add_image(const std::string& name, const QImage& image);

    // Largest side and largest area rendered, in device pixels; bigger draws are scaled
    // up from a rendering this size. 540 x 960, the default window, is drawn exactly.
    static constexpr int kMaxSide = 4096;
    static constexpr qint64 kMaxFramePixels = 540 * 960 + 1024;
    // The size a frame asked for at `pixels` is rendered at.
    static QSize render_size(QSize pixels);

    qint64 cached_bytes() const { return cache_bytes_used_; }

    // Where two frames of a sprite differ, in the pixels of the rendering that a draw of
    // `pixels` device px uses (its size is `rendered`): runs of kChangeTile-square tiles,
    // each including any change one pixel beyond its edge, empty when the frames are alike. Unknown when either frame has no picture. Kept,
    // since an animation asks for the same pairs on every loop.
    struct FrameChanges {
        bool known = false;
        QSize rendered;
        std::vector<QRect> rects;
    };
    static constexpr int kChangeTile = 8;
    FrameChanges frame_changes(const std::string& name, int frame_a, int frame_b, QSize pixels,
                               Color tint = Color::white()) const;

    // Goes up whenever an image's pixels may have changed under a name it had before, so
    // that what was drawn of it is drawn again.
    quint64 revision() const { return revision_; }

private:
    struct Entry {
        SpriteInfo info;
        std::vector<QString> files; // one per frame; empty when the file is missing
        QImage raster;              // for images added at run time
        mutable std::vector<std::unique_ptr<QSvgRenderer>> renderers;
        mutable std::vector<bool> tried;
    };
    struct Cached {
        std::string key;
        QImage image;
    };

    void load(const QString& root);
    QImage render(const Entry& e, int frame, QSize pixels) const;
    void warn_once(const std::string& name, const char* what) const;
    void cache_put(const std::string& key, const QImage& image) const;
    const QImage* cache_get(const std::string& key) const;

    std::unordered_map<std::string, Entry> entries_;
    qint64 cache_budget_;
    mutable qint64 cache_bytes_used_ = 0;
    mutable std::list<Cached> lru_; // most recent first
    mutable std::unordered_map<std::string, std::list<Cached>::iterator> index_;
    mutable std::set<std::string> warned_;
    mutable std::unordered_map<std::string, FrameChanges> changes_;
    quint64 revision_ = 0;
};

} // namespace sky
