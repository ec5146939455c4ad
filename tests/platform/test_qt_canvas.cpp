// Pixels from the Qt canvas: shapes land where the logical coordinates say at any window
// scale, sprites come from SVG folders with or without a manifest, tint multiplies, a
// missing picture shows the placeholder, and text is measured as it is drawn.
#include "platform/qt_canvas.h"
#include "platform/qt_text_measure.h"
#include "platform/sprite_bank.h"

#include "support/files.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace sky;

void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace {

using sky::test::write_file;

// A bank with "dot" (a white 20 x 10 SVG, no manifest row) and "ghost" (a manifest row, no files).
struct Bank {
    QTemporaryDir dir;
    std::unique_ptr<SpriteBank> bank;
    Bank()
    {
        QDir(dir.path()).mkpath("sprites/dot");
        write_file(dir.path() + "/sprites/dot/0.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10' width='20' height='10'>"
                   "<rect x='0' y='0' width='20' height='10' fill='#ffffff'/></svg>");
        write_file(dir.path() + "/manifest.tsv",
                   "name\tframes\twidth\theight\torigin_x\torigin_y\tdaynight\tused_by\n"
                   "ghost\t2\t100\t50\t0\t0\tno\ttests\n");
        bank = std::make_unique<SpriteBank>(dir.path());
    }
};

// Paints on a 540 x 960 image, the logical canvas scaled by 0.5 as in the default window.
template <class F> QImage paint(const SpriteBank& bank, F&& draw)
{
    QImage img(540, 960, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.scale(0.5, 0.5);
    QtCanvas canvas(p, bank, 1080, 1920);
    draw(canvas);
    p.end();
    return img;
}

QColor at(const QImage& img, double logical_x, double logical_y)
{
    return img.pixelColor(static_cast<int>(logical_x / 2), static_cast<int>(logical_y / 2));
}

} // namespace

TEST(QtCanvas, ShapesLandAtTheirLogicalPlaceThroughTheWindowScale)
{
    Bank b;
    const QImage img = paint(*b.bank, [](Canvas& c) {
        c.rect(100, 100, 300, 200, Color(255, 0, 0));
        c.circle(600, 600, 50, Color(0, 255, 0));
        c.line(100, 1000, 900, 1000, Color(0, 0, 255), 20);
    });
    EXPECT_EQ(at(img, 200, 150), QColor(255, 0, 0));
    EXPECT_EQ(at(img, 320, 150), QColor(Qt::black));
    EXPECT_EQ(at(img, 600, 600), QColor(0, 255, 0));
    EXPECT_EQ(at(img, 600, 680), QColor(Qt::black));
    EXPECT_EQ(at(img, 500, 1000), QColor(0, 0, 255));
}

TEST(QtCanvas, SpritesComeFromTheirFolderTintedOrShowThePlaceholder)
{
    Bank b;
    const SpriteInfo dot = b.bank->info("dot");
    EXPECT_TRUE(dot.found);
    EXPECT_EQ(dot.frames, 1);
    EXPECT_DOUBLE_EQ(dot.width, 20);
    EXPECT_DOUBLE_EQ(dot.height, 10);
    EXPECT_DOUBLE_EQ(dot.origin_x, 10); // centred without a manifest row
    EXPECT_DOUBLE_EQ(dot.origin_y, 5);
    const SpriteInfo ghost = b.bank->info("ghost");
    EXPECT_TRUE(ghost.found);
    EXPECT_EQ(ghost.frames, 2);
    EXPECT_DOUBLE_EQ(ghost.width, 100);
    EXPECT_FALSE(b.bank->info("nowhere").found);

    const QImage img = paint(*b.bank, [](Canvas& c) {
        SpriteStyle s;
        s.scale_x = s.scale_y = 10; // 200 x 100, centred on (300, 300)
        s.tint = Color(255, 128, 0);
        c.sprite("dot", 0, 300, 300, s);
        c.sprite_stretched("dot", 0, 600, 100, 700, 200);
        c.sprite("ghost", 1, 100, 1200, SpriteStyle{}); // origin 0,0: covers 100..200 x 1200..1250
        c.sprite("nowhere", 0, 800, 800, SpriteStyle{});
        SpriteStyle big;
        big.scale_x = big.scale_y = 10;
        c.sprite("dot", 5, 800, 1500, big); // no such frame: 200 x 100 around (800, 1500)
    });
    EXPECT_EQ(at(img, 300, 300), QColor(255, 128, 0));
    EXPECT_EQ(at(img, 210, 300), QColor(255, 128, 0));
    EXPECT_EQ(at(img, 300, 360), QColor(Qt::black));
    EXPECT_EQ(at(img, 650, 150), QColor(Qt::white));
    EXPECT_EQ(at(img, 150, 1240), QColor(255, 0, 255));
    EXPECT_EQ(at(img, 190, 1260), QColor(Qt::black));
    EXPECT_EQ(at(img, 780, 790), QColor(255, 0, 255));
    EXPECT_EQ(at(img, 860, 1500), QColor(255, 0, 255));
}

TEST(QtCanvas, TextIsDrawnWhereItIsMeasured)
{
    Bank b;
    QtTextMeasure m;
    const std::string word = "Humidity";
    const double w = m.text_width(word, 30, false);
    const double h1 = m.text_height(word, 30, false);
    EXPECT_GT(w, 0);
    EXPECT_GT(m.text_width(word, 60, false), 1.9 * w);
    EXPECT_GE(m.text_width(word, 30, true), w);
    EXPECT_EQ(m.text_width("", 30, false), 0);
    const std::string body = "Take it easy today and keep warm, the pressure is falling fast";
    const double h3 = m.text_height(body, 30, false, 300);
    EXPECT_GT(h3, 2.5 * h1) << "wraps into several lines";
    EXPECT_GT(m.text_height("one\ntwo", 30, false), 1.5 * h1);

    // Centred on (540, 500): the ink spans about the measured width around the anchor.
    const QImage img = paint(*b.bank, [&](Canvas& c) {
        TextStyle s;
        s.points = 30;
        s.color = Color::white();
        s.halign = HAlign::center;
        s.valign = VAlign::middle;
        c.text(540, 500, word, s);
    });
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) > 100) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "something was drawn";
    EXPECT_NEAR((left + right + 1) / 2.0 * 2, 540, 8);
    EXPECT_NEAR((right + 1 - left) * 2, w, 8);
    EXPECT_LT(top * 2, 500);
    EXPECT_GT(bottom * 2, 500);
}
