// The renderer's own fills and image blends against QPainter drawing the same thing:
// within a couple of levels per channel (the two round differently), inside the clip
// only, and nothing past the destination's edges.
#include "platform/software_blend.h"
#include "support/pixels.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <string>

using namespace sky;
using sky::test::largest_difference;

namespace {

// A picture with every kind of pixel: clear, solid, and translucent in a gradient.
QImage picture(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(255, 40, 0, 0));
    g.setColorAt(0.5, QColor(20, 200, 90, 140));
    g.setColorAt(1, QColor(0, 60, 250, 255));
    p.fillRect(QRect(w / 8, 0, w - w / 4, h), g);
    p.fillRect(QRect(0, h / 3, w / 3, h / 3), QColor(250, 250, 30));
    p.end();
    return img;
}

QImage backdrop(QImage::Format format)
{
    QImage img(120, 90, format);
    img.fill(QColor(30, 90, 160));
    QPainter p(&img);
    p.fillRect(QRect(0, 45, 120, 45), QColor(220, 230, 240));
    p.end();
    return img;
}

bool same_outside(const QImage& a, const QImage& b, const QRect& inside)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

struct ImageCase {
    std::string name;
    QImage::Format format;
    QSize source;
    QRectF target; // equal in size to the source: laid pixel for pixel
    double opacity;
    QRect clip;
};

class BlendImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BlendImage, MatchesQPainterInsideTheClipAndTouchesNothingElse)
{
    const ImageCase& c = GetParam();
    const QImage src = picture(c.source.width(), c.source.height());
    QImage ours = backdrop(c.format), theirs = ours;
    const QImage before = ours;
    const bool one_to_one = c.target.size() == QSizeF(c.source);
    if (one_to_one)
        blend_image(ours, c.clip, src, c.target.topLeft().toPoint(), c.opacity);
    else
        blend_image_scaled(ours, c.clip, src, c.target, c.opacity);

    QPainter p(&theirs);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(c.clip);
    p.setOpacity(c.opacity);
    if (one_to_one)
        p.drawImage(c.target.topLeft().toPoint(), src);
    else
        p.drawImage(c.target, src);
    p.end();

    // Pixels on a scaled target's edge may go either way: compare the inside.
    const QRect inside =
        c.clip.intersected(ours.rect())
            .intersected(one_to_one ? c.target.toAlignedRect() : c.target.toAlignedRect().adjusted(1, 1, -1, -1));
    EXPECT_LE(largest_difference(ours, theirs, inside), 3);
    EXPECT_TRUE(same_outside(ours, before, c.clip.intersected(c.target.toAlignedRect())));
}

// A backdrop's fill and its picture laid in one pass: the very pixels of the fill of the
// whole clip followed by the blend, and nothing outside the clip.
TEST_P(BlendImage, LaidOnAColourIsTheFillThenTheBlend)
{
    const ImageCase& c = GetParam();
    const QImage src = picture(c.source.width(), c.source.height());
    const QRgb under = qRgb(240, 200, 120);
    QImage in_two = backdrop(c.format), in_one = in_two;
    const bool one_to_one = c.target.size() == QSizeF(c.source);
    blend_fill(in_two, c.clip, c.clip, under);
    if (one_to_one) {
        blend_image(in_two, c.clip, src, c.target.topLeft().toPoint(), c.opacity);
        blend_image_on(in_one, c.clip, under, src, c.target.topLeft().toPoint(), c.opacity);
    } else {
        blend_image_scaled(in_two, c.clip, src, c.target, c.opacity);
        blend_image_scaled_on(in_one, std::span<const QRect>(&c.clip, 1), under, src, c.target, c.opacity);
    }
    EXPECT_EQ(in_one, in_two);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlendImage,
    ::testing::Values(
        ImageCase{"pixel_for_pixel", QImage::Format_RGB32, {60, 40}, {10, 20, 60, 40}, 1, {0, 0, 120, 90}},
        ImageCase{"translucent", QImage::Format_ARGB32_Premultiplied, {60, 40}, {10, 20, 60, 40}, 0.4, {0, 0, 120, 90}},
        ImageCase{"clipped", QImage::Format_RGB32, {60, 40}, {10, 20, 60, 40}, 1, {30, 25, 17, 9}},
        ImageCase{"past_the_edges", QImage::Format_RGB32, {60, 40}, {-20, 70, 60, 40}, 1, {-50, -50, 300, 300}},
        ImageCase{"doubled", QImage::Format_RGB32, {50, 40}, {10, 5, 100, 80}, 1, {0, 0, 120, 90}},
        ImageCase{
            "doubled_clipped_at_odd_columns", QImage::Format_RGB32, {50, 40}, {10, 5, 100, 80}, 1, {33, 11, 41, 23}},
        ImageCase{"doubled_translucent", QImage::Format_RGB32, {50, 40}, {0, 0, 100, 80}, 0.5, {0, 0, 120, 90}},
        ImageCase{"stretched_unevenly", QImage::Format_RGB32, {40, 30}, {7.5, 3.25, 97, 61.5}, 1, {0, 0, 120, 90}},
        ImageCase{"shrunk", QImage::Format_ARGB32_Premultiplied, {80, 60}, {20, 10, 40, 30}, 1, {0, 0, 120, 90}},
        ImageCase{"clear", QImage::Format_RGB32, {60, 40}, {10, 20, 60, 40}, 0, {0, 0, 120, 90}}),
    [](const auto& info) { return info.param.name; });

