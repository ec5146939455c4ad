#include "platform/app_window.h"

#include "platform/display_list.h"
#include "platform/qt_accessible_panel.h"
#include "platform/qt_accessible_window.h"
#include "platform/qt_keyboard.h"
#include "platform/runtime.h"
#include "platform/sprite_bank.h"
#include "platform/tile_mask.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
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
    : rt_(rt), keyboard_(keyboard), store_(this), sprites_(sprites), renderer_(sprites)
{
    setSurfaceType(QSurface::RasterSurface);
    setTitle(QStringLiteral("Skyease"));
    resize(540, 960);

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

QAccessibleInterface* AppWindow::accessibleRoot() const
{
    return QAccessible::queryAccessibleInterface(const_cast<AppWindow*>(this));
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
}

void AppWindow::showEvent(QShowEvent* e)
{
    QWindow::showEvent(e);
    after_shown();
}

void AppWindow::after_shown()
{
    if (was_hidden_ && !closed_ && timer_.isActive()) timer_.start(0); // back at once, not after a batch
}

bool AppWindow::hidden() const
{
    // Minimised or unmapped; under Wayland also a window the compositor stopped asking to
    // draw (no frame callbacks: Qt then reports it unexposed).
    return !isVisible() || isMinimized() || !isExposed();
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
    unsent_ += device;
    paint(to_window(coarse(device)), false);
}

QSize AppWindow::device_size() const
{
    const qreal dpr = devicePixelRatio();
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

QRegion AppWindow::to_window(const QRegion& device) const
{
    QRegion out;
    for (const QRect& r : device)
        out += to_window(r);
    return out;
}

QRect AppWindow::to_window(const QRect& device) const
{
    const qreal dpr = devicePixelRatio();
    return QRectF(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr).toAlignedRect();
}

QRegion AppWindow::to_device(const QRegion& window) const
{
    const qreal dpr = devicePixelRatio();
    QRegion out;
    for (const QRect& r : window)
        out += QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
    return out;
}

QtFrameRenderer::Placement AppWindow::placement() const
{
    const Placement pl = place(width(), height());
    const qreal dpr = devicePixelRatio();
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

void AppWindow::paint(const QRegion& region, bool whole)
{
    if (!isExposed() || closed_) return;
    const QRect all(QPoint(), size());
    if (all.isEmpty()) return;
    if (store_.size() != size()) store_.resize(size());
    // Before the first frame, or after a resize: the current state drawn anew to fit.
    QRegion area = region & all;
    if (!renderer_.ready() || !(placement() == renderer_.placement())) {
        redraw();
        area = all;
        whole = true;
    }
    if (area.isEmpty()) return;
    store_.beginPaint(area);
    QPaintDevice* device = store_.paintDevice();
    const QRegion painted = to_device(area);
    const QSize pixels_size = device_size();
    auto* target = dynamic_cast<QImage*>(device);
    const bool raster = target && target->depth() == 32 &&
                        (target->format() == QImage::Format_RGB32 ||
                         target->format() == QImage::Format_ARGB32_Premultiplied) && // an RGB32 pixel is also one
                        QRect(QPoint(), target->size()).contains(QRect(QPoint(), pixels_size));
    if (raster) {
        // Qt's buffers keep their pixels from paint to paint: of the blocks painted for a
        // change only its tiles differ from what the buffer holds. An expose or a new
        // buffer (after a resize) is composed whole.
        const bool same_buffer = target->size() == store_size_;
        store_size_ = target->size();
        const QRegion compose = whole || !same_buffer ? painted : unsent_ & painted;
        unsent_ -= painted;
        // The same pixels seen without the buffer's device pixel ratio.
        QImage pixels(target->bits(), pixels_size.width(), pixels_size.height(), target->bytesPerLine(),
                      target->format());
        renderer_.compose(pixels, compose);
    } else if (device) {
        // Another kind of buffer: the frame composed for this paint alone, laid in by QPainter.
        unsent_ -= painted;
        QImage frame(pixels_size, QImage::Format_RGB32);
        renderer_.compose(frame, painted);
        const qreal dpr = devicePixelRatio();
        frame.setDevicePixelRatio(dpr);
        QPainter p(device);
        for (const QRect& r : area)
            p.drawImage(QRectF(r), frame, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    }
    store_.endPaint();
    store_.flush(area);
    if (pace_on_frames_ && !frame_pending_) {
        // Asked once the buffer has gone out, so that it is answered by the compositor's
        // frame callback to this present, not at once.
        frame_pending_ = true;
        requestUpdate();
    }
}

void AppWindow::repaint() { paint(QRect(QPoint(), size()), true); }

QPixmap AppWindow::grab()
{
    if (!renderer_.ready() || !(placement() == renderer_.placement())) redraw();
    QImage frame(device_size(), QImage::Format_RGB32);
    renderer_.compose(frame, QRegion(frame.rect()));
    frame.setDevicePixelRatio(devicePixelRatio());
    return QPixmap::fromImage(std::move(frame));
}

bool AppWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::UpdateRequest:
        // Asked after a present; Qt delivers it on the compositor's frame callback.
        if (frame_pending_) {
            frame_pending_ = false;
            return true;
        }
        break;
    case QEvent::WindowStateChange:
        if (was_hidden_ && !closed_ && timer_.isActive() && !isMinimized()) timer_.start(0);
        break;
    case QEvent::InputMethod:
        input_method(static_cast<QInputMethodEvent*>(e));
        return true;
    case QEvent::InputMethodQuery:
        input_method_query(static_cast<QInputMethodQueryEvent*>(e));
        return true;
    default:
        break;
    }
    return QWindow::event(e);
}

void AppWindow::exposeEvent(QExposeEvent*)
{
    if (!isExposed()) return;
    if (was_hidden_ && !closed_ && timer_.isActive()) timer_.start(0); // exposed again
    paint(QRect(QPoint(), size()), true);
}

void AppWindow::resizeEvent(QResizeEvent* e)
{
    store_.resize(e->size());
    QWindow::resizeEvent(e);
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
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return QWindow::keyPressEvent(e);
    if (!e->text().isEmpty())
        feed_text(e->text());
    else
        QWindow::keyPressEvent(e);
}

void AppWindow::input_method(QInputMethodEvent* e)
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

void AppWindow::input_method_query(QInputMethodQueryEvent* e) const
{
    // The window is its own focus object: the phone's keyboard asks it what it edits.
    const Qt::InputMethodQueries asked = e->queries();
    for (unsigned bit = 0; bit < 32; ++bit) {
        const auto query = static_cast<Qt::InputMethodQuery>(1u << bit);
        if (!(asked & query)) continue;
        switch (query) {
        case Qt::ImEnabled:
            e->setValue(query, keyboard_ && keyboard_->visible());
            break;
        case Qt::ImHints:
            e->setValue(query, keyboard_ ? static_cast<int>(keyboard_->hints()) : static_cast<int>(Qt::ImhNone));
            break;
        case Qt::ImEnterKeyType:
            e->setValue(query, keyboard_ ? static_cast<int>(keyboard_->enter_key())
                                         : static_cast<int>(Qt::EnterKeyDefault));
            break;
        case Qt::ImCursorRectangle:
            e->setValue(query, QRect(width() / 2, height() / 2, 1, 1));
            break;
        case Qt::ImSurroundingText:
        case Qt::ImCurrentSelection:
            e->setValue(query, QString());
            break;
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            e->setValue(query, 0);
            break;
        default:
            break;
        }
    }
    e->accept();
}

} // namespace sky
