#pragma once
// Turns each frame's display list into pixels, paying only for the pixels that move. On
// a screen at rest most pixels stay as they were, and redrawing them sixty times a second
// would spend a phone's CPU and battery on nothing.
//
// What changed is found by comparing the frame with the one before, each widget's
// operations with its own: an operation that changed damages its old and new bounds,
// except an animated image whose frame alone moved on, which damages only the tiles where
// its two frames differ. Damage is kept in kTile-square tiles.
//
// What holds still is kept flattened: a run of operations (in drawing order) that have
// not changed for kJoinFrames frames is painted once into a retained surface, in
// premultiplied pixels over transparency, one surface per patch of the screen it covers.
// An operation in a run that changes once (a new temperature) has its surface repainted
// where it was and where it is; one that goes on changing (an animation) leaves the run,
// which is painted again as the runs on either side of it. Where the screen changed, the
// frame is composed in drawing order from what moves, drawn anew, and the surfaces laid
// in one blend each: a weather picture's step costs its changed tiles laid with the
// backdrop's fill in one pass, straight into the window's buffer, and one blend of the
// cards above them. The backdrop's own image is brought up to date there only where
// something above it changes.
//
// Images, turned ones too, and plain rectangles are laid by software_blend; shapes and
// text by QPainter. A sprite changing size is drawn from one rendering transformed
// (reference_scale), not rendered anew at every size it passes through, and exactly again
// once it holds still.
// Everything is repainted on the first frame, after a change of size or placement, and
// when an image changes under its name.

#include "platform/display_list.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace sky {

class SpriteBank;
class QtCanvas;

class QtFrameRenderer {
  public:
    explicit QtFrameRenderer(const SpriteBank& sprites);
    ~QtFrameRenderer();
    QtFrameRenderer(const QtFrameRenderer&) = delete;
    QtFrameRenderer& operator=(const QtFrameRenderer&) = delete;

    // Where the logical canvas lands in the image: device pixels per logical pixel and the
    // canvas's top-left corner in device pixels. Outside the canvas stays black.
    struct Placement {
        QSize device{kCanvasWidth, kDefaultCanvasHeight};
        double scale = 1;
        double offset_x = 0, offset_y = 0;
        double logical_height = kDefaultCanvasHeight;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    // Takes the next frame: compares it with the one before, brings the retained surfaces
    // up to date and returns the device pixels whose colour may have changed, empty when
    // none did.
    QRegion prepare(DisplayList frame, const Placement& where);
    // Paints the current frame inside `region` into `target`, an image of the placement's
    // device size (Format_RGB32 or Format_ARGB32_Premultiplied); outside it, `target` is
    // left as it is.
    void compose(QImage& target, const QRegion& region);
    // Both at once, into an image of the renderer's own (hosts without a window's buffer).
    QRegion render(DisplayList frame, const Placement& where);
    const QImage& image() const { return image_; }
    // Whether a frame has been taken, and where it was placed.
    bool ready() const { return valid_; }
    const Placement& placement() const { return placement_; }
    // The current frame painted whole into a new image, operation by operation and without
    // the retained surfaces: what each composed frame must look like.
    QImage paint_whole();
    // Whether a picture's steps on the backdrop (with nothing above them changing) are
    // painted by compose() straight into the target, the backdrop's own image left to lag
    // behind there: what pays when the target keeps its pixels from one compose to the
    // next, as one buffer does. On by default; off, the backdrop's image is kept up to date
    // and copied from.
    void paint_steps_into_target(bool on) { steps_into_target_ = on; }
    // The next frame is repainted whole; the retained surfaces stay.
    void invalidate() { whole_next_ = true; }
    // Whether the next frame's only changes from the current one are looping pictures
    // moving on by one frame, each at half a frame per frame or slower: shown a frame late
    // (with that frame's own changes) they lose no step. When it answers yes, the caller is
    // to skip that frame, giving the one after to prepare().
    bool only_slow_steps(const DisplayList& next);
    // Whether the frame last taken by prepare() changed nothing, or only moved looping
    // pictures on by one frame each, as only_slow_steps() allows: a frame after it that
    // nothing stirred may then go undrawn (Runtime::frame's quiet), its steps shown with
    // the next frame's.
    bool at_rest() const { return at_rest_; }
    // A frame run and not drawn: the next prepare() takes the pictures' steps across it.
    void skip_frame() { skipped_ = true; }

