// The frame renderer paints only what changed, yet every frame must look as if painted
// whole: a run of frames is compared, frame by frame, with a fresh renderer's painting of
// the same list. The repainted region is checked to be small where little changed.
#include "platform/display_list.h"
#include "platform/qt_frame_renderer.h"
#include "platform/sprite_bank.h"
#include "support/files.h"
#include "support/pixels.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace sky;
using sky::test::largest_difference;

namespace {

using sky::test::write_file;

// "pic": a 400 x 400 picture in two frames that differ only in a 20 x 20 square;
// "dot": a 40 x 40 disc.
struct Bank {
    // Declared before the bank, so the files are removed only after the bank is gone.
    QTemporaryDir dir;
    std::unique_ptr<SpriteBank> bank;
    Bank()
    {
        QDir(dir.path()).mkpath("sprites/pic");
        QDir(dir.path()).mkpath("sprites/dot");
        // The background is half transparent, so painting it again over its own old pixels would
        // change the colour and show up in the comparison.
        const QByteArray head =
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 400' width='400' height='400'>"
            "<rect x='0' y='0' width='400' height='400' fill='#3080c0' fill-opacity='0.5'/>"
            "<circle cx='200' cy='200' r='150' fill='#ffffff'/>";
        write_file(dir.path() + "/sprites/pic/0.svg", head + "</svg>");
        write_file(dir.path() + "/sprites/pic/1.svg",
                   head + "<rect x='40' y='40' width='20' height='20' fill='#ff0000'/></svg>");
        write_file(dir.path() + "/sprites/dot/0.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40' width='40' height='40'>"
                   "<circle cx='20' cy='20' r='20' fill='#20a060'/></svg>");
        // The columns are separated by tabs. The dot's origin of 20, 20 is the centre of its
        // picture, so it is placed and turned about its middle.
        write_file(dir.path() + "/manifest.tsv", "name\tframes\twidth\theight\torigin_x\torigin_y\tdaynight\tused_by\n"
                                                 "pic\t2\t400\t400\t0\t0\tno\ttests\n"
                                                 "dot\t1\t40\t40\t20\t20\tno\ttests\n");
        // Built last, when the pictures and the manifest are on disk.
        bank = std::make_unique<SpriteBank>(dir.path());
    }
};

// One frame of a small scene; the knobs are what the steps below change.
struct Scene {
    double circle_x = 300;
    std::string label = "Brighton";
    int picture_frame = 0;
    bool extra_bar = false;
    bool with_dot = true;

