// Frames kept by key within a budget in bytes, the least recently used dropped first.
#include "platform/frame_cache.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace sky;

namespace {

QImage frame(int side) // side * side * 4 bytes
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    return img;
}

} // namespace

TEST(FrameCache, TheLeastRecentlyUsedGoFirstOnceTheBudgetIsPassed)
{
    const qint64 one = frame(10).sizeInBytes();
    FrameCache cache(3 * one);
    cache.put("a", frame(10));
    cache.put("b", frame(10));
    cache.put("c", frame(10));
    EXPECT_EQ(cache.bytes(), 3 * one);
    ASSERT_NE(cache.get("a"), nullptr); // a is now the most recent
    cache.put("d", frame(10));          // over budget: b, the least recent, goes
    EXPECT_EQ(cache.get("b"), nullptr);
    EXPECT_NE(cache.get("a"), nullptr);
    EXPECT_NE(cache.get("c"), nullptr);
    EXPECT_NE(cache.get("d"), nullptr);
    EXPECT_EQ(cache.bytes(), 3 * one);
    EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(FrameCache, TheNewestStaysEvenAloneOverTheBudget)
{
    FrameCache cache(100);
    cache.put("small", frame(2));
    cache.put("big", frame(20));
    EXPECT_EQ(cache.size(), 1u);
    ASSERT_NE(cache.get("big"), nullptr);
    EXPECT_EQ(cache.get("big")->size(), QSize(20, 20));
    EXPECT_EQ(cache.bytes(), frame(20).sizeInBytes());
}

TEST(FrameCache, AKeyPutAgainIsReplacedAndAPrefixDropsItsOwn)
{
    FrameCache cache(1 << 20);
    cache.put("pic\x1f"
              "0",
              frame(10));
    cache.put("pic\x1f"
              "0",
              frame(12));
    cache.put("pic\x1f"
              "1",
              frame(10));
    cache.put("picture\x1f"
              "0",
              frame(10));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytes(), frame(12).sizeInBytes() + 2 * frame(10).sizeInBytes());
    cache.drop_prefix("pic\x1f");
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.get("picture\x1f"
                        "0"),
              nullptr);
    EXPECT_EQ(cache.bytes(), frame(10).sizeInBytes());
}