    struct Stats {
        std::int64_t rebuilt_pixels = 0;  // retained surfaces' pixels painted, since the start
        std::int64_t backdrop_pixels = 0; // and the backdrop's, where its pictures moved
        std::int64_t surfaces = 0;        // retained surfaces held now
        std::int64_t surface_bytes = 0;   // and their pixels' bytes
    };
    Stats stats() const;

    static constexpr int kTile = 16;       // device px
    static constexpr int kJoinFrames = 20; // unchanged this long, an operation is retained
    // Changed again within this many frames of a change, it is animating: drawn anew.
    static constexpr int kAnimatingFrames = 8;

  private:
    // What is kept of each operation of the current frame.
    struct OpState {
        QRect bounds;              // device pixels it may touch
        int age = 0;               // frames it has been unchanged
        int calm = 0;              // frames it has changed in no way but an image's frame moving on
        std::uint32_t history = 0; // bit k: it changed k frames ago
        bool scaling = false;      // a sprite whose size changed this frame
        bool fast = false;         // a looping picture seen moving on every frame, as of its last change
        bool approximate = false;  // drawn from its reference rendering (scaling, drawn anew)
        int group = -1;            // its retained run, -1 when drawn anew
        int part = -1;             // the run's surface that holds it, -1 when it draws nothing
    };
    // A patch of a retained run's pixels.
    struct Part {
        QRect rect;
        QImage image; // Format_ARGB32_Premultiplied, rect's size
    };
    struct Group {
        std::size_t first = 0, last = 0; // operations, inclusive
        std::vector<Part> parts;
        bool base = false; // the backdrop: opaque, the whole image, its pictures may move
    };
    // A place to paint: an image and where its top-left corner lies in device pixels.
    struct Paint;

    QRect bounds(const DrawOp& op) const; // device pixels an operation may touch
    QRectF to_device(const QRectF& logical) const;
    void damage(const QRect& r);
    void damage_change(const DrawOp& before, const QRect& before_bounds, const DrawOp& now, const QRect& now_bounds);
    bool damage_frame_step(const DrawOp& before, const DrawOp& now);
    // Frames an image moved on by, when that is all that changed; 0 when something else did.
    int frame_step(const DrawOp& before, const DrawOp& now) const;
    // Marks the tiles a rectangle (device px) touches in a set of kTile-square tiles.
    void mark_tiles(std::vector<unsigned char>& set, const QRect& r) const;
    // A set of tiles as runs of marked tiles, row by row.
    std::vector<QRect> tile_runs(const std::vector<unsigned char>& set) const;
    void match(const DisplayList& now, const DisplayList& before, std::vector<long>& old_of) const;

    // An operation the renderer lays itself: a plain rectangle or an image, turned or not.
    struct Blit {
        enum class Kind { none, fill, image, scaled, turned };
        Kind kind = Kind::none;
        QRect rect; // fill
        QRgb color = 0;
        QImage image;        // image, scaled, turned
        QPoint at;           // image
        QRectF target;       // scaled
        QTransform to_image; // turned: device px to the image's px
        double opacity = 1;
        bool laid = false; // the image is laid on the colour beneath already: opaque
    };
    // Laid by blit_form() and unturned, without fetching its image: what may join the
    // backdrop or stand alone without a surface.
    bool blits(const DrawOp& op) const;
    std::optional<Blit> turned_form(const SpriteOp& op, bool approximate) const;
    // `under`: the opaque colour the image is known to be laid on (laid_on()), so that its
    // picture is fetched laid on it already.
    std::optional<Blit> blit_form(const DrawOp& op, bool approximate, std::optional<QRgb> under = {}) const;
    // The colour of the first operation when that is one opaque fill of the whole image
    // and the second an untinted image straight on it: a backdrop's picture.
    std::optional<QRgb> backdrop_colour(const std::vector<DrawOp>& ops) const;
    // The colour operation i is fetched laid on, if any (prepare() decides).
    std::optional<QRgb> laid_on(std::size_t i) const { return i == 1 ? under_ : std::nullopt; }
    // Whether the backdrop is its fill and a picture laid on it at its own size: painted
    // anywhere, that costs a copy, as the backdrop's own image would.
    bool base_paints_as_copy(const Group& g) const;
    bool covers_opaque(const DrawOp& op) const;

