// A loop stepped either way gives each frame's very pixels, renders each frame once per
// loop, and holds only what changed between frames besides one frame whole.
#include "platform/picture_loop.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace sky;

namespace {

constexpr int kFrames = 10;
constexpr int kSide = 128;

// Frame f: a flat ground with a small square at a place of its own.
QImage drawn(int f)
{
    QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    img.fill(qRgba(20, 40, 80, 255));
    QPainter p(&img);
    p.fillRect(QRect(8 + 10 * f, 50, 12, 12), QColor(250, 200, 40, 180));
    return img;
}

struct Counting {
    int renders = 0;
    PictureLoop::Render render()
    {
        return [this](int f) {
            ++renders;
            return drawn(f);
        };
    }
};

} // namespace

TEST(PictureLoop, StepsEitherWayGiveEachFramesPixelsRenderingEachOnce)
{
    PictureLoop loop(kFrames);
    Counting c;
    EXPECT_EQ(loop.current_frame(), -1);
    ASSERT_EQ(loop.step(0, c.render()), drawn(0));
    for (int k = 1; k <= kFrames; ++k) { // round the end back to frame 0
        const QImage img = loop.step(1, c.render());
        EXPECT_EQ(loop.current_frame(), k % kFrames);
        ASSERT_EQ(img, drawn(k % kFrames)) << "frame " << k % kFrames;
    }
    // Each frame once, and the first again to learn the step back into it.
    EXPECT_EQ(c.renders, kFrames + 1);
    EXPECT_TRUE(loop.gone_round());
    // Far less than the frames whole: the first and the current frame, and the squares' tiles.
    EXPECT_LT(loop.bytes(), 3 * drawn(0).sizeInBytes());

    // Backwards: each step undone once rendered, then in place.
    for (int k = 0; k < 2 * kFrames; ++k) {
        const QImage img = loop.step(-1, c.render());
        ASSERT_EQ(img, drawn(loop.current_frame())) << "back to " << loop.current_frame();
    }
    const int once_each_way = 2 * kFrames + 1;
    EXPECT_EQ(c.renders, once_each_way);

    // A jump along the known steps renders nothing.
    ASSERT_EQ(loop.go_to(7, c.render()), drawn(7));
    ASSERT_EQ(loop.step(-3, c.render()), drawn(4));
    EXPECT_EQ(c.renders, once_each_way);
    ASSERT_NE(loop.changes_into(5), nullptr);
    EXPECT_FALSE(loop.changes_into(5)->empty());

    loop.reset();
    EXPECT_EQ(loop.current_frame(), -1);
    EXPECT_EQ(loop.changes_into(5), nullptr);
    EXPECT_FALSE(loop.gone_round());
    ASSERT_EQ(loop.go_to(3, c.render()), drawn(3));
    EXPECT_EQ(c.renders, once_each_way + 1);
}

TEST(PictureLoop, LaidOnAColourItsFramesAreOpaqueAndComeOffExactly)
{
    PictureLoop loop(kFrames);
    Counting c;
    for (int k = 0; k <= kFrames; ++k)
        loop.go_to(k % kFrames, c.render());
    ASSERT_TRUE(loop.gone_round());
    loop.lay_on(qRgb(255, 255, 255));
    ASSERT_TRUE(loop.under().has_value());
    const QImage on = loop.step(1, c.render());
    EXPECT_EQ(qAlpha(on.pixel(8 + 10 * 1 + 2, 55)), 255);
    loop.lift_off();
    EXPECT_FALSE(loop.under().has_value());
    EXPECT_EQ(loop.current(), drawn(1));
    EXPECT_EQ(loop.step(1, c.render()), drawn(2));
    EXPECT_EQ(c.renders, kFrames + 1); // nothing rendered once round
}

TEST(PictureLoop, AFrameThatCannotBeRenderedGivesANullImageAndLeavesTheLoopAsItWas)
{
    PictureLoop loop(kFrames);
    Counting c;
    loop.go_to(0, c.render());
    const PictureLoop::Render broken = [](int) { return QImage(); };
    EXPECT_TRUE(loop.step(1, broken).isNull());
    EXPECT_EQ(loop.current_frame(), 0);
    EXPECT_EQ(loop.step(1, c.render()), drawn(1));
}
