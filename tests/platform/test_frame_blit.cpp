// Blit forms laid on small images: only inside the clip and the image, at odd offsets of
// the image in the device, untouched at opacity 0 and exact at full opacity.
#include "platform/display_list.h"
#include "platform/frame_blit.h"
#include "platform/sprite_bank.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>
#include <string>

using namespace sky;

namespace {

constexpr QRgb kGround = 0xff204060; // the destination before
constexpr QRgb kInk = 0xffe0a010;    // opaque colour of every source

// An opaque source in kInk with one odd pixel at its top-left corner, to tell its placement.
QImage source(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(kInk);
    img.setPixel(0, 0, 0xff00ff00);
    return img;
}

struct Case {
    std::string name;
    Blit blit;
    QPoint origin; // the destination's top-left corner, device px
    QRect clip;    // device px
    QRect inked;   // device px sure to be kInk at full opacity (inside the clip)
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    Blit fill;
    fill.kind = Blit::Kind::fill;
    fill.rect = QRect(3, 5, 20, 9);
    fill.color = kInk;
    out.push_back({"fill past the left and top edges", fill, QPoint(7, 9), QRect(0, 0, 14, 30), QRect(7, 9, 7, 5)});
    out.push_back({"fill at an odd offset", fill, QPoint(1, 3), QRect(4, 6, 30, 30), QRect(4, 6, 19, 8)});

    Blit image;
    image.kind = Blit::Kind::image;
    image.image = source(9, 7);
    image.at = QPoint(11, 13);
    out.push_back(
        {"image past the right and bottom edges", image, QPoint(5, 7), QRect(0, 0, 100, 100), QRect(12, 13, 8, 6)});
    out.push_back({"image cut by the clip", image, QPoint(3, 1), QRect(14, 15, 3, 2), QRect(14, 15, 3, 2)});

    Blit scaled;
    scaled.kind = Blit::Kind::scaled;
    scaled.image = source(6, 5);
    scaled.image.setPixel(0, 0, kInk);
    scaled.target = QRectF(9, 11, 12, 10);
    out.push_back({"stretched at an odd offset", scaled, QPoint(5, 3), QRect(0, 0, 40, 40), QRect(9, 11, 12, 10)});
    out.push_back({"stretched past the edge", scaled, QPoint(15, 15), QRect(0, 0, 40, 40), QRect(15, 15, 6, 6)});

    Blit turned;
    turned.kind = Blit::Kind::turned;
    turned.image = source(8, 8);
    turned.image.setPixel(0, 0, kInk);
    // A quarter turn about the device point (16, 16): device px to the image's px.
    turned.to_image = (QTransform().translate(16, 16).rotate(90).translate(-4, -4)).inverted();
    out.push_back({"turned at an odd offset", turned, QPoint(3, 5), QRect(0, 0, 40, 40), QRect(13, 13, 6, 6)});
    return out;
}

} // namespace

TEST(FrameBlit, EachFormLaysOnlyInsideItsClipAndExactlyAtFullOpacity)
{
    for (const Case& c : cases()) {
        for (const double opacity : {0.0, 1.0}) {
            SCOPED_TRACE(c.name + (opacity == 0 ? ", opacity 0" : ", opacity 1"));
            QImage dst(17, 15, QImage::Format_RGB32);
            dst.fill(kGround);
            Blit b = c.blit;
            b.opacity = opacity;
            const QRect clips[] = {c.clip};
            lay_blit(b, dst, c.origin, clips);
            const QRect area = c.clip.intersected(QRect(c.origin, dst.size()));
            for (int y = 0; y < dst.height(); ++y)
                for (int x = 0; x < dst.width(); ++x) {
                    const QPoint device = QPoint(x, y) + c.origin;
                    const QRgb px = dst.pixel(x, y);
                    if (opacity == 0 || !area.contains(device)) {
                        ASSERT_EQ(px, kGround) << "touched at device " << device.x() << "," << device.y();
                    } else if (c.inked.intersected(area).contains(device)) {
                        ASSERT_EQ(px, kInk) << "at device " << device.x() << "," << device.y();
                    }
                }
        }
    }
}

TEST(FrameBlit, AnImageLandsWithItsFirstPixelWhereItIsPlaced)
{
    Blit b;
    b.kind = Blit::Kind::image;
    b.image = source(4, 4);
    b.at = QPoint(9, 6);
    QImage dst(10, 10, QImage::Format_ARGB32_Premultiplied);
    dst.fill(kGround);
    const QRect clips[] = {QRect(0, 0, 100, 100)};
    lay_blit(b, dst, QPoint(5, 3), clips);
    EXPECT_EQ(dst.pixel(4, 3), 0xff00ff00u);
    EXPECT_EQ(dst.pixel(5, 4), kInk);
    EXPECT_EQ(dst.pixel(3, 3), kGround);
}

TEST(FrameBlit, FormsFollowThePlacementAndTheImagesSize)
{
    QTemporaryDir dir;
    SpriteBank bank(dir.path());
    QImage square(10, 10, QImage::Format_ARGB32_Premultiplied);
    square.fill(kInk);
    bank.add_image("square", square);

    FramePlacement one;
    one.device = QSize(1080, 1920);
    FramePlacement half = one;
    half.scale = 0.5;
    half.device = QSize(540, 960);
    FramePlacement odd = one;
    odd.offset_x = 0.5;

    ShapeOp shape;
    shape.x1 = 10, shape.y1 = 20, shape.x2 = 30, shape.y2 = 41;
    shape.color = Color{1, 2, 3};
    const DrawOp rect = shape;
    const auto f = blit_form(rect, one, bank, false);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->kind, Blit::Kind::fill);
    EXPECT_EQ(f->rect, QRect(10, 20, 20, 21));
    // Off whole pixels its edges are antialiased: QPainter's.
    EXPECT_FALSE(blit_form(rect, odd, bank, false).has_value());
    EXPECT_FALSE(lays_flat(rect, odd, bank));

    SpriteStyle still;
    const DrawOp sprite = SpriteOp{"square", 0, 100, 100, still};
    const auto own = blit_form(sprite, one, bank, false);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->kind, Blit::Kind::image);
    EXPECT_EQ(own->at, QPoint(95, 95));
    const auto small = blit_form(sprite, half, bank, false);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->image.size(), QSize(5, 5)); // rendered at the size it is drawn
    EXPECT_TRUE(lays_flat(sprite, one, bank));

    SpriteStyle turned;
    turned.angle = 30;
    const auto t = blit_form(SpriteOp{"square", 0, 100, 100, turned}, one, bank, false);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->kind, Blit::Kind::turned);
    EXPECT_FALSE(lays_flat(SpriteOp{"square", 0, 100, 100, turned}, one, bank));
}
