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
#include "platform/frame_placement.h"
#include "platform/tile_mask.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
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

    // Where the logical canvas lands in the image.
    using Placement = FramePlacement;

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
    // A place to paint: an image and where its top-left corner lies in device pixels
    // (frame_paint.h).
    struct Paint;
    // What each operation's change damaged, this frame's by index and the gone ones' by
    // their index of the frame before.
    using Dirt = std::vector<std::vector<QRect>>;

    // The frame's matching and damage (qt_frame_renderer.cpp).
    QRect bounds(const DrawOp& op) const; // device pixels an operation may touch
    void damage(const QRect& r);
    void damage_change(const DrawOp& before, const QRect& before_bounds, const DrawOp& now, const QRect& now_bounds);
    bool damage_frame_step(const DrawOp& before, const DrawOp& now);

    // The backdrop (frame_backdrop.cpp).
    // The colour of the first operation when that is one opaque fill of the whole image
    // and the second an untinted image straight on it: a backdrop's picture.
    std::optional<QRgb> backdrop_colour(const std::vector<DrawOp>& ops) const;
    // The colour operation i is fetched laid on, if any (prepare() decides).
    std::optional<QRgb> laid_on(std::size_t i) const { return i == 1 ? under_ : std::nullopt; }
    // Whether the backdrop is its fill and a picture laid on it at its own size: painted
    // anywhere, that costs a copy, as the backdrop's own image would.
    bool base_paints_as_copy(const Group& g) const;
    std::size_t form_base(const std::vector<long>& old_of, std::vector<Group>& old_groups, const Dirt& dirt);
    // Paints the backdrop's operations exactly inside `clips` (device px, disjoint).
    void paint_base(Paint& p, const Group& g, const std::vector<QRect>& clips) const;
    // Leaves this frame's changes to the backdrop to compose(), which paints them into the
    // window's buffer, and brings the backdrop's image up to date where something above it
    // changed, or everywhere on a frame repainted whole.
    void settle_base(const Dirt& dirt, const Dirt& gone, bool whole);
    // Brings the backdrop's image up to date where a paint asks for more than this frame's
    // steps.
    void refresh_base_for(const std::vector<QRect>& rects);
    // Lays the backdrop inside `rects`: copied where its image is up to date, painted anew
    // where it lags behind.
    void lay_base(Paint& p, const Group& g, const std::vector<QRect>& rects) const;

    // The retained runs (frame_retained_runs.cpp).
    void form_groups(const std::vector<long>& old_of, const std::vector<long>& new_of,
                     const std::vector<OpState>& old_states, std::vector<Group>& old_groups, const Dirt& dirt,
                     const Dirt& gone);
    void repaint_in_group(Group& g, const std::vector<QRect>& dirty);
    void build_group(Group& g, std::vector<Group>& old_groups, const std::vector<int>& survivor_of);

    // Composing (frame_compose.cpp).
    // Draws operation i, clipped to `clips` (device px), exactly or as it is drawn now.
    void draw_op(Paint& p, std::size_t i, const std::vector<QRect>& clips, bool exact) const;
    // Paints the current frame's operations inside `rects`, runs from their surfaces or
    // (without them) every operation anew.
    void compose_into(Paint& p, const std::vector<QRect>& rects, bool retained) const;

    const SpriteBank& sprites_;
    QImage image_;
    Placement placement_;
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
    TileMask tiles_;                       // changed this frame
    TileMask stale_;                       // the backdrop's image lags behind the screen there; none: nowhere
    std::vector<QRect> base_dirt_;         // this frame's changes to the kept backdrop, device px
    TileMask stepped_;                     // the backdrop's picture moved there this frame
    std::vector<QRect>* record_ = nullptr; // where damage() also notes what it damaged
    std::int64_t rebuilt_pixels_ = 0, backdrop_pixels_ = 0;
};

} // namespace sky
