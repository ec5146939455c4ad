#include "platform/app_window.h"

#include "platform/display_list.h"
#include "platform/qt_accessible_panel.h"
#include "platform/qt_accessible_window.h"
#include "platform/qt_keyboard.h"
#include "platform/runtime.h"
#include "platform/sprite_bank.h"
#include "platform/tile_mask.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sky {

namespace {
constexpr int kMaxFramesPerTick = 2; // catch up a little after a slow frame, never fast-forward
// Animations not drawn for 10 to 20 s are dropped from memory: a screen left behind,
// kept long enough for a quick look elsewhere and back without rendering them anew.
constexpr int kReleaseEveryFrames = 10 * kFrameRate;
} // namespace

AppWindow::AppWindow(Runtime& rt, const SpriteBank& sprites, const QtKeyboard* keyboard)
    : rt_(rt), keyboard_(keyboard), sprites_(sprites), renderer_(sprites)
{
    setWindowTitle(QStringLiteral("Skyease"));
    resize(540, 960);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) { on_state(s); });
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    pace_on_compositor(wayland);
    // Qt's Wayland buffers take turns, and each must be brought up to date with every
    // change: a picture's step painted straight into one would be painted again into the
    // next, where copying it from the backdrop's own image costs less.
    renderer_.paint_steps_into_target(!wayland);
    clock_.start();
    QtAccessibleWindow::install(this, rt_);
    schedule();
}

AppWindow::~AppWindow() = default;

AppWindow::Placement AppWindow::place(double w, double h)
{
    Placement pl;
    if (w <= 0 || h <= 0) return pl;
    pl.scale = w / kCanvasWidth;
    pl.logical_height = h / pl.scale;
    if (pl.logical_height < kMinLogicalHeight) {
        // Wider than the portrait: the whole 1920-high canvas fits the height, bars left and right.
        pl.logical_height = kMinLogicalHeight;
        pl.scale = h / kMinLogicalHeight;
        pl.offset_x = (w - kCanvasWidth * pl.scale) / 2;
    } else if (pl.logical_height > kMaxLogicalHeight) {
        pl.logical_height = kMaxLogicalHeight;
        pl.offset_y = (h - kMaxLogicalHeight * pl.scale) / 2;
    }
    return pl;
}

QPointF AppWindow::to_logical(QPointF p) const
{
    const Placement pl = place(width(), height());
    return {(p.x() - pl.offset_x) / pl.scale, (p.y() - pl.offset_y) / pl.scale};
}

// --- the loop ----------------------------------------------------------------------------

void AppWindow::run_frame()
{
    hand_paced_ = true;
    timer_.stop();
    if (closed_) return;
    ++frames_run_;
    show_frame();
    tell_assistive_technology();
}

void AppWindow::tell_assistive_technology()
{
    // Nothing is built or compared while no assistive technology listens.
    if (!QAccessible::isActive()) return;
    if (auto* window = dynamic_cast<QtAccessibleWindow*>(QAccessible::queryAccessibleInterface(this)))
        window->panel()->notify();
}

void AppWindow::schedule()
{
    if (hand_paced_) return;
    // Rounded up: a timer due a fraction of a millisecond early would find no frame due
    // and be set again for 0 ms, spinning until the next millisecond.
    const qint64 next_ms = ((frames_run_ + 1) * 1000 + kFrameRate - 1) / kFrameRate;
    const qint64 wait = std::max<qint64>(0, next_ms - clock_.elapsed());
    timer_.start(static_cast<int>(was_hidden_ ? std::max<qint64>(wait, kHiddenTickMs) : wait));
}

void AppWindow::pace_on_compositor(bool on)
{
    pace_on_frames_ = on;
    frame_pending_ = false;
    frames_waited_ = 0;
    if (!windowHandle()) return; // made when shown
    windowHandle()->removeEventFilter(this); // once, however often it is asked
    if (on) windowHandle()->installEventFilter(this);
}

void AppWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (pace_on_frames_) pace_on_compositor(true);
    if (was_hidden_ && !closed_ && timer_.isActive()) timer_.start(0); // back at once, not after a batch
}

void AppWindow::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && was_hidden_ && !closed_ && timer_.isActive() && !isMinimized())
        timer_.start(0);
}

bool AppWindow::hidden() const
{
    // Minimised or unmapped; under Wayland also a window the compositor stopped asking to
    // draw (no frame callbacks: Qt then reports it unexposed).
    const QWindow* w = windowHandle();
    return !isVisible() || isMinimized() || !w || !w->isExposed();
}

