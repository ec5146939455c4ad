// The floor: what a bare Qt raster window costs, with no app code, doing the least that
// shows what the app shows at rest. A 60 Hz frame timer scheduled as the app's window
// schedules its own; every Nth tick a W x H region is asked for, and its paint copies
// that region of a backdrop and blends a precomputed translucent picture over it with
// QPainter. Run under the same display as the app, with the changed area and presents
// per second the app reports, it is the cost no drawing code can go below.
//
// The window is a QRasterWindow, the least Qt offers for a raster window; --window=widget
// runs the same drawing in a top-level QWidget instead (what widgets cost on top).
//
//   bench_floor [--size=540x960] [--region=285x285] [--every=2] [--seconds=10]
//               [--window=raster|widget]
//               (--every may be fractional: 1.33 presents 45 times a second)
//   bench_floor --region=0x0 ...   the timer alone, nothing presented
//   bench_floor --first-window     prints when its first frame was painted, then quits
//
// With --first-window the time counts from SKY_BENCH_T0 (CLOCK_MONOTONIC ns, set by
// whoever started the process; bench_first_window does), else from main().
#include "process_figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

using namespace sky::bench;

constexpr int kFrameRate = 60;

// Base is QRasterWindow or QWidget: the same timer and the same drawing in either.
template <class Base> class FloorWindow final : public Base {
  public:
    FloorWindow(QSize region, double every, bool first_window, long long t0)
        : region_(region), every_(std::max(1.0, every)), first_window_(first_window), t0_(t0)
    {
        if constexpr (std::is_same_v<Base, QWidget>) this->setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        clock_.start();
        schedule();
    }

    long long ticks = 0, presents = 0;

  protected:
    void resizeEvent(QResizeEvent*) override
    {
        // A backdrop the size of the window and a picture the size of the region, in
        // two variants so that every present shows a change.
        backdrop_ = QImage(this->size(), QImage::Format_RGB32);
        backdrop_.fill(QColor(194, 228, 236));
        for (QImage& p : picture_) {
            p = QImage(region_.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            p.fill(Qt::transparent);
        }
        QPainter a(&picture_[0]);
        a.fillRect(picture_[0].rect(), QColor(255, 255, 255, 120));
        QPainter b(&picture_[1]);
        b.fillRect(picture_[1].rect(), QColor(255, 230, 160, 140));
    }

    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        for (const QRect& r : e->region())
            p.drawImage(r.topLeft(), backdrop_, r);
        const QRect r = area();
        if (!r.isEmpty() && e->region().intersects(r)) p.drawImage(r.topLeft(), picture_[presents % 2]);
        p.end();
        if (first_window_ && !reported_) {
            reported_ = true;
            std::printf("first window %.1f ms\n", (monotonic_ns() - t0_) / 1e6);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

  private:
    QRect area() const
    {
        return QRect(QPoint((this->width() - region_.width()) / 2, (this->height() - region_.height()) / 2), region_);
    }

    void schedule()
    {
        // As the app's window: the next frame's millisecond, rounded up.
        const qint64 next_ms = ((frames_ + 1) * 1000 + kFrameRate - 1) / kFrameRate;
        timer_.start(static_cast<int>(std::max<qint64>(0, next_ms - clock_.elapsed())));
    }

    void tick()
    {
        ++ticks;
        const qint64 due = clock_.elapsed() * kFrameRate / 1000;
        if (due - frames_ > 2) frames_ = due - 2;
        while (frames_ < due) {
            ++frames_;
            const auto step = static_cast<long long>(frames_ / every_);
            if (step != last_step_ && !region_.isEmpty()) {
                last_step_ = step;
                ++presents;
                this->update(area());
            }
        }
        schedule();
    }

    QSize region_;
    double every_;
    long long last_step_ = 0;
    bool first_window_;
    long long t0_;
    bool reported_ = false;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 frames_ = 0;
    QImage backdrop_;
    QImage picture_[2];
};

void run_for(double seconds);

template <class Window>
int run(QApplication& app, QSize size, QSize region, double every, double seconds, bool first_window, long long t0,
        const char* kind)
{
    Window window(region, every, first_window, t0);
    window.resize(size);
    window.show();
    if (first_window) return app.exec();

    run_for(3); // shown and settled
    const double cpu0 = cpu_seconds();
    const long long wake0 = wakeups(), ticks0 = window.ticks, presents0 = window.presents;
    QElapsedTimer wall;
    wall.start();
    run_for(seconds);
    const double elapsed = wall.elapsed() / 1000.0, cpu = cpu_seconds() - cpu0;
    std::printf("floor: %s window %dx%d, platform %s, region %dx%d every %.2f ticks\n", kind, size.width(),
                size.height(), qPrintable(QGuiApplication::platformName()), region.width(), region.height(), every);
    std::printf("at rest: %.2f %% of a core, %.1f presents per second, %.1f wake-ups per second, %.1f ticks per "
                "second, resident %.1f MB\n",
                100 * cpu / elapsed, (window.presents - presents0) / elapsed, (wakeups() - wake0) / elapsed,
                (window.ticks - ticks0) / elapsed, resident_mb());
    return 0;
}

void run_for(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    long long t0 = monotonic_ns();
    if (const char* given = std::getenv("SKY_BENCH_T0")) t0 = std::atoll(given);
    QApplication app(argc, argv);

    int width = 540, height = 960, rw = 285, rh = 285;
    double every = 2;
    double seconds = 10;
    bool first_window = false;
    std::string kind = "raster";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--size=", 0) == 0)
            std::sscanf(a.c_str() + 7, "%dx%d", &width, &height);
        else if (a.rfind("--region=", 0) == 0)
            std::sscanf(a.c_str() + 9, "%dx%d", &rw, &rh);
        else if (a.rfind("--every=", 0) == 0)
            every = std::atof(a.c_str() + 8);
        else if (a.rfind("--seconds=", 0) == 0)
            seconds = std::stod(a.substr(10));
        else if (a.rfind("--window=", 0) == 0)
            kind = a.substr(9);
        else if (a == "--first-window")
            first_window = true;
    }

    const QSize region(std::max(0, rw), std::max(0, rh));
    if (kind == "widget")
        return run<FloorWindow<QWidget>>(app, {width, height}, region, every, seconds, first_window, t0, "QWidget");
    return run<FloorWindow<QRasterWindow>>(app, {width, height}, region, every, seconds, first_window, t0,
                                           "QRasterWindow");
}
