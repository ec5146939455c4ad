// Where the canvas lands in the window: a phone-shaped window filled edge to edge, a wide
// one with black bars at the sides, a tall one with bars above and below, the pointer
// mapped through the bars; and after a stall, the lost time dropped rather than run fast.

#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/sprite_bank.h"
#include "app/fab_plus.h"
#include "app/fab_tab.h"
#include "scenarios/test_home_support.h"
#include "scenarios/test_window_support.h"
#include "scenarios/test_locations_support.h"
#include "screens/forecast/tab_hourly_controller.h"
#include "screens/home/main_card_info.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/symptoms/symptoms_butt_insight.h"
#include "support/drawn_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace sky;
using test::at_home;
using test::run_for;
using test::shown_window;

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

// Presses and releases at a point of the window, in window pixels, as a mouse or a finger
// gives them; then one frame run.
void tap_window(test::Harness& h, AppWindow& window, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, window.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
    h.step();
}

// A wide 960 x 540 window: the screens are laid out as on a phone, 1920 high, shown whole
// between bars; every control named here is reached by a tap at its place on the screen,
// mapped into the window, and nothing covers another.
TEST(AppWindowPlace, InAWideWindowEveryControlIsReachedAndNothingOverlaps)
{
    test::Harness h({.time = {2026, 6, 15, 12, 0, 0},
                     .savefile = sky::app::locations_test::savefile_with({{"Brighton, England, United Kingdom", "Brighton", 20},
                                                                {"Hove, England, United Kingdom", "Hove", 19},
                                                                {"Lewes, England, United Kingdom", "Lewes", 18}},
                                                               0),
                     .draw = false});
    const auto made = shown_window(h, 960, 540);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(300);
    EXPECT_DOUBLE_EQ(h.rt().height(), 1920);
    const AppWindow::Placement pl = AppWindow::place(960, 540);
    const auto at = [&pl](double x, double y) { return QPointF(pl.offset_x + x * pl.scale, pl.offset_y + y * pl.scale); };
    const double w = 1080, hh = h.rt().height(), r = app::FabPlus::radius_of_image(h.rt());
    const auto menu_to = [&](int entry, const char* screen) {
        SCOPED_TRACE(screen);
        h.step(90);
        tap_window(h, window, at(w - r, hh - r));
        h.step(60);
        // On the entry's label: the top one, "Breathing", lay off the top of a squeezed screen.
        const double lw = h.rt().measure().text_width(app::FabTab::kLabels[entry], 28, true);
        tap_window(h, window, at(w - r - 105 - lw / 2, hh - r - 225.0 * (entry + 1)));
        h.step(45);
        EXPECT_EQ(h.rt().screen(), screen);
    };

    // Home: no gauge covers the day card's title, the weather picture's ring no tab.
    h.step(150);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    const auto texts = test::drawn_texts(h.rt());
    const auto shapes = test::drawn_shapes(h.rt());
    const app::MainCardInfo* card = h.rt().first<app::MainCardInfo>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(test::find_text(texts, card->title).has_value());
    int gauges = 0;
    for (const ShapeOp& s : shapes) {
        if (s.shape != ShapeOp::Shape::circle || s.outline) continue;
        const test::Box disc{s.x1 - s.radius, s.y1 - s.radius, s.x1 + s.radius, s.y1 + s.radius};
        for (const test::DrawnText& t : texts) {
            if (s.radius == 115 && t.text == card->title) {
                EXPECT_FALSE(t.box.overlaps(disc)) << "a gauge over the title";
            }
            if (s.radius > 200 && (t.text == "HOURLY" || t.text == "RADAR" || t.text == "DAILY")) {
                EXPECT_FALSE(t.box.overlaps(disc)) << "the picture's ring over " << t.text;
            }
        }
        gauges += s.radius == 115;
    }
    EXPECT_EQ(gauges, 4);
    // HOURLY opens its panel, whose background reaches down to its foot.
    tap_window(h, window, at(0.5 * w, 0.045 * hh + 105 + 18));
    h.step(80);
    ASSERT_EQ(h.rt().count<app::TabHourlyController>(), 1);
    tap_window(h, window, at(w - 45, 210)); // its close button
    h.step(60);
    EXPECT_EQ(h.rt().count<app::TabHourlyController>(), 0);

    menu_to(5, "rm_breathing");
    menu_to(3, "rm_symptoms");
    h.step(100);
    tap_window(h, window, at(0.5 * w, 750)); // "Enter today's symptoms"
    h.step(45);
    EXPECT_EQ(h.rt().screen(), "rm_symptoms_todays");
    menu_to(3, "rm_symptoms");
    h.step(100);
    tap_window(h, window, at(0.5 * w, app::SymptomsButtInsight::kY)); // "What your diary shows"
    h.step(45);
    EXPECT_EQ(h.rt().screen(), "rm_insight");

    // Saved places: the lowest card's DELETE lies clear of "Add location" and deletes.
    menu_to(1, "rm_locations");
    h.step(250);
    const double L = 0.5 * w - 510 + 135, B = 150 + 360 * 2 + 270;
    tap_window(h, window, at(L + 120, B - 20));
    h.step();
    EXPECT_EQ(h.state().locations_count, 1);
    tap_window(h, window, at(0.5 * w, hh - 300)); // "Add location" opens the place picker
    h.step(40);
    EXPECT_TRUE(h.rt().exists<app::LocationsAddPopup>());
}

