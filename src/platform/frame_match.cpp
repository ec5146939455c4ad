/*
 * Pairs the operations of two display lists span by span, then classifies single pairs. The index
 * list from `match_ops` tells which old operation belongs to each new one; the two other functions
 * take such a pair and tell a mere frame advance or a change of scale from other changes.
 */
#include "platform/frame_match.h"

#include "platform/op_geometry.h"

#include <algorithm>
#include <unordered_map>

namespace sky {

std::vector<long> match_ops(const DisplayList& now, const DisplayList& before)
{
    std::vector<long> old_of(now.ops().size(), -1);
    const auto& spans = now.spans();
    const auto& old_spans = before.spans();
    std::unordered_map<int, std::size_t> by_owner;
    by_owner.reserve(old_spans.size());
    std::vector<std::size_t> anonymous;
    for (std::size_t k = 0; k < old_spans.size(); ++k) {
        if (old_spans[k].count == 0) continue;
        // Owner 0 can't serve as a key, so those spans queue in order; for a repeated owner,
        // `emplace` keeps the first span.
        if (old_spans[k].owner == 0)
            anonymous.push_back(k);
        else
            by_owner.emplace(old_spans[k].owner, k);
    }
    std::size_t next_anonymous = 0;
    long last = -1;
    const auto& a = now.ops();
    const auto& b = before.ops();
    for (const DisplayList::Span& s : spans) {
        if (s.count == 0) continue;
        long k = -1;
        if (s.owner == 0) {
            if (next_anonymous < anonymous.size()) k = static_cast<long>(anonymous[next_anonymous++]);
        } else if (const auto it = by_owner.find(s.owner); it != by_owner.end()) {
            k = static_cast<long>(it->second);
        }
        // Matched spans must rise in the old order: if A, B, C becomes B, A, C, then B takes 1,
        // A's 0 is refused and stays new, and C takes 2.
        if (k < 0 || k <= last) continue;
        last = k;
        const DisplayList::Span& o = old_spans[static_cast<std::size_t>(k)];
        if (s.count == o.count) {
            // The same operations, some maybe changed: pair by pair.
            for (std::size_t q = 0; q < s.count; ++q)
                old_of[s.first + q] = static_cast<long>(o.first + q);
            continue;
        }
        // What both share at the start and at the end; the rest is new.
        const std::size_t shorter = std::min(s.count, o.count);
        std::size_t head = 0;
        while (head < shorter && a[s.first + head] == b[o.first + head]) {
            old_of[s.first + head] = static_cast<long>(o.first + head);
            ++head;
        }
        std::size_t tail = 0;
        // Stopping at `shorter - head` keeps an old operation from being paired twice: two equal
        // operations grown to three give head 2, tail 0, and the third stays -1.
        while (tail < shorter - head && a[s.first + s.count - 1 - tail] == b[o.first + o.count - 1 - tail]) {
            old_of[s.first + s.count - 1 - tail] = static_cast<long>(o.first + o.count - 1 - tail);
            ++tail;
        }
    }
    return old_of;
}

int frames_moved(const DrawOp& before, const DrawOp& now, const SpriteCatalog& sprites)
{
    const auto b = flat_image(before, sprites), n = flat_image(now, sprites);
    if (!b || !n || *b->name != *n->name || b->target != n->target || b->opacity != n->opacity || !(b->tint == n->tint))
        return 0;
    // At least 1, as it divides below.
    const int frames = std::max(1, sprites.info(*n->name).frames);
    // Either way round the loop: a picture played back and forth steps back by one.
    const int ahead = ((n->frame - b->frame) % frames + frames) % frames;
    // The shorter way round: with 8 frames, 7 to 0 is 1 ahead, and 5 to 4 is 7 ahead but 1 back.
    return std::min(ahead, frames - ahead);
}

bool changed_size(const DrawOp& before, const DrawOp& now)
{
    const auto* b = std::get_if<SpriteOp>(&before);
    const auto* n = std::get_if<SpriteOp>(&now);
    // `get_if` gives null for another kind of operation, so both must be sprites.
    return b && n && b->name == n->name &&
           (b->style.scale_x != n->style.scale_x || b->style.scale_y != n->style.scale_y);
}

} // namespace sky