void AppWindow::tick()
{
    ++ticks_;
    if (closed_) return;
    const qint64 due = clock_.elapsed() * kFrameRate / 1000;
    const bool away = hidden();
    // A stall drops the time beyond a frame or two; a hidden window runs its batch whole.
    const qint64 most = away ? kFrameRate : kMaxFramesPerTick;
    if (due - frames_run_ > most) frames_run_ = due - most;
    if (was_hidden_ && !away) frame_pending_ = false; // shown again: nothing of before is awaited
    was_hidden_ = away;
    if (away) presented_last_ = false;
    while (frames_run_ < due) {
        ++frames_run_;
        // Only the last frame of a catch-up is drawn: the one that is shown.
        if (away || frames_run_ < due) {
            rt_.frame(nullptr);
            prepared_last_ = false;
        } else {
            show_frame();
        }
        if (++frames_since_release_ >= kReleaseEveryFrames) {
            sprites_.release_unused();
#if defined(__GLIBC__)
            // What the screens and pictures let go of goes back to the system, or a phone
            // holds the most a screen ever needed: 0.3 to 5 ms, once every ten seconds.
            malloc_trim(0);
#endif
            frames_since_release_ = 0;
        }
    }
    if (!away) tell_assistive_technology();
    schedule();
}

void AppWindow::show_frame()
{
    const QtFrameRenderer::Placement where = placement();
    rt_.set_height(where.logical_height);
    DisplayList frame(kCanvasWidth, where.logical_height);
    frame.reserve(frame_ops_, frame_spans_);
    // At rest, right after a frame went to the renderer, a frame that nothing stirred is
    // not even drawn: it would differ only by the pictures' steps, which go with the next.
    const bool may_rest = prepared_last_ && renderer_.at_rest() && renderer_.placement() == where;
    prepared_last_ = false;
    if (!rt_.frame(&frame, may_rest)) {
        renderer_.skip_frame();
        presented_last_ = false;
        return;
    }
    frame_ops_ = frame.ops().size();
    frame_spans_ = frame.spans().size();
    // The last present not yet shown: this frame's changes go out with the next one's. A
    // compositor answers by its next refresh; one silent longer (Qt then counts the
    // window unexposed) is not waited for.
    if (frame_pending_ && frames_waited_ < kMostFramesWaited) {
        ++frames_waited_;
        return;
    }
    frame_pending_ = false;
    frames_waited_ = 0;
    // A picture's step right after a present waits for the next frame, which brings the
    // other pictures' steps along; nothing at all is presented for no change.
    if (presented_last_ && renderer_.placement() == where && renderer_.only_slow_steps(frame)) {
        presented_last_ = false;
        return;
    }
    const QRegion changed = renderer_.prepare(std::move(frame), where);
    prepared_last_ = true;
    presented_last_ = !changed.isEmpty();
    if (presented_last_) present(changed);
}

void AppWindow::present(const QRegion& device)
{
    FrameStats& s = rt_.stats();
    ++s.presents;
    for (const QRect& r : device)
        s.changed_pixels += static_cast<std::int64_t>(r.width()) * r.height();
    // Only what changed goes to the screen; at rest that is little or nothing.
    const QRegion blocks = coarse(device);
    unsent_ += device;
    asked_ += blocks;
    update(to_widget(blocks));
}

QSize AppWindow::device_size() const
{
    const qreal dpr = devicePixelRatioF();
    return {std::max(1, static_cast<int>(std::lround(width() * dpr))),
            std::max(1, static_cast<int>(std::lround(height() * dpr)))};
}

QRegion AppWindow::coarse(const QRegion& device)
{
    // A moving picture changes a scatter of small tiles: asking for their bounding box
    // would send most of the screen, asking for each alone costs a display server a
    // request apiece. Blocks of kCopyBlock px in between: a few rectangles, little more.
    constexpr int kCopyBlock = 64; // device px
    if (device.rectCount() <= 4) return device;
    const QRect all = device.boundingRect();
    // Whole blocks from the one holding the top-left corner: each run stays block-sized.
    const QPoint corner(all.left() / kCopyBlock * kCopyBlock, all.top() / kCopyBlock * kCopyBlock);
    const QPoint end((all.right() / kCopyBlock + 1) * kCopyBlock, (all.bottom() / kCopyBlock + 1) * kCopyBlock);
    TileMask hit(QRect(corner, end - QPoint(1, 1)), kCopyBlock);
    for (const QRect& r : device)
        hit.mark(r);
    const std::vector<QRect> runs = hit.runs();
    QRegion blocks;
    blocks.setRects(runs.data(), static_cast<int>(runs.size()));
    return blocks;
}

