// The frame renderer's entry points and its first step on each frame: matching the frame
// with the one before and finding what each change damaged.
//
// Index of this room and its neighbours:
// - qt_frame_renderer.cpp  prepare(): matching, damage, what the frame keeps of each operation
// - frame_match.cpp        pairing operations with the frame before's (pure)
// - op_geometry.cpp        what an operation covers on the device (pure)
// - frame_blit.cpp         blit forms and laying them (pure)
// - frame_retained_runs.cpp runs of still operations kept flattened in surfaces
// - frame_backdrop.cpp     the backdrop's fill and picture, kept in one opaque image
// - frame_compose.cpp      composing a frame into the target from all of the above
#include "platform/qt_frame_renderer.h"

#include "platform/frame_match.h"
#include "platform/op_geometry.h"
#include "platform/qt_canvas.h"
#include "platform/sprite_bank.h"

#include <algorithm>
#include <utility>

namespace sky {

namespace {

// Only images at least this big are worth comparing frame by frame.
constexpr int kMinComparedArea = 128 * 128; // device px

} // namespace

QtFrameRenderer::QtFrameRenderer(const SpriteBank& sprites) : sprites_(sprites) {}

QtFrameRenderer::~QtFrameRenderer() = default;

QRect QtFrameRenderer::bounds(const DrawOp& op) const { return op_bounds(op, placement_, sprites_); }

void QtFrameRenderer::damage(const QRect& r)
{
    if (r.isEmpty()) return;
    const QRect c = r.intersected(QRect(QPoint(), placement_.device));
    if (c.isEmpty()) return;
    if (record_) record_->push_back(c);
    tiles_.mark(c);
}

// An image whose frame alone moved on: damage where the two frames differ, when known.
bool QtFrameRenderer::damage_frame_step(const DrawOp& before, const DrawOp& now)
{
    const auto b = flat_image(before, sprites_), n = flat_image(now, sprites_);
    if (!b || !n || *b->name != *n->name || b->target != n->target || b->opacity != n->opacity || !(b->tint == n->tint))
        return false;

    const QRectF dev = placement_.to_device(n->target);
    const QSize px = image_pixels(dev.size());
    if (px.width() * static_cast<qint64>(px.height()) < kMinComparedArea) return false;
    const SpriteBank::FrameChanges changes = sprites_.frame_changes(*n->name, b->frame, n->frame, px, n->tint);
    if (!changes.known) return false;
    // Drawn at its own size the image lands on a whole device pixel; scaled, it fills the
    // target exactly (the tiles already allow for smoothing).
    QPointF origin = dev.topLeft();
    double sx = 1, sy = 1;
    if (changes.rendered == px)
        origin = whole_pixel(origin);
    else
        sx = dev.width() / changes.rendered.width(), sy = dev.height() / changes.rendered.height();
    for (const QRect& r : changes.rects)
        damage(
            QRectF(origin.x() + r.x() * sx, origin.y() + r.y() * sy, r.width() * sx, r.height() * sy).toAlignedRect());
    return true;
}

void QtFrameRenderer::damage_change(const DrawOp& before, const QRect& before_bounds, const DrawOp& now,
                                    const QRect& now_bounds)
{
    if (damage_frame_step(before, now)) return;
    damage(before_bounds);
    damage(now_bounds);
}

bool QtFrameRenderer::only_slow_steps(const DisplayList& next)
{
    if (!valid_ || whole_next_ || sprites_.revision() != revision_) return false;
    const auto& now = next.ops();
    const auto& before = last_.ops();
    const std::vector<long> old_of = match_ops(next, last_);
    std::size_t matched = 0;
    bool any = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const long j = old_of[i];
        if (j < 0) {
            if (!bounds(now[i]).isEmpty()) return false;
            continue;
        }
        ++matched;
        const DrawOp& was = before[static_cast<std::size_t>(j)];
        if (now[i] == was) continue;
        const OpState& o = states_[static_cast<std::size_t>(j)];
        if (o.fast || o.approximate || frames_moved(was, now[i], sprites_) != 1) return false;
        any = true;
    }
    if (matched != before.size()) return false; // something went
    if (any) skipped_ = true;
    return any;
}

