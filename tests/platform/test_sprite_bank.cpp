// Animations kept as loops (one frame whole, the rest as the tiles that changed) give the
// same pixels as frames rendered on their own, in any order, take far less memory than
// their frames whole, and say where each frame differs from the one before; laid on a
// colour, they give their frames laid on it, and come off it exactly.
#include "platform/software_blend.h"
#include "platform/sprite_bank.h"
#include "support/files.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace sky;

namespace {

constexpr int kFrames = 12;

// "ball": a 240 x 240 picture with a soft backdrop and a disc that moves across it, one
// step a frame, and a corner that never changes.
struct LoopBank {
    QTemporaryDir dir;
    LoopBank()
    {
        QDir(dir.path()).mkpath("sprites/ball");
        for (int f = 0; f < kFrames; ++f)
            test::write_file(dir.path() + "/sprites/ball/" + QString::number(f) + ".svg",
                             QString("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 240 240' width='240' "
                                     "height='240'><rect x='0' y='0' width='60' height='60' fill='#3060a0' "
                                     "fill-opacity='0.5'/><circle cx='%1' cy='140' r='22' fill='#ffd080'/></svg>")
                                 .arg(40 + 14 * f)
                                 .toUtf8());
    }
    std::unique_ptr<SpriteBank> bank() const { return std::make_unique<SpriteBank>(dir.path()); }
};

// The first pixel where two frames differ that no rectangle covers; (-1, -1) when none.
QPoint uncovered(const QImage& a, const QImage& b, const std::vector<QRect>& rects)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) &&
                std::none_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(x, y); }))
                return {x, y};
    return {-1, -1};
}

} // namespace

TEST(SpriteBankLoops, FramesInAnyOrderMatchFramesRenderedOnTheirOwn)
{
    LoopBank files;
    const auto bank = files.bank();
    const QSize px(240, 240);
    // On in order and round the end, held, jumped back and forward.
    const int order[] = {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 5, 6, 3, 11, 0, 2};
    QImage held;
    for (int f : order) {
        const QImage got = bank->frame_image("ball", f, px);
        const QImage alone = files.bank()->frame_image("ball", f, px);
        ASSERT_FALSE(alone.isNull());
        EXPECT_EQ(got, alone) << "frame " << f;
        if (f == 4) held = got;
    }
    // A frame a caller still holds keeps its pixels while the loop moves on.
    EXPECT_EQ(held, files.bank()->frame_image("ball", 4, px));
}

TEST(SpriteBankLoops, APictureBackAndForthIsRenderedOnceAndStaysExact)
{
    // The home screen's weather icon: forward to its last frame, then between it and frame 1.
    // It reaches its full size (a loop of its own) part-way through.
    LoopBank files;
    const auto bank = files.bank();
    const QSize px(240, 240);
    std::vector<int> order;
    for (int f = 5; f < kFrames; ++f)
        order.push_back(f);
    for (int round = 0; round < 3; ++round) {
        for (int f = kFrames - 2; f >= 1; --f)
            order.push_back(f);
        for (int f = 2; f < kFrames; ++f)
            order.push_back(f);
    }
    qint64 once_back = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 7 + 10) once_back = bank->renders(); // forward to 11, back to 1
        const int f = order[k];
        EXPECT_EQ(bank->frame_image("ball", f, px), files.bank()->frame_image("ball", f, px)) << "step " << k;
    }
    // Each frame rendered once going forward and once the first time back; after that, none.
    EXPECT_LE(once_back, 2 * kFrames);
    EXPECT_EQ(bank->renders(), once_back);
}

TEST(SpriteBankLoops, ChangesBetweenNeighboursCoverEveryDifferingPixelAndTheLoopIsSmall)
{
    LoopBank files;
    const auto bank = files.bank();
    const QSize px(240, 240);
    for (int f = 0; f < kFrames; ++f) {
        const int next = (f + 1) % kFrames;
        const SpriteBank::FrameChanges c = bank->frame_changes("ball", f, next, px);
        ASSERT_TRUE(c.known);
        ASSERT_EQ(c.rendered, px);
        const QImage a = files.bank()->frame_image("ball", f, px), b = files.bank()->frame_image("ball", next, px);
        qint64 area = 0;
        for (const QRect& r : c.rects)
            area += static_cast<qint64>(r.width()) * r.height();
        EXPECT_LT(area, 240 * 240 / 4) << "frame " << f; // the disc's tiles, not the picture
        const QPoint missed = uncovered(a, b, c.rects);
        ASSERT_EQ(missed, QPoint(-1, -1)) << "from frame " << f;
        // The frame after the changes is the one drawn next.
        EXPECT_EQ(bank->frame_image("ball", next, px), b);
    }
    // The whole loop seen: one frame whole (and the one shown) plus the changed tiles.
    EXPECT_LT(bank->cached_bytes(), kFrames * 240 * 240 * 4 / 2);
}