QRegion AppWindow::to_widget(const QRegion& device) const
{
    QRegion out;
    for (const QRect& r : device)
        out += to_widget(r);
    return out;
}

QRect AppWindow::to_widget(const QRect& device) const
{
    const qreal dpr = devicePixelRatioF();
    return QRectF(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr).toAlignedRect();
}

QtFrameRenderer::Placement AppWindow::placement() const
{
    const Placement pl = place(width(), height());
    const qreal dpr = devicePixelRatioF();
    return {device_size(), pl.scale * dpr, pl.offset_x * dpr, pl.offset_y * dpr, pl.logical_height};
}

void AppWindow::redraw()
{
    const QtFrameRenderer::Placement where = placement();
    rt_.set_height(where.logical_height);
    DisplayList frame(kCanvasWidth, where.logical_height);
    rt_.draw(frame);
    renderer_.prepare(std::move(frame), where);
}

bool AppWindow::compose_into_store(QPainter& p, const QRegion& region)
{
    // Where this paint goes to the window's buffer and that is an image of the frame's
    // kind (Qt's raster backing stores), the frame is composed straight into it: the
    // screen's pixels are kept once. A grab or a print paints elsewhere.
    QBackingStore* store = backingStore();
    if (!store || !isWindow() || !p.paintEngine() || p.paintEngine()->paintDevice() != store->paintDevice())
        return false;
    auto* target = dynamic_cast<QImage*>(store->paintDevice());
    if (!target || target->depth() != 32) return false;
    if (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied)
        return false; // an RGB32 pixel, opaque, is also a valid premultiplied one
    const qreal dpr = devicePixelRatioF();
    const QSize device = device_size();
    if (p.deviceTransform() != QTransform::fromScale(dpr, dpr) ||
        !QRect(QPoint(), target->size()).contains(QRect(QPoint(), device)))
        return false;
    QRegion painted;
    for (const QRect& r : region)
        painted += QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
    // Of the blocks asked for because of a change, only the changed tiles differ from
    // what the buffer holds (Qt's buffers keep their pixels from paint to paint); the rest
    // of the region (an expose, a new buffer after a resize) is composed whole.
    const bool same_buffer = target->size() == store_size_;
    store_size_ = target->size();
    const QRegion compose = same_buffer ? (painted - asked_) + (unsent_ & painted) : painted;
    unsent_ -= painted;
    asked_ -= painted;
    p.end(); // the renderer paints the buffer itself, in its device pixels
    // The same pixels seen without the buffer's device pixel ratio.
    QImage pixels(target->bits(), device.width(), device.height(), target->bytesPerLine(), target->format());
    renderer_.compose(pixels, compose);
    return true;
}

bool AppWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The update asked for after a present, delivered by Qt on the compositor's frame
    // callback: ours alone, taken here.
    if (watched == windowHandle() && e->type() == QEvent::UpdateRequest && frame_pending_) {
        frame_pending_ = false;
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void AppWindow::paintEvent(QPaintEvent* e)
{
    if (pace_on_frames_ && !frame_pending_) {
        // Asked once the paint has gone out: Qt sends the buffer after this returns, and
        // an update asked for before it would be answered at once.
        frame_pending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (frame_pending_ && windowHandle()) windowHandle()->requestUpdate();
        });
    }
    if (was_hidden_ && !closed_ && timer_.isActive()) timer_.start(0); // exposed again
    // Before the first frame, or after a resize: the current state drawn anew to fit.
    if (!renderer_.ready() || !(placement() == renderer_.placement())) redraw();
    QPainter p(this);
    if (compose_into_store(p, e->region())) return;
    if (!p.paintEngine() || !backingStore() || p.paintEngine()->paintDevice() == backingStore()->paintDevice()) {
        // Painted whole below: the buffer holds nothing older.
        unsent_ = asked_ = QRegion();
    }
    // Elsewhere: the frame composed for this paint alone.
    QImage frame(device_size(), QImage::Format_RGB32);
    const qreal dpr = devicePixelRatioF();
    QRegion device;
    for (const QRect& r : e->region())
        device += QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
    renderer_.compose(frame, device);
    frame.setDevicePixelRatio(dpr);
    for (const QRect& r : e->region())
        p.drawImage(QRectF(r), frame, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

// --- app life ----------------------------------------------------------------------------

void AppWindow::closeEvent(QCloseEvent* e)
{
    if (!closed_) {
        closed_ = true;
        timer_.stop();
        // Unless a suspension already ended it with nothing run since.
        const bool already = ended_on_suspend_ && rt_.frame_count() == end_frame_;
        if (!already) rt_.end_app();
    }
    e->accept();
}

void AppWindow::on_state(Qt::ApplicationState s)
{
    if (closed_) return;
    if (s == Qt::ApplicationSuspended) {
        // A phone may end a suspended app without warning: save now.
        rt_.end_app();
        ended_on_suspend_ = true;
        end_frame_ = rt_.frame_count();
        timer_.stop();
    } else if (s == Qt::ApplicationActive && !timer_.isActive()) {
        clock_.restart();
        frames_run_ = 0;
        schedule();
    }
}

// --- input -------------------------------------------------------------------------------

void AppWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const QPointF p = to_logical(e->position());
    rt_.input().queue_press(p.x(), p.y());
}