    // Builds a whole new list each time; the renderer has to find the differences by itself. The
    // order of the calls is the order of painting.
    DisplayList draw() const
    {
        DisplayList d;
        d.rect(0, 0, 1080, 1920, Color{240, 240, 240});
        d.sprite_stretched("pic", picture_frame, 0, 0, 1080, 1920, 0.8);
        d.circle(circle_x, 500, 120, Color{230, 90, 90});
        // Inserted in mid-list, so the text, dots and line after it move to other positions
        // without changing themselves.
        if (extra_bar) d.round_rect(100, 900, 980, 1000, 30, Color{0, 60, 100}, 0.7);
        TextStyle t;
        t.points = 40;
        t.halign = HAlign::center;
        t.color = Color{0, 40, 80};
        d.text(540, 1200, label, t);
        if (with_dot) d.sprite("dot", 0, 800, 1500, SpriteStyle{});
        SpriteStyle turned;
        turned.angle = 30;
        d.sprite("dot", 0, 200, 1600, turned);
        d.line(100, 1800, 900, 1750, Color{20, 20, 20}, 6);
        return d;
    }
};

double share(const QRegion& r, const QtFrameRenderer::Placement& where)
{
    // The rectangles of a QRegion do not overlap, so their areas can simply be added. An empty
    // region gives 0.
    double px = 0;
    for (const QRect& rect : r)
        px += static_cast<double>(rect.width()) * rect.height();
    return px / (static_cast<double>(where.device.width()) * where.device.height());
}

QImage whole(const SpriteBank& bank, const Scene& s, const QtFrameRenderer::Placement& where)
{
    // With no earlier frame to reuse, this renderer paints everything and serves as the reference.
    QtFrameRenderer fresh(bank);
    fresh.render(s.draw(), where);
    return fresh.image();
}

TEST(FrameRenderer, EveryFrameLooksPaintedWholeAndOnlyChangesAreRepainted)
{
    Bank b;
    QtFrameRenderer renderer(*b.bank);
    // At scale 0.5 the 1080 x 1920 scene fills the 540 x 960 image exactly.
    const QtFrameRenderer::Placement where{{540, 960}, 0.5, 0, 0, 1920};
    Scene s;

    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        // An upper limit, not an expected value, as the renderer may repaint somewhat more than
        // the changed shape.
        double at_most; // share of the screen repainted
    };
    // The limits leave some room. The circle moving from 300 to 340 touches 280 x 240 logical
    // pixels, about 3.2% of 1080 x 1920, against 5% allowed. The red square, stretched to 54 x 96,
    // is about 0.25% against 2%. The bar of 880 x 100 is about 4.2% against 6%.
    const std::vector<Step> steps{
        {"first frame", [](Scene&) {}, 1.0},
        {"nothing changed", [](Scene&) {}, 0.0},
        {"the circle moved", [](Scene& s) { s.circle_x = 340; }, 0.05},
        {"the label changed", [](Scene& s) { s.label = "Brighton and Hove"; }, 0.05},
        {"the picture's frame moved on", [](Scene& s) { s.picture_frame = 1; }, 0.02},
        {"a bar was added", [](Scene& s) { s.extra_bar = true; }, 0.06},
        {"held still, now laid from its own layer", [](Scene&) {}, 0.0},
        {"the dot went", [](Scene& s) { s.with_dot = false; }, 0.01},
        {"the bar went and the circle moved back",
         [](Scene& s) {
             // Two separate places change in one frame: about 4.2% for the bar and 3.2% for the
             // circle, together under the 10% allowed.
             s.extra_bar = false;
             s.circle_x = 300;
         },
         0.1},
    };
    for (const Step& step : steps) {
        // The scene is not reset, so each step builds on the ones before and their order matters.
        step.change(s);
        const QRegion repainted = renderer.render(s.draw(), where);
        EXPECT_LE(share(repainted, where), step.at_most) << step.what;
        // Run after each step, since a wrongly kept region could be painted over later and go
        // unnoticed at the end. Differences of up to 2 are accepted.
        EXPECT_LE(largest_difference(renderer.image(), whole(*b.bank, s, where)), 2) << step.what;
    }
}

// A screen at rest over a moving picture, as the home screen is: a backdrop with a picture
// stepping at half a frame per frame, and cards, a disc and texts above it, each drawn by
// a widget of its own.
struct Layers {
    int step = 0;
    std::string temperature = "20";
    bool card_below = true;
    bool badge = false; // over the square where the picture's frames differ

    DisplayList draw() const
    {
        DisplayList d;
        d.begin_widget(1);
        d.rect(0, 0, 1080, 1920, Color{240, 240, 240});
        d.sprite_stretched("pic", (step / 2) % 2, 0, 0, 1080, 1920, 0.8);
        TextStyle t;
        t.points = 40;
        t.halign = HAlign::center;
        t.color = Color{0, 40, 80};
        d.begin_widget(2);
        d.round_rect(100, 300, 980, 700, 40, Color::white(), 0.9);
        d.text(540, 400, "Good Day", t);
        d.begin_widget(3);
        d.circle(300, 1000, 150, Color{60, 180, 150});
        d.text(300, 1000, temperature, t);
        if (card_below) {
            d.begin_widget(4);
            d.round_rect(100, 1400, 980, 1700, 40, Color::white(), 0.9);
            d.text(540, 1550, "Don't miss the sunshine", t);
        }
        if (badge) {
            d.begin_widget(5);
            d.round_rect(60, 120, 240, 360, 20, Color{250, 200, 60}, 0.6);
        }
        return d;
    }
};

