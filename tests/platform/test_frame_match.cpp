// Each widget's operations are paired with its own of the frame before; what moved in the
// drawing order, or was added, is new; a widget drawing more or less keeps what both
// frames share at its start and end; a picture's frame moving on is told apart.
#include "platform/display_list.h"
#include "platform/frame_match.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sky;

namespace {

// A widget drawing `n` rectangles, the k-th at height base + k.
void widget(DisplayList& d, int id, int n, double base = 0)
{
    d.begin_widget(id);
    for (int k = 0; k < n; ++k)
        d.rect(0, base + k, 10, base + k + 1, Color{10, 20, 30});
}

class Catalog final : public SpriteCatalog {
  public:
    SpriteInfo info(const std::string&) const override { return SpriteInfo{true, 12, 100, 100, 50, 50}; }
};

} // namespace

TEST(FrameMatch, OperationsPairWithTheirWidgetsOwnOfTheFrameBefore)
{
    DisplayList before, now;
    widget(before, 1, 2);
    widget(before, 2, 1, 50);
    widget(before, 3, 1, 80);
    widget(now, 1, 2, 5);  // changed, still paired pair by pair
    widget(now, 3, 1, 80); // 2 gone; 3 keeps its own
    widget(now, 4, 1);     // new
    EXPECT_EQ(match_ops(now, before), (std::vector<long>{0, 1, 3, -1}));
}

TEST(FrameMatch, AWidgetMovedInTheOrderIsNewAndOneDrawingMoreKeepsItsEnds)
{
    DisplayList before, now;
    widget(before, 1, 1);
    widget(before, 2, 1, 10);
    widget(now, 2, 1, 10);
    widget(now, 1, 1); // now drawn after 2: a new depth
    EXPECT_EQ(match_ops(now, before), (std::vector<long>{1, -1}));

    DisplayList three, five;
    widget(three, 7, 3);
    five.begin_widget(7);
    five.rect(0, 0, 10, 1, Color{10, 20, 30});   // as before
    five.rect(0, 40, 10, 41, Color{1, 1, 1});    // new
    five.rect(0, 41, 10, 42, Color{1, 1, 1});    // new
    five.rect(0, 30, 10, 31, Color{10, 20, 30}); // changed place
    five.rect(0, 2, 10, 3, Color{10, 20, 30});   // as before, at the end
    EXPECT_EQ(match_ops(five, three), (std::vector<long>{0, -1, -1, -1, 2}));
}

TEST(FrameMatch, APicturesFrameMovingOnIsCountedEitherWayRoundItsLoop)
{
    const Catalog sprites;
    struct Case {
        int from, to, moved;
    };
    const Case cases[] = {{0, 1, 1}, {3, 2, 1}, {11, 0, 1}, {0, 11, 1}, {2, 5, 3}, {4, 4, 0}};
    for (const Case& c : cases) {
        const DrawOp a = StretchedSpriteOp{"bg", c.from, 0, 0, 1080, 1920, 1, Color::white()};
        const DrawOp b = StretchedSpriteOp{"bg", c.to, 0, 0, 1080, 1920, 1, Color::white()};
        EXPECT_EQ(frames_moved(a, b, sprites), c.moved) << c.from << " to " << c.to;
    }
    const DrawOp a = StretchedSpriteOp{"bg", 0, 0, 0, 1080, 1920, 1, Color::white()};
    const DrawOp faded = StretchedSpriteOp{"bg", 1, 0, 0, 1080, 1920, 0.5, Color::white()};
    EXPECT_EQ(frames_moved(a, faded, sprites), 0); // something else changed too

    SpriteStyle small, big;
    big.scale_x = big.scale_y = 2;
    EXPECT_TRUE(changed_size(SpriteOp{"icon", 0, 5, 5, small}, SpriteOp{"icon", 0, 5, 5, big}));
    EXPECT_FALSE(changed_size(SpriteOp{"icon", 0, 5, 5, small}, SpriteOp{"icon", 3, 9, 9, small}));
}