QRegion QtFrameRenderer::prepare(DisplayList frame, const Placement& where)
{
    const bool fresh = !valid_ || !(where == placement_) || sprites_.revision() != revision_;
    placement_ = where;
    revision_ = sprites_.revision();
    const QRect device(QPoint(), where.device);
    if (fresh) {
        last_ = DisplayList();
        states_.clear();
        groups_.clear();
        stale_ = TileMask();
    }
    const bool whole = fresh || whole_next_;
    whole_next_ = false;
    tiles_ = TileMask(where.device, kTile, whole);

    const std::vector<DrawOp>& now = frame.ops();
    const std::vector<DrawOp>& before = last_.ops();
    const std::vector<long> old_of = match_ops(frame, last_);
    std::vector<long> new_of(before.size(), -1);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (old_of[i] >= 0) new_of[static_cast<std::size_t>(old_of[i])] = static_cast<long>(i);

    // The backdrop's picture is fetched laid on its fill once the fill's colour holds
    // still (each colour of a blend would be a picture of its own), or at once in the
    // colour it was laid on before.
    under_.reset();
    if (const auto c = backdrop_colour(now)) {
        const long j = old_of[0];
        const bool still = j >= 0 && now[0] == before[static_cast<std::size_t>(j)] &&
                           states_[static_cast<std::size_t>(j)].age + 1 >= kJoinFrames;
        if (still || c == laid_colour_) under_ = laid_colour_ = c;
    }
    std::vector<OpState> st(now.size());
    const bool after_skip = skipped_;
    skipped_ = false;
    Dirt dirt(now.size()), gone(before.size());
    bool rest = !whole;
    for (std::size_t i = 0; i < now.size(); ++i) {
        OpState& s = st[i];
        record_ = &dirt[i];
        const long j = old_of[i];
        if (j < 0) {
            s.bounds = bounds(now[i]);
            s.history = 1;
            damage(s.bounds);
            rest = rest && s.bounds.isEmpty();
            continue;
        }
        const OpState& o = states_[static_cast<std::size_t>(j)];
        const DrawOp& was = before[static_cast<std::size_t>(j)];
        const bool changed = !(now[i] == was);
        // In the same placement an operation that did not change touches what it did.
        s.bounds = changed ? bounds(now[i]) : o.bounds;
        s.history = (o.history << 1) | (changed ? 1u : 0u);
        s.age = changed ? 0 : o.age + 1;
        s.calm = o.calm + 1;
        if (changed) {
            s.scaling = changed_size(was, now[i]);
            // Moving on every frame (across a skipped one, by two) is too fast to skip. Seen
            // afresh each frame: a frame run but not drawn (a catch-up) looks the same once.
            const int step = frames_moved(was, now[i], sprites_);
            if (step > 1 || (step == 1 && !after_skip && (o.history & 1u))) s.fast = true;
            if (step == 0) s.calm = 0;
            rest = rest && step == 1 && !s.fast && !o.approximate;
            damage_change(was, o.bounds, now[i], s.bounds);
        } else if (o.approximate) {
            damage(s.bounds); // held still at last: drawn exactly again
            rest = false;
        }
    }
    for (std::size_t j = 0; j < before.size(); ++j)
        if (new_of[j] < 0) {
            record_ = &gone[j];
            damage(states_[j].bounds);
            rest = rest && states_[j].bounds.isEmpty();
        }
    at_rest_ = rest;
    record_ = nullptr;

    std::vector<OpState> old_states = std::move(states_);
    std::vector<Group> old_groups = std::move(groups_);
    last_ = std::move(frame);
    states_ = std::move(st);
    form_groups(old_of, new_of, old_states, old_groups, dirt, gone);
    settle_base(dirt, gone, whole);
    for (OpState& s : states_)
        s.approximate = s.scaling && s.group < 0;
    valid_ = true;

    QRegion region;
    if (whole) {
        region = QRegion(device);
    } else {
        const std::vector<QRect> runs = tiles_.runs();
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    }
    return region;
}

QRegion QtFrameRenderer::render(DisplayList frame, const Placement& where)
{
    QRegion region = prepare(std::move(frame), where);
    if (image_.size() != where.device) {
        image_ = QImage(where.device, QImage::Format_RGB32);
        region = QRegion(image_.rect());
    }
    compose(image_, region);
    return region;
}

QtFrameRenderer::Stats QtFrameRenderer::stats() const
{
    Stats s;
    s.rebuilt_pixels = rebuilt_pixels_;
    s.backdrop_pixels = backdrop_pixels_;
    for (const Group& g : groups_)
        for (const Part& p : g.parts) {
            ++s.surfaces;
            s.surface_bytes += p.image.sizeInBytes();
        }
    return s;
}

} // namespace sky
