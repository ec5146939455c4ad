// Where the canvas lands in the window: a phone-shaped window filled edge to edge, a wide
// one with black bars at the sides, a tall one with bars above and below, the pointer
// mapped through the bars; and after a stall, the lost time dropped rather than run fast.

#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace sky;

struct Shape {
    double w, h;
    // Expected, from the canvas's shape: 1080 wide, 1920 (9:16) to 2520 (21:9) high.
    double scale, offset_x, offset_y, logical_height;
};

void expect_placed(const Shape& s)
{
    SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
    const AppWindow::Placement p = AppWindow::place(s.w, s.h);
    EXPECT_NEAR(p.scale, s.scale, 1e-9);
    EXPECT_NEAR(p.offset_x, s.offset_x, 1e-9);
    EXPECT_NEAR(p.offset_y, s.offset_y, 1e-9);
    EXPECT_NEAR(p.logical_height, s.logical_height, 1e-9);
    // The canvas and its bars fill the window exactly, the bars equal on either side.
    EXPECT_NEAR(2 * p.offset_x + kCanvasWidth * p.scale, s.w, 1e-9);
    EXPECT_NEAR(2 * p.offset_y + p.logical_height * p.scale, s.h, 1e-9);
}

TEST(AppWindowPlace, APhoneShapedWindowIsFilledEdgeToEdge)
{
    const Shape shapes[] = {
        {1080, 1920, 1, 0, 0, 1920},         // 16:9 at the canvas's own size
        {540, 960, 0.5, 0, 0, 1920},         // the desktop window
        {1440, 3200, 1440.0 / 1080, 0, 0, 2400}, // 20:9
        {1125, 2436, 1125.0 / 1080, 0, 0, 2436 * 1080.0 / 1125}, // 19.5:9
        {1080, 2520, 1, 0, 0, 2520},         // 21:9 exactly
    };
    for (const Shape& s : shapes) expect_placed(s);
}

TEST(AppWindowPlace, AWideWindowHasBarsAtTheSides)
{
    // The height decides: the whole 1920 logical px of the portrait fill it, the 1080 wide
    // canvas in the middle.
    const Shape shapes[] = {
        {1920, 1080, 1080.0 / 1920, (1920 - 607.5) / 2, 0, 1920},
        {960, 540, 540.0 / 1920, (960 - 303.75) / 2, 0, 1920},
        {1000, 1000, 1000.0 / 1920, (1000 - 1080 * 1000.0 / 1920) / 2, 0, 1920},
        {1080, 1440, 0.75, 135, 0, 1920}, // 4:3, a tablet
        {1081, 1920, 1, 0.5, 0, 1920},    // a pixel wider than 9:16
    };
    for (const Shape& s : shapes) expect_placed(s);
}

TEST(AppWindowPlace, ATallWindowHasBarsAboveAndBelow)
{
    // The width decides the scale; the canvas stops at 2520 logical px, centred.
    const Shape shapes[] = {
        {1080, 3000, 1, 0, 240, 2520},
        {500, 2000, 500.0 / 1080, 0, (2000 - 2520 * 500.0 / 1080) / 2, 2520},
    };
    for (const Shape& s : shapes) expect_placed(s);
}

TEST(AppWindowPlace, AWindowWithoutAreaKeepsTheCanvasAsItIs)
{
    for (const auto& [w, h] : {std::pair{0.0, 1920.0}, std::pair{1080.0, 0.0}, std::pair{-5.0, -5.0}}) {
        const AppWindow::Placement p = AppWindow::place(w, h);
        EXPECT_EQ(p.scale, 1);
        EXPECT_EQ(p.offset_x, 0);
        EXPECT_EQ(p.offset_y, 0);
        EXPECT_EQ(p.logical_height, 1920);
    }
}

void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The real window over the harness's app, at a size of the test's choosing.
std::unique_ptr<AppWindow> shown_window(test::Harness& h, int w, int hh)
{
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) return nullptr;
    auto window = std::make_unique<AppWindow>(h.rt(), *bank);
    window->resize(w, hh);
    window->show();
    return window;
}