TEST(FrameRenderer, StillLayersAreRetainedAndRebuiltOnlyWhereAWidgetChanged)
{
    Bank b;
    QtFrameRenderer renderer(*b.bank);
    const QtFrameRenderer::Placement where{{540, 960}, 0.5, 0, 0, 1920};
    Layers s;
    auto frame = [&](const char* what) {
        const QRegion changed = renderer.render(s.draw(), where);
        QtFrameRenderer fresh(*b.bank);
        fresh.render(s.draw(), where);
        EXPECT_LE(largest_difference(renderer.image(), fresh.image()), 2) << what << ", step " << s.step;
        ++s.step;
        return changed;
    };
    for (int i = 0; i < 3 * QtFrameRenderer::kJoinFrames; ++i)
        frame("settling");
    const QtFrameRenderer::Stats settled = renderer.stats();
    EXPECT_GT(settled.surfaces, 0);

    // The picture moving on under them: the backdrop repainted where it moved, the
    // surfaces above laid again, never rebuilt.
    for (int i = 0; i < 10; ++i)
        frame("the picture moving on");
    EXPECT_EQ(renderer.stats().rebuilt_pixels, settled.rebuilt_pixels);
    EXPECT_GT(renderer.stats().backdrop_pixels, settled.backdrop_pixels);

    // One widget's text changes once: its surface is rebuilt where that text was and is.
    s.temperature = "21";
    frame("a new temperature");
    const std::int64_t rebuilt = renderer.stats().rebuilt_pixels - settled.rebuilt_pixels;
    EXPECT_GT(rebuilt, 0);
    const double disc = (300.0 / 2 + 8) * (300.0 / 2 + 8); // the disc's box, device px
    EXPECT_LE(rebuilt, disc);
    for (int i = 0; i < 10; ++i)
        frame("at rest again");
    EXPECT_EQ(renderer.stats().rebuilt_pixels - settled.rebuilt_pixels, rebuilt);

    // A widget gone: rebuilt at most where it was, the card's box.
    const std::int64_t before_gone = renderer.stats().rebuilt_pixels;
    s.card_below = false;
    frame("the lower card gone");
    EXPECT_LE(renderer.stats().rebuilt_pixels - before_gone, (880.0 / 2 + 8) * (300.0 / 2 + 8));
}

// At rest the picture's steps go straight to the screen; whatever then changes over the
// picture must find the backdrop as the screen shows it, on a step of the picture's or
// between two.
TEST(FrameRenderer, WhatChangesOverAPictureAtRestFindsTheBackdropAsShown)
{
    Bank b;
    const QtFrameRenderer::Placement where{{540, 960}, 0.5, 0, 0, 1920};
    for (bool into_target : {true, false}) {
        QtFrameRenderer renderer(*b.bank);
        renderer.paint_steps_into_target(into_target);
        Layers s;
        for (int i = 0; i < 3 * QtFrameRenderer::kJoinFrames + 1; ++i) {
            renderer.render(s.draw(), where);
            ++s.step;
        }
        for (int i = 0; i < 8; ++i) {
            s.badge = i % 3 == 1;
            renderer.render(s.draw(), where);
            QtFrameRenderer fresh(*b.bank);
            fresh.render(s.draw(), where);
            EXPECT_LE(largest_difference(renderer.image(), fresh.image()), 2)
                << "step " << s.step << (into_target ? ", steps into the target" : ", steps into the backdrop");
            ++s.step;
        }
    }
}

TEST(FrameRenderer, AFrameThatChangedNoPixelRepaintsNothing)
{
    Bank b;
    QtFrameRenderer renderer(*b.bank);
    const QtFrameRenderer::Placement where{{540, 960}, 0.5, 0, 0, 1920};
    Layers s;
    renderer.render(s.draw(), where);
    // Once, as the still layers are first flattened into their surface, their pixels are
    // laid again (blended from the surface, a pixel may round differently); never after.
    int repaints = 0;
    for (int i = 0; i < 3 * QtFrameRenderer::kJoinFrames; ++i) {
        const QRegion r = renderer.render(s.draw(), where);
        repaints += !r.isEmpty();
        if (i > QtFrameRenderer::kJoinFrames) {
            EXPECT_TRUE(r.isEmpty()) << "frame " << i;
        }
    }
    EXPECT_LE(repaints, 1);
}

