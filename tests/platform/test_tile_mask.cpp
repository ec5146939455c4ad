// Tiles marked by rectangles read back as the fewest row-by-row runs, clipped to the area.
#include "platform/tile_mask.h"

#include <QRegion>
#include <gtest/gtest.h>

using namespace sky;

namespace {

QRegion region_of(const std::vector<QRect>& rects)
{
    QRegion r;
    for (const QRect& q : rects)
        r += q;
    return r;
}

} // namespace

TEST(TileMask, AFreshMaskIsEmptyAndAFullOneIsItsAreaInOneRunARow)
{
    TileMask empty(QSize(70, 40), 16);
    EXPECT_EQ(empty.cols(), 5);
    EXPECT_EQ(empty.rows(), 3);
    EXPECT_TRUE(empty.none());
    EXPECT_TRUE(empty.runs().empty());

    const TileMask full(QSize(70, 40), 16, true);
    EXPECT_TRUE(full.any());
    const std::vector<QRect> expected{QRect(0, 0, 70, 16), QRect(0, 16, 70, 16), QRect(0, 32, 70, 8)};
    EXPECT_EQ(full.runs(), expected); // the last column and row narrower than a tile

    TileMask none; // no tiles at all: marks are ignored
    none.mark(QRect(0, 0, 10, 10));
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(none.runs().empty());
}

TEST(TileMask, MarksCoverEveryTouchedTileAndRunsJoinNeighbours)
{
    struct Case {
        QRect mark;
        std::vector<QRect> runs;
    };
    const Case cases[] = {
        {QRect(0, 0, 1, 1), {QRect(0, 0, 16, 16)}},                               // one pixel, one tile
        {QRect(15, 15, 2, 2), {QRect(0, 0, 32, 16), QRect(0, 16, 32, 16)}},       // across a corner
        {QRect(60, 30, 100, 100), {QRect(48, 16, 22, 16), QRect(48, 32, 22, 8)}}, // past the edge, clipped
        {QRect(-20, -20, 10, 10), {}},                                            // wholly outside
        {QRect(), {}},                                                            // empty
    };
    for (const Case& c : cases) {
        TileMask m(QSize(70, 40), 16);
        m.mark(c.mark);
        EXPECT_EQ(m.runs(), c.runs) << "mark " << c.mark.x() << "," << c.mark.y() << " " << c.mark.width() << "x"
                                    << c.mark.height();
    }
}

TEST(TileMask, SetAndClearTilesOneByOneAndAnAreaAwayFromTheOrigin)
{
    // 64-px blocks over an area that starts at a block's corner away from (0, 0).
    TileMask m(QRect(128, 64, 256, 128), 64);
    m.mark(QRect(130, 70, 5, 5));
    m.mark(QRect(200, 70, 5, 5));
    m.mark(QRect(330, 150, 5, 5));
    EXPECT_EQ(m.runs(), (std::vector<QRect>{QRect(128, 64, 128, 64), QRect(320, 128, 64, 64)}));
    m.set(1, 0, false);
    EXPECT_FALSE(m.test(1, 0));
    EXPECT_EQ(m.runs(), (std::vector<QRect>{QRect(128, 64, 64, 64), QRect(320, 128, 64, 64)}));
    m.set(std::size_t{0}, false);
    m.set(3, 1, false);
    EXPECT_TRUE(m.none());
    m.fill(true);
    EXPECT_EQ(region_of(m.runs()), QRegion(QRect(128, 64, 256, 128)));
}

TEST(TileMask, PiecesCutARectangleIntoSetAndClearPartsThatCoverItOnce)
{
    TileMask m(QSize(64, 48), 16);
    m.mark(QRect(16, 0, 16, 16)); // tile (1, 0)
    m.mark(QRect(48, 32, 1, 1));  // tile (3, 2)
    const QRect within(5, 3, 50, 40);
    QRegion on, off;
    int pieces = 0;
    m.for_each_piece(within, [&](const QRect& piece, bool set) {
        EXPECT_TRUE(within.contains(piece));
        EXPECT_FALSE((on + off).intersects(piece)); // no pixel twice
        (set ? on : off) += piece;
        ++pieces;
    });
    EXPECT_EQ(on + off, QRegion(within));
    EXPECT_EQ(on, QRegion(QRect(16, 3, 16, 13)) + QRegion(QRect(48, 32, 7, 11)));
    EXPECT_EQ(pieces, 3 + 1 + 2); // row 0: clear, set, clear; row 1: clear; row 2: clear, set
    int outside = 0;
    m.for_each_piece(QRect(100, 100, 5, 5), [&](const QRect&, bool) { ++outside; });
    EXPECT_EQ(outside, 0);
}
