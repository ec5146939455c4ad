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
// rendered at no more than kMaxFramePixels and scaled up when drawn.
//
// Animations big enough to matter (the weather pictures, the splash logo, the spinning
// icons) are kept as loops instead: the first frame asked for whole, and for each frame
// after it only the tiles where it differs from the frame before, with one frame whole,
// the last asked for, moved on in place. A 48-frame weather picture then takes about a
// fifth of the memory of its 48 frames (20 MB instead of 100 MB at 540 x 960), and is
// still rendered from its SVG, at 10 to 30 ms a frame, only once per loop. A loop played
// back and forth (the home screen's weather icon) also keeps, for each step it has gone
// backwards, the pixels it undoes, so that it too moves back in place. Loops not drawn
// since the last release_unused() are dropped by it.

#include "platform/sprites.h"
#include "platform/types.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <list>
#include <memory>
#include <optional>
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
    // each including any change one pixel beyond its edge, empty when the frames are alike. Unknown when either frame has no picture. Kept,
    // since an animation asks for the same pairs on every loop.
    struct FrameChanges {
        bool known = false;
        QSize rendered;
        std::vector<QRect> rects;
    };
    static constexpr int kChangeTile = 8;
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
    struct Cached {
        std::string key;
        QImage image;
    };
    // Where one frame differs from the one before it, and its pixels there, row by row.
    struct Step {
        std::vector<QRect> rects; // as FrameChanges::rects
        std::vector<QRgb> pixels;
        std::vector<QRgb> back; // the frame before's pixels there, once played backwards
        bool undoable = false;  // back is known
        std::vector<uchar> alpha, back_alpha; // their own alpha, while laid on a colour
    };
    struct Loop {
        std::string key; // name and rendering size
        QImage first;    // the first frame rendered, whole
        int first_frame = -1;
        // Laid on this colour: every frame held opaque, with the alpha it had kept beside it
        // so that it can be taken off again exactly.
        std::optional<QRgb> under;
        std::vector<uchar> first_alpha;
        int lifts = 0;                            // taken off since the last release_unused()
        std::vector<std::unique_ptr<Step>> steps; // steps[k]: from frame k - 1 (mod frames) to k
        QImage current; // the frame last asked for, whole
        int current_frame = -1;
        bool used = true;
        qint64 bytes = 0; // of the steps
    };

    void load(const QString& root);
    QImage render(const Entry& e, int frame, QSize pixels) const;
    static bool loops(const Entry& e, QSize px);
    Loop& loop_for(const std::string& name, const Entry& e, QSize px) const;
    // The loop under a key, made the most recent and marked used; null when none is kept.
    Loop* kept_loop(const std::string& key) const;
    QImage loop_frame(Loop& l, const Entry& e, int frame, QSize px) const;
    static bool gone_round(const Loop& l);
    static void lay_loop_on(Loop& l, QRgb under);
    static void lift_loop_off(Loop& l);
    // The step from frame `from` to frame `to`, counted in the loop's bytes.
    static std::unique_ptr<Step> new_step(Loop& l, const QImage& from, const QImage& to);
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
    mutable std::list<Loop> loops_; // most recent first
    quint64 revision_ = 0;
    mutable qint64 renders_ = 0;
};

} // namespace sky