void AppWindow::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = to_logical(e->position());
    rt_.input().queue_move(p.x(), p.y());
}

void AppWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const QPointF p = to_logical(e->position());
    rt_.input().queue_release(p.x(), p.y());
}

void AppWindow::feed_text(const QString& text)
{
    QString plain;
    auto flush = [&] {
        if (!plain.isEmpty()) rt_.input().queue_text(plain.toStdString());
        plain.clear();
    };
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\r') {
            flush();
            rt_.input().queue_key(Key::enter);
            rt_.input().queue_text("\n");
        } else if (u == '\b') {
            flush();
            rt_.input().queue_key(Key::backspace);
            rt_.input().queue_text("\b");
        } else if (u >= 0x20 && u != 0x7f && !(u >= 0x80 && u < 0xa0)) {
            plain += c; // other control characters (Ctrl+letter and the like) are not text
        }
    }
    flush();
}

void AppWindow::keyPressEvent(QKeyEvent* e)
{
    Input& in = rt_.input();
    const auto ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
    if (e->key() == Qt::Key_D && (e->modifiers() & ctrl_shift) == ctrl_shift) {
        in.queue_key(Key::developer);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        in.queue_key(Key::enter);
        in.queue_text("\n");
        return;
    case Qt::Key_Tab:
        in.queue_key((e->modifiers() & Qt::ShiftModifier) ? Key::backtab : Key::tab);
        return;
    case Qt::Key_Backtab:
        in.queue_key(Key::backtab);
        return;
    case Qt::Key_Escape:
        in.queue_key(Key::escape);
        return;
    case Qt::Key_Up:
        in.queue_key(Key::up);
        return;
    case Qt::Key_Down:
        in.queue_key(Key::down);
        return;
    case Qt::Key_Space:
        in.queue_key(Key::space);
        in.queue_text(" ");
        return;
    case Qt::Key_Left:
        in.queue_key(Key::left);
        return;
    case Qt::Key_Right:
        in.queue_key(Key::right);
        return;
    case Qt::Key_Backspace:
        in.queue_key(Key::backspace);
        in.queue_text("\b");
        return;
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(e);
    if (!e->text().isEmpty())
        feed_text(e->text());
    else
        QWidget::keyPressEvent(e);
}

void AppWindow::inputMethodEvent(QInputMethodEvent* e)
{
    // Some phone keyboards delete by replacing the characters just before the cursor.
    if (e->replacementStart() < 0 && e->replacementStart() + e->replacementLength() == 0)
        for (int i = 0; i < e->replacementLength(); ++i) {
            rt_.input().queue_key(Key::backspace);
            rt_.input().queue_text("\b");
        }
    feed_text(e->commitString());
    e->accept();
}

QVariant AppWindow::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return keyboard_ && keyboard_->visible();
    case Qt::ImHints:
        return keyboard_ ? static_cast<int>(keyboard_->hints()) : static_cast<int>(Qt::ImhNone);
    case Qt::ImEnterKeyType:
        return keyboard_ ? static_cast<int>(keyboard_->enter_key()) : static_cast<int>(Qt::EnterKeyDefault);
    case Qt::ImCursorRectangle:
        return QRect(width() / 2, height() / 2, 1, 1);
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
        return QString();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return 0;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

} // namespace sky