// The home screen with its menu open and the saved places in a 960 x 540 window, by day
// and at night, as the window shows them: the whole screen between black bars.
TEST(AppWindowPlace, AWideWindowPicturesByDayAndAtNight)
{
    for (const bool night : {false, true}) {
        test::Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0},
                         .savefile = app::home_test::returning_savefile(app::home_test::kGoodDay),
                         .draw = false});
        const auto made = shown_window(h, 960, 540);
        ASSERT_NE(made, nullptr);
        AppWindow& window = *made;
        run_for(2500);
        const std::string tag = night ? "night" : "day";
        QImage shot = window.grab().toImage();
        ASSERT_EQ(shot.size(), QSize(960, 540));
        shot.save(QString::fromStdString(std::string(SKYEASE_TEST_OUTPUT_DIR) + "/wide_960x540_home_" + tag + ".png"));
        // Bars either side, the canvas between them reaching the window's top and foot.
        const AppWindow::Placement pl = AppWindow::place(960, 540);
        for (const int y : {2, 270, 537}) {
            EXPECT_EQ(shot.pixel(int(pl.offset_x) - 3, y) & 0xffffff, 0u) << y;
            EXPECT_NE(shot.pixel(int(pl.offset_x) + 3, y) & 0xffffff, 0u) << y;
        }
        const double r = app::FabPlus::radius_of_image(h.rt());
        const QPointF fab(pl.offset_x + (1080 - r) * pl.scale, pl.offset_y + (1920 - r) * pl.scale);
        tap_window(h, window, fab);
        run_for(1500);
        window.grab().toImage().save(
            QString::fromStdString(std::string(SKYEASE_TEST_OUTPUT_DIR) + "/wide_960x540_menu_" + tag + ".png"));
        // On to the symptom tracker by its entry's label, and its picture.
        const double lw = h.rt().measure().text_width(app::FabTab::kLabels[3], 28, true);
        tap_window(h, window,
                   QPointF(pl.offset_x + (1080 - r - 105 - lw / 2) * pl.scale,
                           pl.offset_y + (1920 - r - 225.0 * 4) * pl.scale));
        run_for(2500);
        EXPECT_EQ(h.rt().screen(), "rm_symptoms");
        window.grab().toImage().save(
            QString::fromStdString(std::string(SKYEASE_TEST_OUTPUT_DIR) + "/wide_960x540_tracker_" + tag + ".png"));
    }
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
