// The real window over the home screen at rest: its frame timer wakes it once per frame
// and no more, and what reaches the window's buffer is the frame as drawn.
#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_keyboard.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"
#include "scenarios/test_window_support.h"
#include "support/pixels.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMessageBox>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace sky;
using test::at_home;
using test::run_for;
using test::shown_window;

TEST(AppWindow, WakesOncePerFrameAndNoMore)
{
    // A screen with nothing on it, so that every frame is cheap even in a slow build and
    // the timer, not the work, sets the pace.
    test::Harness h({.boot = false, .draw = false});
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(300);

    const qint64 ticks0 = window.ticks();
    const auto frames0 = h.rt().frame_count();
    run_for(1000);
    const qint64 ticks = window.ticks() - ticks0;
    const auto frames = h.rt().frame_count() - frames0;
    // A timer that woke a fraction of a millisecond early found no frame due and spun
    // until the next millisecond: over a thousand wake-ups a second more than frames.
    EXPECT_GT(frames, 0);
    EXPECT_LE(ticks, frames + 3) << frames << " frames";
}

// What the window's buffer holds, against the current frame painted whole through
// QPainter (as a grab paints it), with no frame run in between.
::testing::AssertionResult buffer_holds_the_frame(AppWindow& window)
{
    if (!window.screen()) return ::testing::AssertionFailure() << "no screen";
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size()) return ::testing::AssertionFailure() << "sizes differ";
    if (const int d = test::largest_difference(shown, drawn); d > 0)
        return ::testing::AssertionFailure() << "differs by up to " << d;
    // Not a blank buffer: the backdrop's colour at the top, not black.
    if (shown.pixel(shown.width() / 2, 5) == qRgb(0, 0, 0)) return ::testing::AssertionFailure() << "black";
    return ::testing::AssertionSuccess();
}

TEST(AppWindow, TheWindowsBufferHoldsTheFrameAsDrawn)
{
    test::Harness h = at_home();
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;

    // The weather picture moving on, each frame's changes painted in pieces; then the
    // paints still asked for delivered, and no timer run.
    run_for(1500);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(buffer_holds_the_frame(window)) << "after painting in pieces";

    // A new size: a new buffer, painted whole, then in pieces again.
    window.resize(360, 640);
    run_for(800);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(buffer_holds_the_frame(window)) << "after a resize";

    window.repaint();
    EXPECT_TRUE(buffer_holds_the_frame(window)) << "after a whole repaint";
    // What the screen was sent, to look at.
    QDir().mkpath(SKYEASE_TEST_OUTPUT_DIR);
    window.screen()->grabWindow(window.winId()).save(QString(SKYEASE_TEST_OUTPUT_DIR) + "/app_window_buffer_360x640.png");
}

TEST(AppWindow, PresentsNothingForFramesThatChangedNoPixel)
{
    test::Harness h({.boot = false, .draw = false});
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    run_for(300);

    const FrameStats before = h.rt().stats();
    run_for(500);
    const FrameStats after = h.rt().stats();
    EXPECT_GT(after.drawn, before.drawn);
    EXPECT_EQ(after.presents, before.presents);
    EXPECT_EQ(after.changed_pixels, before.changed_pixels);
}

TEST(AppWindow, AtRestThePicturesStepsArePresentedTogether)
{
    // The weather picture and the looping icons move at half a frame per frame: every
    // second frame changes no pixel, and a step right after a present goes with the next.
    // Nothing stirring the frame after a present, it is not even drawn. The frames are run
    // one by one, each shown as a due frame is and its paint delivered, so that neither
    // the machine's speed nor its load changes what is counted.
    test::Harness h = at_home();
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    const auto run_frames = [&window](int n) {
        for (int i = 0; i < n; ++i) {
            window.run_frame();
            QCoreApplication::processEvents();
        }
    };
    run_frames(240); // entered, and the backdrop's colour blended
    const FrameStats before = h.rt().stats();
    constexpr int kRun = 120;
    run_frames(kRun);
    const FrameStats after = h.rt().stats();
    EXPECT_EQ(after.frames - before.frames, kRun);
    // Every step is presented, two at a time.
    EXPECT_GE(after.presents - before.presents, kRun / 2 - 2);
    EXPECT_LE(after.presents - before.presents, kRun / 2 + 2);
    // A few more for the gauges' timers, which read the weather again four times a second.
    EXPECT_LE(after.drawn - before.drawn, kRun / 2 + kRun / 10 + 2);
    EXPECT_TRUE(buffer_holds_the_frame(window));
}

// Stands for a compositor that does not answer: takes the window's update requests.
struct SilentCompositor : QObject {
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::UpdateRequest; }
};

