// The backdrop: a fill of the whole image and the images laid straight on it (a weather
// picture), kept in one opaque image. Where only its picture moves on, compose() paints the
// step straight into the window's buffer and the image lags behind; where something above
// it changes, the image is brought up to date and copied from.
#include "platform/frame_blit.h"
#include "platform/frame_paint.h"
#include "platform/op_geometry.h"
#include "platform/qt_frame_renderer.h"
#include "platform/software_blend.h"

#include <algorithm>
#include <cstring>

namespace sky {

std::optional<QRgb> QtFrameRenderer::backdrop_colour(const std::vector<DrawOp>& ops) const
{
    if (ops.size() < 2 || !covers_opaque(ops[0], placement_)) return {};
    const auto flat = flat_image(ops[1], sprites_);
    if (!flat || !flat->tint.same_as(Color::white())) return {};
    const auto fill = blit_form(ops[0], placement_, sprites_, false);
    if (!fill || fill->kind != Blit::Kind::fill) return {};
    return fill->color;
}

bool QtFrameRenderer::base_paints_as_copy(const Group& g) const
{
    if (!g.base || g.last != 1 || !laid_on(1)) return false;
    const auto picture = blit_form(last_.ops()[1], placement_, sprites_, false, laid_on(1));
    return picture && picture->kind == Blit::Kind::image && picture->laid && picture->opacity >= 1;
}

std::size_t QtFrameRenderer::form_base(const std::vector<long>& old_of, std::vector<Group>& old_groups,
                                       const Dirt& dirt)
{
    // The backdrop: a fill of the whole image and the images laid straight on it (a weather
    // picture), kept in one opaque image repainted where they change, which costs no more
    // than drawing them there; whatever else changes above it then costs a copy of it.
    const std::size_t n = states_.size();
    const auto& ops = last_.ops();
    Group* old = !old_groups.empty() && old_groups.front().base ? &old_groups.front() : nullptr;
    auto was_in_old = [&](std::size_t i) {
        return old && old_of[i] >= 0 && static_cast<std::size_t>(old_of[i]) <= old->last;
    };
    std::size_t end = 0;
    while (end < n) {
        const OpState& s = states_[end];
        const bool fits =
            end == 0 ? covers_opaque(ops[0], placement_) : lays_flat(ops[end], placement_, sprites_) && !s.scaling;
        if (!fits || !(was_in_old(end) || s.calm >= kJoinFrames)) break;
        ++end;
    }
    // Kept only while a picture on it moves: a backdrop at rest is laid again, as cheaply
    // as it would be copied, where something above it changes.
    bool moving = false;
    for (std::size_t i = 1; i < end; ++i)
        moving = moving || states_[i].age < kJoinFrames;
    if (end < 2 || !moving) {
        if (old) old->parts.clear();
        stale_ = TileMask();
        return 0;
    }
    // The one kept goes on while its operations are still the first, in their order.
    bool goes_on = old != nullptr;
    for (std::size_t j = 0; goes_on && j <= old->last; ++j)
        goes_on = j < end && old_of[j] == static_cast<long>(j);
    Group g;
    if (goes_on && old->parts.size() == 1 && old->parts.front().rect == QRect(QPoint(), placement_.device)) {
        g = std::move(*old);
        std::vector<QRect> dirty;
        for (std::size_t j = 0; j <= g.last; ++j)
            dirty.insert(dirty.end(), dirt[j].begin(), dirt[j].end());
        for (std::size_t i = g.last + 1; i < end; ++i)
            dirty.push_back(states_[i].bounds); // joining it
        g.first = 0;
        g.last = end - 1;
        for (std::size_t i = 0; i < end; ++i)
            states_[i].part = 0;
        base_dirt_ = std::move(dirty); // painted once the frame's whole damage is known
    } else {
        if (old) old->parts.clear();
        stale_ = TileMask(placement_.device, kTile);
        g.first = 0;
        g.last = end - 1;
        g.base = true;
        const QRect all(QPoint(), placement_.device);
        g.parts.push_back(Part{all, QImage(placement_.device, QImage::Format_RGB32)});
        for (std::size_t i = 0; i < end; ++i)
            states_[i].part = 0;
        Paint paint(&g.parts.front().image, QPoint(), sprites_, placement_.logical_height);
        paint_base(paint, g, {all});
        backdrop_pixels_ += static_cast<std::int64_t>(all.width()) * all.height();
    }
    for (std::size_t i = 0; i < end; ++i)
        states_[i].group = 0;
    groups_.push_back(std::move(g));
    return end;
}

void QtFrameRenderer::paint_base(Paint& p, const Group& g, const std::vector<QRect>& clips) const
{
    if (clips.empty()) return;
    const auto& ops = last_.ops();
    std::size_t next = 0;
    // Its opaque fill and the picture on it in one pass: each pixel written once, not filled,
    // read and written again.
    const auto fill = blit_form(ops[0], placement_, sprites_, false);
    const auto picture = g.last >= 1 && !states_[1].bounds.isEmpty()
                             ? blit_form(ops[1], placement_, sprites_, false, laid_on(1))
                             : std::nullopt;
    if (fill && fill->kind == Blit::Kind::fill && fill->opacity >= 1 && picture &&
        (picture->kind == Blit::Kind::image || picture->kind == Blit::Kind::scaled)) {
        p.end();
        std::vector<QRect> local(clips.size());
        std::transform(clips.begin(), clips.end(), local.begin(),
                       [&](const QRect& c) { return c.translated(-p.origin); });
        if (picture->kind == Blit::Kind::image)
            for (const QRect& c : local)
                blend_image_on(*p.image, c, fill->color, picture->image, picture->at - p.origin, picture->opacity);
        else
            blend_image_scaled_on(*p.image, local, fill->color, picture->image, picture->target.translated(-p.origin),
                                  picture->opacity);
        next = 2;
    }
    std::vector<QRect> in;
    for (std::size_t i = next; i <= g.last; ++i) {
        const QRect& b = states_[i].bounds;
        if (b.isEmpty()) continue;
        in.clear();
        for (const QRect& c : clips)
            if (c.intersects(b)) in.push_back(c.intersected(b));
        if (!in.empty()) draw_op(p, i, in, true);
    }
}

void QtFrameRenderer::settle_base(const Dirt& dirt, const Dirt& gone, bool whole)
{
    std::vector<QRect> base = std::move(base_dirt_);
    base_dirt_.clear();
    stepped_ = TileMask();
    if (groups_.empty() || !groups_.front().base) return;
    Group& g = groups_.front();
    if (stale_.area() != tiles_.area()) stale_ = TileMask(placement_.device, kTile);
    // Where only the backdrop's picture moved on, compose() paints it straight into the
    // window's buffer and the backdrop's own image is left behind: keeping it too would cost
    // a second write and a copy of every pixel the picture changed, on every step. Where
    // something above changes (the menu moving over it), the image is brought up to date,
    // since there copying it is what pays.
    const std::size_t tiles = tiles_.size();
    // A frame repainted whole (a window exposed again) is taken as a change everywhere, and
    // so is every frame when the steps are not to go straight into the target.
    TileMask mine(placement_.device, kTile), others(placement_.device, kTile, whole || !steps_into_target_);
    for (const QRect& r : base)
        mine.mark(r);
    for (std::size_t i = g.last + 1; i < dirt.size(); ++i)
        for (const QRect& r : dirt[i])
            others.mark(r);
    for (const auto& d : gone)
        for (const QRect& r : d)
            others.mark(r);
    TileMask refresh(placement_.device, kTile);
    bool any = false;
    stepped_ = mine;
    // Painted as cheaply as copied, the backdrop is painted where it is shown, and its
    // image left behind everywhere.
    const bool copy = base_paints_as_copy(g);
    for (std::size_t t = 0; t < tiles; ++t) {
        if (!copy && others.test(t) && (mine.test(t) || stale_.test(t))) {
            refresh.set(t);
            stale_.set(t, false);
            any = true;
        } else if (mine.test(t)) {
            stale_.set(t);
            backdrop_pixels_ += kTile * kTile; // painted by compose()
        }
    }
    if (any) repaint_in_group(g, refresh.runs());
}

void QtFrameRenderer::refresh_base_for(const std::vector<QRect>& rects)
{
    // Asked for more than this frame's steps (an expose, a buffer the window system wants
    // filled again): where the backdrop's image lags there it is brought up to date first,
    // so that such paints copy it instead of stretching the picture again each time.
    if (groups_.empty() || !groups_.front().base || stale_.size() == 0 || base_paints_as_copy(groups_.front())) return;
    TileMask asked(placement_.device, kTile);
    for (const QRect& r : rects)
        asked.mark(r);
    bool any = false;
    for (std::size_t t = 0; t < asked.size(); ++t) {
        asked.set(t, asked.test(t) && stale_.test(t) && !(t < stepped_.size() && stepped_.test(t)));
        if (asked.test(t)) stale_.set(t, false), any = true;
    }
    if (any) repaint_in_group(groups_.front(), asked.runs());
}

void QtFrameRenderer::lay_base(Paint& p, const Group& g, const std::vector<QRect>& rects) const
{
    const QImage& from = g.parts.front().image;
    uchar* to = p.image->bits();
    const qsizetype to_stride = p.image->bytesPerLine(), from_stride = from.bytesPerLine();
    const QRect inside = QRect(QPoint(), p.image->size()).translated(p.origin);
    auto copy = [&](const QRect& c) {
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::memcpy(to + (y - p.origin.y()) * to_stride + (c.left() - p.origin.x()) * 4,
                        from.constBits() + y * from_stride + c.left() * 4, static_cast<std::size_t>(c.width()) * 4);
    };
    std::vector<QRect> lagging;
    const bool any_stale = stale_.any();
    for (const QRect& r : rects) {
        const QRect c = r.intersected(inside).intersected(from.rect());
        if (c.isEmpty()) continue;
        if (!any_stale) {
            copy(c);
            continue;
        }
        stale_.for_each_piece(c, [&](const QRect& piece, bool behind) {
            if (behind)
                lagging.push_back(piece);
            else
                copy(piece);
        });
    }
    paint_base(p, g, lagging);
}

} // namespace sky