TEST(FrameRenderer, ANewPlacementOrAReplacedImageRepaintsEverything)
{
    Bank b;
    QtFrameRenderer renderer(*b.bank);
    Scene s;
    const QtFrameRenderer::Placement tall{{540, 960}, 0.5, 0, 0, 1920};
    renderer.render(s.draw(), tall);

    // A wide window: the canvas between black bars.
    const QtFrameRenderer::Placement wide{{800, 600}, 0.3125, 175, 0, 1920};
    // The scale is 600 / 1920 = 0.3125. The share is taken of the whole 800 x 600 image, so the
    // bars must be repainted too.
    EXPECT_DOUBLE_EQ(share(renderer.render(s.draw(), wide), wide), 1.0);
    EXPECT_LE(largest_difference(renderer.image(), whole(*b.bank, s, wide)), 2);
    // Left of the canvas, which starts at x = 175; the next check looks beyond the scene's right
    // edge.
    EXPECT_EQ(renderer.image().pixel(10, 300), qRgb(0, 0, 0));
    EXPECT_EQ(renderer.image().pixel(790, 300), qRgb(0, 0, 0));

    QImage red(40, 40, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    // The draw list stays the same as in the frame before, so only the replaced picture can cause
    // the full repaint.
    b.bank->add_image("dot", red);
    EXPECT_DOUBLE_EQ(share(renderer.render(s.draw(), wide), wide), 1.0);
    EXPECT_LE(largest_difference(renderer.image(), whole(*b.bank, s, wide)), 2);

    // Scene, placement and pictures are all unchanged here; without this call the next frame would
    // have nothing to repaint.
    renderer.invalidate();
    EXPECT_DOUBLE_EQ(share(renderer.render(s.draw(), wide), wide), 1.0);
}

} // namespace

TEST(FrameRenderer, ABackdropsLoopLaidOnItsFillLooksAsItDidEachFrame)
{
    // A looping picture, translucent, on a fill that holds still, under a card and a badge
    // that comes and goes: once it has gone round, the bank holds it laid on the fill, and
    // every frame must still look as a renderer with a bank of its own, seeing it for the
    // first time, draws it.
    QTemporaryDir dir;
    constexpr int kFrames = 10;
    QDir(dir.path()).mkpath("sprites/wave");
    for (int f = 0; f < kFrames; ++f)
        write_file(dir.path() + "/sprites/wave/" + QString::number(f) + ".svg",
                   QString("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 400' width='400' height='400'>"
                           "<rect x='0' y='0' width='400' height='400' fill='#7ac0e0' fill-opacity='0.4'/>"
                           "<rect x='%1' y='60' width='90' height='280' fill='#ffecaa' fill-opacity='0.6'/>"
                           "<circle cx='200' cy='%2' r='50' fill='#ffffff'/></svg>")
                       .arg(20 + 25 * f)
                       .arg(100 + 20 * f)
                       .toUtf8());
    write_file(dir.path() + "/manifest.tsv", "name\tframes\twidth\theight\torigin_x\torigin_y\tdaynight\tused_by\n"
                                             "wave\t10\t400\t400\t0\t0\tno\ttests\n");
    const Color fill{194, 228, 236};
    auto frame = [&](int step, double opacity) {
        DisplayList d;
        d.begin_widget(1);
        d.rect(0, 0, 1080, 1920, fill);
        d.begin_widget(2);
        d.sprite_stretched("wave", step % kFrames, 0, 0, 1080, 1920, opacity);
        d.begin_widget(3);
        d.round_rect(100, 1400, 980, 1700, 40, Color::white(), 0.9);
        if (step % 3 == 1) { // coming and going over where the picture moves
            d.begin_widget(4);
            d.round_rect(200, 300, 700, 900, 30, Color{250, 200, 60}, 0.6);
        }
        return d;
    };
    const QtFrameRenderer::Placement phone{{540, 960}, 0.5, 0, 0, 1920}, large{{1080, 1920}, 1, 0, 0, 1920};
    for (const auto& where : {phone, large})
        for (double opacity : {1.0, 0.8}) {
            SCOPED_TRACE(::testing::Message() << where.device.width() << " px wide, opacity " << opacity);
            SpriteBank bank(dir.path());
            QtFrameRenderer renderer(bank);
            // Compared over the last few steps, round the loop's end.
            const int steps = 2 * kFrames + QtFrameRenderer::kJoinFrames + 12;
            for (int step = 0; step < steps; ++step) {
                renderer.render(frame(step, opacity), where);
                if (step < steps - 5) continue;
                SpriteBank own(dir.path());
                QtFrameRenderer fresh(own);
                fresh.render(frame(step, opacity), where);
                // Stretched, the picture laid on its fill first is sampled with the fill in
                // it: across a hard edge a channel may round up to 3 levels apart.
                EXPECT_LE(largest_difference(renderer.image(), fresh.image()), where.scale < 1 ? 2 : 3)
                    << "step " << step;
            }
            // And it was the loop laid on the fill that drew them.
            EXPECT_FALSE(
                bank.frame_image_on("wave", (steps - 1) % kFrames, where.device, qRgb(194, 228, 236)).isNull());
        }
}
