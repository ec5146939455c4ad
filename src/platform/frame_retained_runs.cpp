// The retained runs: operations in drawing order that held still, painted once into
// surfaces (one per patch of the screen they cover) and laid in one blend each; a run is
// repainted where one of its operations changed, and loses what goes on changing.
#include "platform/frame_blit.h"
#include "platform/frame_paint.h"
#include "platform/op_geometry.h"
#include "platform/qt_frame_renderer.h"
#include "platform/software_blend.h"

#include <QRegion>
#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace sky {

namespace {

// Changed this frame and within the few frames before: moving on every frame or two.
bool animating(std::uint32_t history)
{
    constexpr std::uint32_t recent = ((1u << (QtFrameRenderer::kAnimatingFrames + 1)) - 1u) & ~1u;
    return (history & 1u) && (history & recent);
}

QImage transparent_image(QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Disjoint rectangles covering a set that may overlap: a clip painted twice would blend twice.
std::vector<QRect> disjoint(const std::vector<QRect>& rects)
{
    QRegion r;
    for (const QRect& q : rects)
        r += q;
    return {r.begin(), r.end()};
}

} // namespace

void QtFrameRenderer::form_groups(const std::vector<long>& old_of, const std::vector<long>& new_of,
                                  const std::vector<OpState>& old_states, std::vector<Group>& old_groups,
                                  const Dirt& dirt, const Dirt& gone)
{
    const std::size_t n = states_.size();
    const auto& ops = last_.ops();
    groups_.clear();
    const std::size_t base_end = form_base(old_of, old_groups, dirt);

    // Runs that go on: what is left of them in this frame still in one piece, in order, with
    // nothing new between, and none of it animating. Each is repainted where one of its
    // operations changed or went.
    std::vector<int> survivor_of(n, -1);
    for (std::size_t gi = 0; gi < old_groups.size(); ++gi) {
        Group& g = old_groups[gi];
        if (g.base || g.parts.empty()) continue; // the backdrop's, or gone already
        long first = -1, prev = -1;
        bool whole = true;
        std::vector<QRect> dirty;
        for (std::size_t j = g.first; j <= g.last; ++j) {
            const long i = new_of[j];
            if (i < 0) {
                dirty.insert(dirty.end(), gone[j].begin(), gone[j].end());
                continue;
            }
            if (prev >= 0 && i != prev + 1) whole = false;
            if (static_cast<std::size_t>(i) < base_end) whole = false;
            if (first < 0) first = i;
            prev = i;
            const OpState& s = states_[static_cast<std::size_t>(i)];
            if (animating(s.history)) whole = false;
            if (s.history & 1u) {
                const auto& d = dirt[static_cast<std::size_t>(i)];
                dirty.insert(dirty.end(), d.begin(), d.end());
            }
        }
        if (!whole || first < 0) {
            // Its operations are drawn anew from now on: blended one by one instead of
            // from the patch, a pixel may round differently.
            for (const Part& part : g.parts)
                damage(part.rect);
            g.parts.clear();
            continue;
        }
        g.first = static_cast<std::size_t>(first);
        g.last = static_cast<std::size_t>(prev);
        for (std::size_t i = g.first; i <= g.last; ++i) {
            survivor_of[i] = static_cast<int>(gi);
            states_[i].part = old_states[static_cast<std::size_t>(old_of[i])].part;
        }
        repaint_in_group(g, dirty);
    }

    // Retained: what goes on in a run, and what has held still long enough, except a
    // fill of the whole canvas (cheaper to lay again than to keep) .
    std::vector<char> kept(n, 0);
    for (std::size_t i = base_end; i < n; ++i) {
        const OpState& s = states_[i];
        kept[i] = survivor_of[i] >= 0 || (s.age >= kJoinFrames && !covers_opaque(ops[i], placement_)) ||
                  (s.bounds.isEmpty() && !(s.history & 1u));
    }

    for (std::size_t i = base_end; i < n;) {
        if (!kept[i]) {
            states_[i].group = -1;
            states_[i].part = -1;
            ++i;
            continue;
        }
        const std::size_t a = i;
        while (i < n && kept[i])
            ++i;
        const std::size_t b = i - 1;
        // What the run holds that draws: whole runs going on, and single operations.
        int survivors = 0, loose = 0, last_survivor = -1;
        bool painted = false;
        for (std::size_t k = a; k <= b;) {
            if (survivor_of[k] >= 0) {
                ++survivors;
                last_survivor = survivor_of[k];
                k = old_groups[static_cast<std::size_t>(survivor_of[k])].last + 1;
                continue;
            }
            if (!states_[k].bounds.isEmpty()) {
                ++loose;
                painted = painted || !lays_flat(ops[k], placement_, sprites_);
            }
            ++k;
        }
        Group g;
        if (survivors == 1 && loose == 0) {
            // One run going on, maybe with what draws nothing beside it.
            g = std::move(old_groups[static_cast<std::size_t>(last_survivor)]);
            for (std::size_t k = a; k <= b; ++k)
                if (survivor_of[k] < 0) states_[k].part = -1;
        } else if (survivors + loose >= 2 || painted) {
            g.first = a;
            g.last = b;
            build_group(g, old_groups, survivor_of);
        } else {
            // A lone image or rectangle: as cheap to lay again as its surface would be.
            for (std::size_t k = a; k <= b; ++k) {
                states_[k].group = -1;
                states_[k].part = -1;
            }
            continue;
        }
        g.first = a;
        g.last = b;
        for (std::size_t k = a; k <= b; ++k)
            states_[k].group = static_cast<int>(groups_.size());
        groups_.push_back(std::move(g));
    }
}

void QtFrameRenderer::build_group(Group& g, std::vector<Group>& old_groups, const std::vector<int>& survivor_of)
{
    // The run's pieces: the patches of runs going on, and single operations.
    struct Element {
        QRect rect;
        long op = -1;               // an operation, or
        const Part* part = nullptr; // a patch of a run going on
        int survivor = -1, part_index = -1;
    };
    std::vector<Element> elements;
    for (std::size_t k = g.first; k <= g.last;) {
        if (survivor_of[k] >= 0) {
            const Group& s = old_groups[static_cast<std::size_t>(survivor_of[k])];
            for (std::size_t p = 0; p < s.parts.size(); ++p)
                elements.push_back({s.parts[p].rect, -1, &s.parts[p], survivor_of[k], static_cast<int>(p)});
            k = s.last + 1;
            continue;
        }
        if (!states_[k].bounds.isEmpty()) elements.push_back({states_[k].bounds, static_cast<long>(k)});
        ++k;
    }
    // Patches: pieces that overlap, and those overlapping them, share one; those apart do
    // not, so that a run spread over the screen keeps only the pixels it covers.
    std::vector<std::size_t> root(elements.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](std::size_t x) {
        while (root[x] != x)
            x = root[x] = root[root[x]];
        return x;
    };
    for (std::size_t x = 0; x < elements.size(); ++x)
        for (std::size_t y = x + 1; y < elements.size(); ++y)
            if (elements[x].rect.intersects(elements[y].rect)) root[find(y)] = find(x);
    std::vector<int> patch_of(elements.size(), -1);
    std::unordered_map<std::size_t, int> patch_of_root;
    g.parts.clear();
    for (std::size_t x = 0; x < elements.size(); ++x) {
        const std::size_t r = find(x);
        auto [it, added] = patch_of_root.emplace(r, static_cast<int>(g.parts.size()));
        if (added) g.parts.push_back(Part{elements[x].rect, {}});
        patch_of[x] = it->second;
        g.parts[static_cast<std::size_t>(it->second)].rect |= elements[x].rect;
    }
    for (std::size_t p = 0; p < g.parts.size(); ++p) {
        Part& part = g.parts[p];
        part.image = transparent_image(part.rect.size());
        Paint paint(&part.image, part.rect.topLeft(), sprites_, placement_.logical_height);
        for (std::size_t x = 0; x < elements.size(); ++x) {
            if (patch_of[x] != static_cast<int>(p)) continue;
            const Element& e = elements[x];
            if (e.part) {
                paint.end();
                blend_image(part.image, e.rect.translated(-part.rect.topLeft()), e.part->image,
                            e.rect.topLeft() - part.rect.topLeft());
            } else {
                draw_op(paint, static_cast<std::size_t>(e.op), {e.rect}, true);
            }
        }
        rebuilt_pixels_ += static_cast<std::int64_t>(part.rect.width()) * part.rect.height();
        damage(part.rect); // laid from one patch now, a pixel may round differently
    }
    // Which patch holds each operation.
    std::unordered_map<long, int> from_survivor; // survivor * 4096 + its part -> patch
    for (std::size_t x = 0; x < elements.size(); ++x) {
        if (elements[x].op >= 0)
            states_[static_cast<std::size_t>(elements[x].op)].part = patch_of[x];
        else
            from_survivor[static_cast<long>(elements[x].survivor) * 4096 + elements[x].part_index] = patch_of[x];
    }
    for (std::size_t k = g.first; k <= g.last; ++k) {
        if (survivor_of[k] < 0) {
            if (states_[k].bounds.isEmpty()) states_[k].part = -1;
            continue;
        }
        const int p = states_[k].part;
        states_[k].part = p < 0 ? -1 : from_survivor[static_cast<long>(survivor_of[k]) * 4096 + p];
    }
}

void QtFrameRenderer::repaint_in_group(Group& g, const std::vector<QRect>& dirty_in)
{
    if (dirty_in.empty()) return;
    // An operation that moved out of its patch takes the patch along, joining any it now meets.
    for (std::size_t i = g.first; i <= g.last; ++i) {
        OpState& s = states_[i];
        if (s.bounds.isEmpty()) continue;
        if (s.part >= 0 && g.parts[static_cast<std::size_t>(s.part)].rect.contains(s.bounds)) continue;
        QRect want = s.bounds;
        if (s.part >= 0) want |= g.parts[static_cast<std::size_t>(s.part)].rect;
        std::vector<char> joined(g.parts.size(), 0);
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t q = 0; q < g.parts.size(); ++q)
                if (!joined[q] && (static_cast<int>(q) == s.part || g.parts[q].rect.intersects(want))) {
                    joined[q] = 1;
                    want |= g.parts[q].rect;
                    grew = true;
                }
        }
        Part merged{want, transparent_image(want.size())};
        // The joined patches hold pixels apart from each other: laid in any order.
        for (std::size_t q = 0; q < g.parts.size(); ++q)
            if (joined[q])
                blend_image(merged.image, g.parts[q].rect.translated(-want.topLeft()), g.parts[q].image,
                            g.parts[q].rect.topLeft() - want.topLeft());
        (g.base ? backdrop_pixels_ : rebuilt_pixels_) += static_cast<std::int64_t>(want.width()) * want.height();
        std::vector<int> renumber(g.parts.size(), -1);
        std::vector<Part> kept;
        for (std::size_t q = 0; q < g.parts.size(); ++q)
            if (!joined[q]) {
                renumber[q] = static_cast<int>(kept.size());
                kept.push_back(std::move(g.parts[q]));
            }
        const int merged_index = static_cast<int>(kept.size());
        kept.push_back(std::move(merged));
        for (std::size_t k = g.first; k <= g.last; ++k) {
            int& p = states_[k].part;
            if (p >= 0) p = joined[static_cast<std::size_t>(p)] ? merged_index : renumber[static_cast<std::size_t>(p)];
        }
        s.part = merged_index;
        g.parts = std::move(kept);
    }
    // Each patch cleared where something changed and painted there again.
    const std::vector<QRect> dirty = disjoint(dirty_in);
    for (std::size_t p = 0; p < g.parts.size(); ++p) {
        Part& part = g.parts[p];
        std::vector<QRect> here;
        for (const QRect& d : dirty)
            if (d.intersects(part.rect)) here.push_back(d.intersected(part.rect));
        if (here.empty()) continue;
        // The backdrop's first operation covers it opaque: nothing to clear.
        uchar* bits = g.base ? nullptr : part.image.bits();
        const qsizetype stride = part.image.bytesPerLine();
        for (const QRect& d : here) {
            const QRect local = d.translated(-part.rect.topLeft());
            if (bits)
                for (int y = local.top(); y <= local.bottom(); ++y)
                    std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + local.left(), local.width(), 0u);
            (g.base ? backdrop_pixels_ : rebuilt_pixels_) += static_cast<std::int64_t>(d.width()) * d.height();
        }
        Paint paint(&part.image, part.rect.topLeft(), sprites_, placement_.logical_height);
        if (g.base) {
            paint_base(paint, g, here);
            continue;
        }
        std::vector<QRect> clips;
        for (std::size_t i = g.first; i <= g.last; ++i) {
            const OpState& s = states_[i];
            if (s.part != static_cast<int>(p) || s.bounds.isEmpty()) continue;
            clips.clear();
            for (const QRect& d : here)
                if (d.intersects(s.bounds)) clips.push_back(d.intersected(s.bounds));
            if (!clips.empty()) draw_op(paint, i, clips, true);
        }
    }
}

} // namespace sky