TEST(SpriteBankLoops, LoopsNotDrawnSinceTheLastReleaseAreDropped)
{
    LoopBank files;
    const auto bank = files.bank();
    for (int f = 0; f < kFrames; ++f)
        bank->frame_image("ball", f, QSize(240, 240));
    bank->release_unused(); // drawn since the bank was made: kept
    EXPECT_GT(bank->cached_bytes(), 0);
    bank->release_unused(); // not drawn since: dropped
    EXPECT_EQ(bank->cached_bytes(), 0);
    EXPECT_EQ(bank->frame_image("ball", 3, QSize(240, 240)), files.bank()->frame_image("ball", 3, QSize(240, 240)));
}

TEST(SpriteBankLoops, ALoopLaidOnAColourGivesItsFramesOnItAndComesOffExactly)
{
    LoopBank files;
    const auto bank = files.bank();
    const QSize px(240, 240);
    auto laid = [&](int f, QRgb under) {
        const QImage alone = files.bank()->frame_image("ball", f, px);
        QImage out(px, QImage::Format_ARGB32_Premultiplied);
        blend_image_on(out, out.rect(), under, alone, QPoint());
        return out;
    };
    const QRgb sky = qRgb(194, 228, 236), night = qRgb(8, 69, 104);
    for (int f = 0; f < kFrames / 2; ++f)
        bank->frame_image("ball", f, px);
    // Not round yet: the caller lays it itself.
    EXPECT_TRUE(bank->frame_image_on("ball", kFrames / 2 - 1, px, sky).isNull());
    for (int f = kFrames / 2; f <= kFrames; ++f)
        bank->frame_image("ball", f % kFrames, px);
    const qint64 plain_bytes = bank->cached_bytes(), rendered = bank->renders();

    // On, round the end and jumped back: each frame as if laid on a fill of the colour.
    for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 5, 3}) {
        const QImage got = bank->frame_image_on("ball", f, px, sky);
        ASSERT_FALSE(got.isNull()) << "frame " << f;
        EXPECT_EQ(got, laid(f, sky)) << "frame " << f;
    }
    EXPECT_TRUE(bank->frame_image_on("ball", 4, px, night).isNull()) << "laid on another colour";
    // Each frame's own alpha kept beside it: a quarter more.
    EXPECT_LE(bank->cached_bytes(), plain_bytes + plain_bytes / 4 + 240 * 240);

    // Asked for as they are: off the colour again, the very pixels rendered.
    for (int f : {4, 5, 9, 2})
        EXPECT_EQ(bank->frame_image("ball", f, px), files.bank()->frame_image("ball", f, px));
    EXPECT_EQ(bank->frame_image_on("ball", 3, px, night), laid(3, night));
    EXPECT_EQ(bank->renders(), rendered) << "nothing rendered again for any of it";
}

TEST(SpriteBankLoops, ChangesAFewFramesApartCoverEveryDifferingPixel)
{
    // A frame run but not drawn between two: the picture moved on by two steps or more.
    LoopBank files;
    const auto bank = files.bank();
    const QSize px(240, 240);
    for (int f = 0; f <= kFrames; ++f)
        bank->frame_image("ball", f % kFrames, px);
    for (const auto& [a, b] : {std::pair{3, 5}, {10, 1}, {6, 10}}) {
        const SpriteBank::FrameChanges c = bank->frame_changes("ball", a, b, px);
        ASSERT_TRUE(c.known);
        const QPoint missed =
            uncovered(files.bank()->frame_image("ball", a, px), files.bank()->frame_image("ball", b, px), c.rects);
        EXPECT_EQ(missed, QPoint(-1, -1)) << "from " << a << " to " << b;
    }
}
