// Composing: the current frame painted into a target inside a region, in drawing order,
// from what moves drawn anew, the retained runs' surfaces and the backdrop.
#include "platform/frame_blit.h"
#include "platform/frame_paint.h"
#include "platform/op_geometry.h"
#include "platform/qt_frame_renderer.h"
#include "platform/software_blend.h"

#include <algorithm>

namespace sky {

void QtFrameRenderer::draw_op(Paint& p, std::size_t i, const std::vector<QRect>& clips, bool exact) const
{
    const DrawOp& op = last_.ops()[i];
    const bool approximate = !exact && states_[i].approximate;
    // What lays_flat() takes, and turned images.
    if (const auto b = blit_form(op, placement_, sprites_, approximate, laid_on(i))) {
        p.end();
        lay_blit(*b, *p.image, p.origin, clips);
        return;
    }
    QtCanvas& canvas = p.begin();
    QPainter& painter = p.painter;
    painter.resetTransform();
    std::vector<QRect> local(clips.size());
    std::transform(clips.begin(), clips.end(), local.begin(), [&](const QRect& c) { return c.translated(-p.origin); });
    QRegion clip;
    clip.setRects(local.data(), static_cast<int>(local.size()));
    painter.setClipRegion(clip);
    const Placement& w = placement_;
    painter.setTransform(QTransform(w.scale, 0, 0, w.scale, w.offset_x - p.origin.x(), w.offset_y - p.origin.y()));
    canvas.set_scaling(approximate);
    play(op, canvas);
}

void QtFrameRenderer::compose_into(Paint& p, const std::vector<QRect>& rects, bool retained) const
{
    if (rects.empty()) return;
    const auto& ops = last_.ops();
    // Black where no operation paints, unless the first paints the whole image opaque.
    if (ops.empty() || !covers_opaque(ops.front(), placement_))
        for (const QRect& r : rects)
            blend_fill(*p.image, r.translated(-p.origin), r.translated(-p.origin), qRgb(0, 0, 0));
    std::vector<QRect> clips;
    auto clip_to = [&](const QRect& b) {
        clips.clear();
        for (const QRect& r : rects)
            if (r.intersects(b)) clips.push_back(r.intersected(b));
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const OpState& s = states_[i];
        if (retained && s.group >= 0) {
            // A run held still: one blend of each of its patches.
            const Group& g = groups_[static_cast<std::size_t>(s.group)];
            p.end();
            if (g.base) {
                // The backdrop: copied, opaque, where its image is up to date; painted anew
                // where it lags behind the screen.
                lay_base(p, g, rects);
                i = g.last;
                continue;
            }
            for (const Part& part : g.parts) {
                clip_to(part.rect);
                for (const QRect& c : clips)
                    blend_image(*p.image, c.translated(-p.origin), part.image, part.rect.topLeft() - p.origin);
            }
            i = g.last;
            continue;
        }
        if (s.bounds.isEmpty()) continue;
        clip_to(s.bounds);
        if (!clips.empty()) draw_op(p, i, clips, false);
    }
}

void QtFrameRenderer::compose(QImage& target, const QRegion& region)
{
    if (target.size() != placement_.device || !valid_) return;
    const QRegion inside = region & QRegion(target.rect());
    const std::vector<QRect> rects(inside.begin(), inside.end());
    refresh_base_for(rects);
    Paint p(&target, QPoint(), sprites_, placement_.logical_height);
    compose_into(p, rects, true);
}

QImage QtFrameRenderer::paint_whole()
{
    QImage img(placement_.device, QImage::Format_RGB32);
    if (!valid_) {
        img.fill(Qt::black);
        return img;
    }
    Paint p(&img, QPoint(), sprites_, placement_.logical_height);
    compose_into(p, {img.rect()}, false);
    return img;
}

} // namespace sky
