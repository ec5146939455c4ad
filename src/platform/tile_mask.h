#pragma once
// A set of square tiles over a rectangle of pixels: what changed, what lags behind, what a
// present asks for. Marked by the rectangles that touch them and read back as runs of
// tiles, row by row, the order and form QRegion keeps, so that a scatter of small changes
// becomes a few rectangles.
//
// The area's top-left corner is the first tile's; runs are clipped to the area, so the
// last column and row may be narrower than a tile. A mask of no tiles (default-made)
// holds nothing and ignores every mark.

#include <QRect>
#include <QSize>
#include <cstddef>
#include <vector>

namespace sky {

class TileMask {
  public:
    TileMask() = default;
    // Tiles of `tile` px covering `area`, all clear, or all set when `on`.
    TileMask(const QRect& area, int tile, bool on = false);
    TileMask(QSize size, int tile, bool on = false) : TileMask(QRect(QPoint(), size), tile, on) {}

    const QRect& area() const { return area_; }
    int tile() const { return tile_; }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Tiles in all, numbered row by row.
    std::size_t size() const { return bits_.size(); }

    bool test(std::size_t t) const { return bits_[t] != 0; }
    bool test(int col, int row) const { return bits_[index(col, row)] != 0; }
    void set(std::size_t t, bool on = true) { bits_[t] = on ? 1 : 0; }
    void set(int col, int row, bool on = true) { bits_[index(col, row)] = on ? 1 : 0; }
    // Marks every tile a rectangle (px) touches inside the area.
    void mark(const QRect& r);
    void fill(bool on);
    bool any() const;
    bool none() const { return !any(); }

    // The set tiles as rectangles (px): each row's runs of set tiles, rows top down.
    std::vector<QRect> runs() const;
    // The part of `within` (px) cut at tile edges into pieces, each all set or all clear,
    // row by row: f(piece, set).
    template <class F> void for_each_piece(const QRect& within, F&& f) const;

    friend bool operator==(const TileMask&, const TileMask&) = default;

  private:
    std::size_t index(int col, int row) const { return static_cast<std::size_t>(row) * cols_ + col; }
    QRect area_;
    int tile_ = 1;
    int cols_ = 0, rows_ = 0;
    std::vector<unsigned char> bits_;
};

template <class F> void TileMask::for_each_piece(const QRect& within, F&& f) const
{
    const QRect c = within.intersected(area_);
    if (c.isEmpty()) return;
    const int c0 = (c.left() - area_.left()) / tile_, c1 = (c.right() - area_.left()) / tile_;
    const int r0 = (c.top() - area_.top()) / tile_, r1 = (c.bottom() - area_.top()) / tile_;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1;) {
            const bool on = test(col, row);
            const int first = col;
            while (col <= c1 && test(col, row) == on)
                ++col;
            const QRect piece(area_.left() + first * tile_, area_.top() + row * tile_, (col - first) * tile_, tile_);
            f(piece.intersected(c), on);
        }
}

} // namespace sky
