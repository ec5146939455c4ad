#pragma once
// The app's images: SVG frames compiled in as resources, plus images added at run time.
// What the artwork folder holds is read by sprite_manifest.
//
// Frames are rendered on demand at the device size they are drawn at and kept in a
// FrameCache bounded in bytes, least recently used dropped first. Screen-sized pictures are
// rendered at no more than kMaxFramePixels and scaled up when drawn.
//
// Animations big enough to matter (the weather pictures, the splash logo, the spinning
// icons) are kept as PictureLoops instead, which hold one frame whole and only the tiles
// each step changes: a 48-frame weather picture takes about a fifth of the memory of its
// 48 frames (20 MB instead of 100 MB at 540 x 960), and is still rendered from its SVG,
// at 10 to 30 ms a frame, only once per loop. Loops not drawn since the last
// release_unused() are dropped by it.

#include "platform/frame_cache.h"
#include "platform/picture_loop.h"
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
    explicit SpriteBank(const QString& root = QStringLiteral(":/assets"), qint64 cache_bytes = 32LL << 20);
    ~SpriteBank() override;
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    SpriteInfo info(const std::string& name) const override;
    std::vector<std::string> names() const;

    // The frame at a size in device pixels, multiplied by the tint; a null image when the
    // name or the frame has no picture (logged once per name).
    QImage frame_image(const std::string& name, int frame, QSize pixels, Color tint = Color::white()) const;

    // The untinted frame laid on an opaque colour, as if that colour were filled beneath
    // it: opaque pixels, so that a picture drawn on one fill (a weather picture on its
    // backdrop) costs a copy where it is laid instead of a blend. A loop is laid on the
    // colour in place once it has gone round whole (nothing is rendered again for it), and
    // taken off again when asked for as it is; until then, or laid on another colour, the
    // answer is a null image and the caller lays frame_image() on the colour itself.
    QImage frame_image_on(const std::string& name, int frame, QSize pixels, QRgb under) const;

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

    // Bytes held by rendered frames and loops.
    qint64 cached_bytes() const;
    // Frames rendered from their SVGs since the start: what the caches were there to save.
    qint64 renders() const { return renders_; }

    // Drops the loops not asked for since the last call: what a screen left behind.
    void release_unused() const;

    // Where two frames of a sprite differ, in the pixels of the rendering that a draw of
    // `pixels` device px uses (its size is `rendered`): runs of kChangeTile-square tiles,
    // each including any change one pixel beyond its edge, empty when the frames are alike. Unknown when either frame
    // has no picture. Kept, since an animation asks for the same pairs on every loop.
    struct FrameChanges {
        bool known = false;
        QSize rendered;
        std::vector<QRect> rects;
    };
    static constexpr int kChangeTile = PictureLoop::kChangeTile;
    // Animations kept as loops: at least this many frames, rendered at least this big.
    static constexpr int kMinLoopFrames = 8;
    static constexpr qint64 kMinLoopPixels = 128 * 128;
    static constexpr std::size_t kMaxLoops = 6;
    // Frames of a loop further apart than one and up to this many: their steps' changes
    // together (the rectangles may then overlap).
    static constexpr int kMostStepsJoined = 4;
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
    // A loop kept under its name and rendering size.
    struct Kept {
        std::string key;
        PictureLoop loop;
        bool used = true; // asked for since the last release_unused()
        int lifts = 0;    // taken off its colour since then
    };

    QImage render(const Entry& e, int frame, QSize pixels) const;
    static bool loops(const Entry& e, QSize px);
    Kept& loop_for(const std::string& name, const Entry& e, QSize px) const;
    // The loop under a key, made the most recent and marked used; null when none is kept.
    Kept* kept_loop(const std::string& key) const;
    PictureLoop::Render renderer_of(const Entry& e, QSize px) const;
    void warn_once(const std::string& name, const char* what) const;

    std::unordered_map<std::string, Entry> entries_;
    mutable FrameCache cache_;
    mutable std::set<std::string> warned_;
    mutable std::unordered_map<std::string, FrameChanges> changes_;
    mutable std::list<Kept> loops_; // most recent first
    quint64 revision_ = 0;
    mutable qint64 renders_ = 0;
};

} // namespace sky