TEST(BlendImageScaled, SeveralClipsPaintAsEachAlone)
{
    const QImage src = picture(50, 40);
    const std::vector<QRect> clips{{0, 0, 40, 20}, {50, 0, 30, 20}, {13, 41, 70, 9}};
    QImage together = backdrop(QImage::Format_RGB32), apart = together;
    blend_image_scaled(together, clips, src, QRectF(10, 5, 100, 80));
    for (const QRect& c : clips)
        blend_image_scaled(apart, c, src, QRectF(10, 5, 100, 80));
    EXPECT_EQ(together, apart);
}

// A turned image against QPainter turning it smoothly: alike inside, and beyond the
// image's corners nothing but what its last texels fade into.
TEST(BlendImageTransformed, MatchesQPainterTurningTheImage)
{
    const QImage src = picture(40, 24);
    for (double angle : {30.0, -75.0, 180.0}) {
        for (double opacity : {1.0, 0.6}) {
            QTransform to_device;
            to_device.translate(60, 45);
            to_device.rotate(angle);
            to_device.scale(1.5, 1.5);
            to_device.translate(-20, -12);
            QImage ours = backdrop(QImage::Format_RGB32), theirs = ours;
            const QImage before = ours;
            const QRect clip(0, 0, 120, 90);
            blend_image_transformed(ours, std::span<const QRect>(&clip, 1), src, to_device.inverted(), opacity);
            QPainter p(&theirs);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing);
            p.setOpacity(opacity);
            p.setTransform(to_device);
            p.drawImage(QPointF(0, 0), src);
            p.end();
            // Inside the image less its outer texel the two sample alike, within what QPainter's
            // bilinear weights in sixteenths make of a hard edge (up to 16 levels).
            const QPolygon core = to_device.map(QPolygonF(QRectF(1.5, 1.5, 37, 21))).toPolygon();
            const QRect box = core.boundingRect().intersected(ours.rect());
            int worst = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (!core.containsPoint(QPoint(x, y), Qt::OddEvenFill)) continue;
                    const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, 16) << "angle " << angle << ", opacity " << opacity;
            // Beyond the image grown by a texel, untouched.
            const QPolygon reach = to_device.map(QPolygonF(QRectF(-1, -1, 42, 26))).toPolygon();
            bool kept = true;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x)
                    if (!reach.containsPoint(QPoint(x, y), Qt::OddEvenFill) && ours.pixel(x, y) != before.pixel(x, y))
                        kept = false;
            EXPECT_TRUE(kept) << "angle " << angle;
        }
    }
}

TEST(BlendFill, MatchesQPainterOpaqueAndTranslucent)
{
    for (double opacity : {1.0, 0.3}) {
        QImage ours = backdrop(QImage::Format_RGB32), theirs = ours;
        const QRect clip(5, 5, 100, 70), rect(-10, 30, 60, 200);
        blend_fill(ours, clip, rect, qRgb(200, 100, 50), opacity);
        QPainter p(&theirs);
        p.setClipRect(clip);
        p.setOpacity(opacity);
        p.fillRect(rect, QColor(200, 100, 50));
        p.end();
        EXPECT_LE(largest_difference(ours, theirs, ours.rect()), 1) << "opacity " << opacity;
    }
}

TEST(BlendImage, ANullOrForeignImageDrawsNothing)
{
    QImage dst = backdrop(QImage::Format_RGB32);
    const QImage before = dst;
    blend_image(dst, dst.rect(), QImage(), QPoint(0, 0));
    blend_image(dst, dst.rect(), QImage(10, 10, QImage::Format_Grayscale8), QPoint(0, 0));
    blend_image_scaled(dst, dst.rect(), picture(10, 10), QRectF(0, 0, 0, 50));
    EXPECT_EQ(dst, before);
}

} // namespace
