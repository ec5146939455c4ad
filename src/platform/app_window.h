#pragma once
// The window the app runs in, on a desktop or full-screen on a phone: it runs the frame
// loop at 60 frames a second, draws the logical canvas scaled to its width, and feeds the
// pointer, keys and typed text to the runtime in logical pixels.
//
// A bare QWindow with a backing store of its own, not a QWidget: the app draws every pixel
// itself, and a top-level widget only adds Qt's widget repaint machinery between a frame
// and the screen (measured in bench/README.md). Where the buffer is a raster image (Qt's
// raster backing stores: X11, Wayland's shared memory, offscreen) the changed pixels are
// composed straight into it, so the screen's pixels are kept once; another kind of buffer,
// or a grab, gets the frame composed for it. Nothing is presented for a frame that changed no pixel, and
// a frame whose only change is a looping picture's step goes with the next one when the
// frame before was presented, so that pictures played at half a frame per frame are
// presented together. While the window is hidden (minimised, unmapped, or not exposed by
// the compositor) no frame is drawn: the frames still run, a few at a time, so timers and
// motions keep their time.

#include "platform/qt_frame_renderer.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <QWindow>

class QInputMethodEvent;
class QInputMethodQueryEvent;

namespace sky {

class Runtime;
class SpriteBank;
class QtKeyboard;

class AppWindow final : public QWindow {
  public:
    AppWindow(Runtime& rt, const SpriteBank& sprites, const QtKeyboard* keyboard = nullptr);
    ~AppWindow() override;

    // Where the 1080-wide canvas lands in a window of w x h. A window as tall as a phone's
    // portrait (9:16) or taller is filled across its width, the canvas's height following
    // the window up to 21:9 (then bars above and below); a wider one shows the whole
    // 1080 x 1920 portrait canvas at the largest scale that fits, centred between bars at
    // its sides, since the screens are laid out for that height and overlap below it.
    struct Placement {
        double scale = 1;
        double offset_x = 0, offset_y = 0; // window pixels
        double logical_height = 1920;
    };
    static Placement place(double window_width, double window_height);
    static constexpr double kMinLogicalHeight = 1920; // 9:16, the portrait the screens are laid out for
    static constexpr double kMaxLogicalHeight = 2520; // 21:9

    QPointF to_logical(QPointF window_pos) const;

    // How often the frame timer woke the window: at most once per frame, a few times a
    // second while hidden.
    qint64 ticks() const { return ticks_; }
    // While hidden, frames are run this many milliseconds apart in batches.
    static constexpr int kHiddenTickMs = 250;
    // Whether each present waits for the compositor's answer to the one before (its
    // frame callback, delivered by Qt as an update request to the window): on under
    // Wayland. A present waits at most kMostFramesWaited frames.
    void pace_on_compositor(bool on);
    static constexpr int kMostFramesWaited = 6;
    // Frames paced by the caller instead of the clock (tests, benchmarks): the frame timer
    // stops for good, and each call runs one frame and shows it as a due frame is shown.
    void run_frame();
    // The retained surfaces' pixels painted again, and what they hold (for the benchmarks).
    QtFrameRenderer::Stats renderer_stats() const { return renderer_.stats(); }
    // The whole window painted again now, from the frame as drawn.
    void repaint();
    // The frame as drawn, composed afresh at the window's device pixels.
    QPixmap grab();
    bool isMinimized() const { return windowStates() & Qt::WindowMinimized; }
    // A bare window has no accessible root of its own: the application's lists the
    // window through this, and assistive technology finds nothing without it.
    QAccessibleInterface* accessibleRoot() const override;

  protected:
    bool event(QEvent* e) override;
    void exposeEvent(QExposeEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void tick();
    void schedule();
    bool hidden() const;
    void show_frame();
    void present(const QRegion& device);
    void redraw(); // the current state drawn again without a frame run
    // Paints what region (window px) needs into the buffer and sends it to the screen;
    // whole: every pixel of it, not only what changed since the buffer was painted.
    void paint(const QRegion& region, bool whole);
    void after_shown();
    QtFrameRenderer::Placement placement() const;
    QRect to_window(const QRect& device) const;
    QRegion to_window(const QRegion& device) const;
    QRegion to_device(const QRegion& window) const;
    static QRegion coarse(const QRegion& device);
    QSize device_size() const;
    void input_method(QInputMethodEvent* e);
    void input_method_query(QInputMethodQueryEvent* e) const;
    void feed_text(const QString& text);
    void on_state(Qt::ApplicationState state);
    void tell_assistive_technology();

    Runtime& rt_;
    const QtKeyboard* keyboard_;
    QBackingStore store_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 frames_run_ = 0; // frames since clock_ started
    qint64 ticks_ = 0;
    bool was_hidden_ = false;
    // Device pixels changed since they were last composed into the window's buffer; the
    // size of the buffer they went to.
    QRegion unsent_;
    QSize store_size_;
    bool presented_last_ = false; // the frame before changed pixels
    bool prepared_last_ = false;  // the frame before was handed to the renderer
    // Under Wayland a present waits for the compositor's frame callback to the one before,
    // so that no more than two of Qt's window buffers are ever in use (it makes one more,
    // up to five and kept for good, whenever the one it would draw into is still held).
    bool pace_on_frames_ = false;
    bool hand_paced_ = false; // run_frame() sets the pace, not the timer
    bool frame_pending_ = false; // presented, the compositor's answer not yet come
    int frames_waited_ = 0;
    std::size_t frame_ops_ = 0, frame_spans_ = 0; // the last frame's, to record the next without growing
    const SpriteBank& sprites_;
    QtFrameRenderer renderer_; // keeps the last frame's drawing and its retained surfaces
    qint64 frames_since_release_ = 0;
    bool ended_on_suspend_ = false;
    std::int64_t end_frame_ = -1;
    bool closed_ = false;
};

} // namespace sky
