#include "platform/tile_mask.h"

#include <algorithm>

namespace sky {

TileMask::TileMask(const QRect& area, int tile, bool on) : area_(area), tile_(std::max(1, tile))
{
    if (area_.isEmpty()) {
        area_ = QRect();
        return;
    }
    cols_ = (area_.width() + tile_ - 1) / tile_;
    rows_ = (area_.height() + tile_ - 1) / tile_;
    bits_.assign(static_cast<std::size_t>(cols_) * rows_, on ? 1 : 0);
}

void TileMask::mark(const QRect& r)
{
    const QRect c = r.intersected(area_);
    if (c.isEmpty()) return;
    const int c0 = (c.left() - area_.left()) / tile_, c1 = (c.right() - area_.left()) / tile_;
    const int r0 = (c.top() - area_.top()) / tile_, r1 = (c.bottom() - area_.top()) / tile_;
    for (int row = r0; row <= r1; ++row)
        std::fill_n(bits_.begin() + static_cast<std::ptrdiff_t>(index(c0, row)), c1 - c0 + 1, 1);
}

void TileMask::fill(bool on) { std::fill(bits_.begin(), bits_.end(), on ? 1 : 0); }

bool TileMask::any() const { return std::find(bits_.begin(), bits_.end(), 1) != bits_.end(); }

std::vector<QRect> TileMask::runs() const
{
    std::vector<QRect> rects;
    for (int row = 0; row < rows_; ++row) {
        const int y = area_.top() + row * tile_, h = std::min(tile_, area_.bottom() + 1 - y);
        for (int col = 0; col < cols_;) {
            if (!test(col, row)) {
                ++col;
                continue;
            }
            const int first = col;
            while (col < cols_ && test(col, row))
                ++col;
            const int x = area_.left() + first * tile_;
            rects.emplace_back(x, y, std::min(area_.left() + col * tile_, area_.right() + 1) - x, h);
        }
    }
    return rects;
}

} // namespace sky