    // An image laid unturned and unmirrored over a logical rectangle; what blending it
    // and comparing its frames both start from.
    struct FlatImage {
        const std::string* name;
        int frame;
        QRectF target;
        double opacity;
        Color tint;
        double scale; // of a sprite drawn at its own size times this; 1 when stretched
    };
    std::optional<FlatImage> flat_image(const DrawOp& op) const;
    void apply(const Blit& b, QImage& dst, QPoint origin, const std::vector<QRect>& clips) const;

    // Draws operation i, clipped to `clips` (device px), exactly or as it is drawn now.
    void draw_op(Paint& p, std::size_t i, const std::vector<QRect>& clips, bool exact) const;
    // Paints the current frame's operations inside `rects`, runs from their surfaces or
    // (without them) every operation anew.
    void compose_into(Paint& p, const std::vector<QRect>& rects, bool retained) const;

    // What each operation's change damaged, this frame's by index and the gone ones' by
    // their index of the frame before.
    using Dirt = std::vector<std::vector<QRect>>;
    void form_groups(const std::vector<long>& old_of, const std::vector<long>& new_of,
                     const std::vector<OpState>& old_states, std::vector<Group>& old_groups, const Dirt& dirt,
                     const Dirt& gone);
    std::size_t form_base(const std::vector<long>& old_of, std::vector<Group>& old_groups, const Dirt& dirt);
    void repaint_in_group(Group& g, const std::vector<QRect>& dirty);
    // Paints the backdrop's operations exactly inside `clips` (device px, disjoint).
    void paint_base(Paint& p, const Group& g, const std::vector<QRect>& clips) const;
    // Leaves this frame's changes to the backdrop to compose(), which paints them into the
    // window's buffer, and brings the backdrop's image up to date where something above it
    // changed, or everywhere on a frame repainted whole.
    void settle_base(const Dirt& dirt, const Dirt& gone, bool whole);
    void build_group(Group& g, std::vector<Group>& old_groups, const std::vector<int>& survivor_of);

    const SpriteBank& sprites_;
    QImage image_;
    Placement placement_;
    QRect canvas_rect_; // the canvas in device pixels
    DisplayList last_;
    std::vector<OpState> states_; // of last_'s operations
    std::vector<Group> groups_;
    quint64 revision_ = 0;
    bool valid_ = false;
    bool whole_next_ = false;
    bool skipped_ = false; // a frame was skipped since the last prepare()
    bool at_rest_ = false;
    std::optional<QRgb> under_;       // the backdrop's picture is laid on this colour
    std::optional<QRgb> laid_colour_; // the last colour it was
    bool steps_into_target_ = true;
    int cols_ = 0, rows_ = 0;
    std::vector<unsigned char> tiles_;     // 1: changed this frame
    std::vector<unsigned char> stale_;     // 1: the backdrop's image lags behind the screen there
    std::vector<QRect> base_dirt_;         // this frame's changes to the kept backdrop, device px
    std::vector<unsigned char> stepped_;   // 1: the backdrop's picture moved there this frame
    std::vector<QRect>* record_ = nullptr; // where damage() also notes what it damaged
    std::int64_t rebuilt_pixels_ = 0, backdrop_pixels_ = 0;
};

} // namespace sky
