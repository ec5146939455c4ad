#pragma once
// The window the app runs in, on a desktop or full-screen on a phone: it runs the frame
// loop at 60 frames a second, draws the logical canvas scaled to its width, and feeds the
// pointer, keys and typed text to the runtime in logical pixels.

#include "platform/qt_frame_renderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace sky {

class Runtime;
class SpriteBank;
class QtKeyboard;

class AppWindow final : public QWidget {
  public:
    AppWindow(Runtime& rt, const SpriteBank& sprites, const QtKeyboard* keyboard = nullptr);
    ~AppWindow() override;

    // Where the 1080-wide canvas lands in a window of w x h: uniformly scaled to the width,
    // its height following the window, within phone-like aspects (else black bars).
    struct Placement {
        double scale = 1;
        double offset_x = 0, offset_y = 0; // window pixels
        double logical_height = 1920;
    };
    static Placement place(double window_width, double window_height);
    static constexpr double kMinLogicalHeight = 1440; // 4:3
    static constexpr double kMaxLogicalHeight = 2520; // 21:9

    QPointF to_logical(QPointF window_pos) const;

    // How often the frame timer woke the window: at most once per frame.
    qint64 ticks() const { return ticks_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void closeEvent(QCloseEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab belongs to the app

  private:
    void tick();
    void schedule();
    QRegion render(bool advance); // the device pixels repainted
    QRect to_widget(const QRect& device) const;
    QRegion to_widget(const QRegion& device) const;
    static QRegion coarse(const QRegion& device);
    bool copy_to_store(QPainter& p, const QRegion& region);
    QSize device_size() const;
    void feed_text(const QString& text);
    void on_state(Qt::ApplicationState state);

    Runtime& rt_;
    const QtKeyboard* keyboard_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 frames_run_ = 0; // frames since clock_ started
    qint64 ticks_ = 0;
    // Device pixels changed since they were last copied into the window's buffer, and
    // the blocks around them asked to be painted; and which buffer they were copied to.
    QRegion unsent_, asked_;
    const uchar* store_bits_ = nullptr;
    QSize store_size_;
    const SpriteBank& sprites_;
    QtFrameRenderer renderer_; // keeps the last frame, in device pixels
    qint64 frames_since_release_ = 0;
    bool ended_on_suspend_ = false;
    std::int64_t end_frame_ = -1;
    bool closed_ = false;
};

} // namespace sky
