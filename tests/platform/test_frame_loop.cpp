// A looping picture's place: round it wraps at either end and says so; back and forth it
// runs to the last frame once, then turns between the last frame and its turning frame.
#include "platform/frame_loop.h"

#include <gtest/gtest.h>
#include <vector>

using namespace sky;

TEST(FrameLoop, PlayedRoundItWrapsAtEitherEndAndSaysSo)
{
    FrameLoop loop(4, 0.5);
    std::vector<int> shown;
    std::vector<bool> ends;
    for (int k = 0; k < 9; ++k) {
        ends.push_back(loop.step());
        shown.push_back(loop.current_frame());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0}));
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, false, false, false, false, true, false}));

    FrameLoop back(4, -1);
    EXPECT_TRUE(back.step());
    EXPECT_EQ(back.current_frame(), 3);
    EXPECT_FALSE(back.step(2));
    EXPECT_EQ(back.current_frame(), 1);

    // Many frames at once land where as many single steps do.
    FrameLoop a(48, 0.25), b(48, 0.25);
    EXPECT_TRUE(a.step(250));
    for (int k = 0; k < 250; ++k)
        b.step();
    EXPECT_EQ(a.position(), b.position());

    FrameLoop still(4, 0);
    EXPECT_FALSE(still.step(10));
    EXPECT_EQ(still.current_frame(), 0);
}

TEST(FrameLoop, PlayedBackAndForthItTurnsAtTheLastFrameAndAtItsTurningFrame)
{
    FrameLoop loop(5, 1, FrameLoop::Play::back_and_forth, 1);
    std::vector<int> shown;
    for (int k = 0; k < 12; ++k) {
        loop.step();
        shown.push_back(loop.current_frame());
    }
    // Frame 0 only at the start; then 4 and 1 are the turns.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3, 2}));
    loop.reset();
    EXPECT_EQ(loop.current_frame(), 0);
    loop.step();
    EXPECT_EQ(loop.current_frame(), 1);

    FrameLoop one(1, 1, FrameLoop::Play::back_and_forth);
    EXPECT_FALSE(one.step(5)); // one frame: nothing to play
    EXPECT_EQ(one.current_frame(), 0);
}

TEST(FrameLoop, AdvancingRoundWrapsAFractionalPlaceIntoTheLoop)
{
    struct Case {
        double from, speed;
        int frames;
        double to;
        bool wrapped;
    };
    const Case cases[] = {
        {2.5, 0.5, 4, 3.0, false},   {3.5, 0.5, 4, 0.0, true}, {3.75, 0.5, 4, 0.25, true},
        {0.25, -0.5, 4, 3.75, true}, {0, 9, 4, 1.0, true},     {0, 1, 0, 0.0, true},
    };
    for (const Case& c : cases) {
        double at = c.from;
        EXPECT_EQ(FrameLoop::advance_round(at, c.speed, c.frames), c.wrapped) << c.from << " by " << c.speed;
        EXPECT_DOUBLE_EQ(at, c.to) << c.from << " by " << c.speed;
    }
}