test::Harness at_home()
{
    return test::Harness({.time = {2026, 6, 15, 12, 0, 0},
                          .savefile = app::home_test::returning_savefile(app::home_test::kGoodDay),
                          .draw = false});
}

// A screen with nothing on it, so that every frame is cheap even in a slow build.
void enter_still_screen(test::Harness& h)
{
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
}

TEST(AppWindowPlace, AWideWindowShowsTheCanvasBetweenBlackBarsAndMapsThePointerThroughThem)
{
    test::Harness h = at_home();
    // 1920 logical px in 360 window px: 0.1875, the canvas 202.5 wide, 138.75 px of bar either side.
    const auto made = shown_window(h, 480, 360);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(500);
    EXPECT_DOUBLE_EQ(h.rt().height(), 1920); // the app lays its screens out as on a phone

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(480, 360));
    for (const int x : {2, 135, 345, 477})
        EXPECT_EQ(shot.pixel(x, 180), qRgb(0, 0, 0)) << "a bar at x " << x;
    EXPECT_NE(shot.pixel(142, 5), qRgb(0, 0, 0)) << "the canvas's backdrop just inside its left edge";
    EXPECT_NE(shot.pixel(338, 5), qRgb(0, 0, 0)) << "... and its right";

    // The canvas's corners and middle, in window pixels, back to logical ones.
    const struct {
        QPointF window, logical;
    } points[] = {{{138.75, 0}, {0, 0}}, {{341.25, 360}, {1080, 1920}}, {{240, 180}, {540, 960}}, {{0, 180}, {-740, 960}}};
    for (const auto& p : points) {
        const QPointF got = window.to_logical(p.window);
        EXPECT_NEAR(got.x(), p.logical.x(), 1e-6) << p.window.x();
        EXPECT_NEAR(got.y(), p.logical.y(), 1e-6) << p.window.y();
    }
}

TEST(AppWindowPlace, ATallWindowMapsThePointerBelowItsTopBar)
{
    test::Harness h({.boot = false, .draw = false});
    enter_still_screen(h);
    const auto made = shown_window(h, 270, 750);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(200);
    EXPECT_DOUBLE_EQ(h.rt().height(), 2520);
    // 2520 logical px at a quarter are 630 window px: 60 px of bar above and below.
    const QPointF top_left = window.to_logical({0, 60});
    EXPECT_NEAR(top_left.x(), 0, 1e-6);
    EXPECT_NEAR(top_left.y(), 0, 1e-6);
    const QPointF bottom = window.to_logical({135, 690});
    EXPECT_NEAR(bottom.x(), 540, 1e-6);
    EXPECT_NEAR(bottom.y(), 2520, 1e-6);
}

// A stall (a slow frame, the phone busy elsewhere) leaves many frames due at once. The
// window runs at most two of them on waking and drops the rest of the lost time: it never
// runs the app fast to catch up. Both bounds hold however slowly the machine runs.
TEST(AppWindowPlace, AfterAStallTheLostTimeIsDroppedNotRunFast)
{
    test::Harness h({.boot = false, .draw = false});
    enter_still_screen(h);
    const auto made = shown_window(h, 270, 480);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(200);

    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // some 24 frames come due
    QElapsedTimer since_stall;
    since_stall.start();
    const qint64 ticks0 = window.ticks();
    const auto frames0 = h.rt().frame_count();
    for (int i = 0; i < 1000 && window.ticks() == ticks0; ++i) QCoreApplication::processEvents();
    ASSERT_GT(window.ticks(), ticks0) << "the frame timer never woke";
    const qint64 woken = window.ticks() - ticks0;
    const auto caught_up = h.rt().frame_count() - frames0;
    EXPECT_GE(caught_up, 1);
    EXPECT_LE(caught_up, 2 * woken) << "frames run on waking from the stall";

    // Going on, the frames follow the clock from the wake-up: two at most ahead of it.
    run_for(300);
    const auto ran = h.rt().frame_count() - frames0;
    const qint64 due_since = since_stall.elapsed() * kFrameRate / 1000 + 1;
    EXPECT_LE(ran, due_since + 2) << since_stall.elapsed() << " ms since the stall";
}

} // namespace