TEST(AppWindow, APresentWaitsForTheCompositorsAnswerToTheOneBefore)
{
    test::Harness h = at_home();
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    window.pace_on_compositor(true);
    for (int i = 0; i < 100 && h.rt().frame_count() < 240; ++i)
        run_for(100);
    ASSERT_GE(h.rt().frame_count(), 240);

    // Answered (here by Qt's own timer): the picture's steps go out every second frame.
    FrameStats before = h.rt().stats();
    run_for(1000);
    FrameStats after = h.rt().stats();
    auto drawn = after.drawn - before.drawn;
    ASSERT_GT(drawn, 10);
    EXPECT_GE(after.presents - before.presents, drawn / 4) << drawn << " frames drawn";

    // No answer: a present at most every kMostFramesWaited + 1 frames, but not none.
    SilentCompositor silent;
    window.installEventFilter(&silent);
    run_for(200); // the present in flight when it fell silent
    before = h.rt().stats();
    const auto frames0 = h.rt().frame_count();
    run_for(1000);
    after = h.rt().stats();
    const auto frames = h.rt().frame_count() - frames0;
    ASSERT_GT(frames, 2 * (AppWindow::kMostFramesWaited + 1));
    EXPECT_GT(after.presents, before.presents);
    EXPECT_LE(after.presents - before.presents, frames / (AppWindow::kMostFramesWaited + 1) + 1)
        << frames << " frames run";

    // Answering again: back to every second frame.
    window.removeEventFilter(&silent);
    run_for(200);
    before = h.rt().stats();
    run_for(1000);
    after = h.rt().stats();
    drawn = after.drawn - before.drawn;
    ASSERT_GT(drawn, 10);
    EXPECT_GE(after.presents - before.presents, drawn / 4) << drawn << " frames drawn";
    // Frames held back showed nothing wrong: the buffer holds the frame as drawn.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(buffer_holds_the_frame(window));
}

TEST(AppWindow, DrawsNoFrameWhileHiddenAndKeepsTime)
{
    test::Harness h = at_home();
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(800);

    window.hide();
    run_for(100);
    const FrameStats before = h.rt().stats();
    run_for(1000);
    const FrameStats hidden = h.rt().stats();
    EXPECT_GT(hidden.frames, before.frames); // timers and motions keep their time
    EXPECT_EQ(hidden.drawn, before.drawn);
    EXPECT_EQ(hidden.presents, before.presents);

    window.show();
    run_for(500);
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(h.rt().stats().drawn, hidden.drawn);
    EXPECT_TRUE(buffer_holds_the_frame(window)) << "shown again";
}

// The window is the phone keyboard's focus object: it takes text while the app shows the
// keyboard, says what kind of text, and what is committed or deleted reaches the app.
TEST(AppWindow, ThePhonesKeyboardTypesIntoTheWindow)
{
    test::Harness h({.boot = false, .draw = false});
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
    QtKeyboard keyboard;
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    ASSERT_NE(bank, nullptr);
    AppWindow window(h.rt(), *bank, &keyboard);
    window.resize(270, 480);
    window.show();
    const auto ask = [&window](Qt::InputMethodQuery q) {
        QInputMethodQueryEvent e(q);
        QCoreApplication::sendEvent(&window, &e);
        return e.value(q);
    };
    EXPECT_FALSE(ask(Qt::ImEnabled).toBool());
    keyboard.show({.layout = KeyboardLayout::email});
    EXPECT_TRUE(ask(Qt::ImEnabled).toBool());
    EXPECT_TRUE(ask(Qt::ImHints).toInt() & Qt::ImhEmailCharactersOnly);

    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("Hôve"));
    QCoreApplication::sendEvent(&window, &typed);
    window.run_frame();
    EXPECT_EQ(h.rt().input().typed_text(), "H\xc3\xb4ve");

    // Deleting by replacing the character before the cursor with nothing.
    QInputMethodEvent deleted;
    deleted.setCommitString(QString(), -1, 1);
    QCoreApplication::sendEvent(&window, &deleted);
    window.run_frame();
    EXPECT_TRUE(h.rt().input().key_pressed(Key::backspace));
    EXPECT_EQ(h.rt().input().typed_text(), "H\xc3\xb4v");
    keyboard.hide();
    EXPECT_FALSE(ask(Qt::ImEnabled).toBool());
}

// A finger on the window arrives as the pointer, in logical pixels, as a mouse would.
TEST(AppWindow, AFingersTouchArrivesAsThePointer)
{
    test::Harness h({.boot = false, .draw = false});
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    run_for(300);
    QPointingDevice* finger = QTest::createTouchDevice();
    ASSERT_NE(finger, nullptr);
    // 270 px wide: a window pixel is 4 logical ones.
    QTest::touchEvent(&window, finger).press(0, QPoint(100, 200), &window);
    QCoreApplication::processEvents();
    window.run_frame();
    EXPECT_TRUE(h.rt().input().pressed());
    EXPECT_NEAR(h.rt().input().x(), 400, 4);
    EXPECT_NEAR(h.rt().input().y(), 800, 4);
    QTest::touchEvent(&window, finger).release(0, QPoint(100, 200), &window);
    QCoreApplication::processEvents();
    window.run_frame();
    EXPECT_TRUE(h.rt().input().released());
}

// The dialogs open over the app's window and block it alone while they are open.
TEST(AppWindow, DialogsOpenOverTheWindow)
{
    test::Harness h({.boot = false, .draw = false});
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    AppWindow& window = *made;
    QtDialogs dialogs(&window);
    dialogs.message("Saved.");
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), &window);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    box->accept();
}

// Assistive technology walks down from the application: the window is among its children.
TEST(AppWindow, TheApplicationListsTheWindowForAssistiveTechnology)
{
    test::Harness h({.boot = false, .draw = false});
    h.rt().register_screen("still", {{}, {}});
    h.rt().start("still");
    const auto made = shown_window(h);
    ASSERT_NE(made, nullptr);
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(app, nullptr);
    QAccessibleInterface* found = nullptr;
    for (int i = 0; i < app->childCount(); ++i)
        if (QAccessibleInterface* c = app->child(i); c && c->object() == made.get()) found = c;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->role(), QAccessible::Window);
    EXPECT_EQ(found->text(QAccessible::Name), QStringLiteral("Skyease"));
    EXPECT_EQ(found->parent(), app);
}

} // namespace
