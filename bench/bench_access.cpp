// What a listening screen reader costs: screen changes through the real window with Qt's
// accessibility bridge on, and for every frame of each change's slide the time until the
// tree is ready: the frame (its events sent over the accessibility bus included), then
// the whole tree read back through Qt's interfaces as the bridge does for a screen reader
// (every element's name, role, state and rectangle). At rest afterwards: the events sent
// in 600 frames (none expected) and the CPU a frame.
//
//   bench_access [--changes=20] [--none]
//
// --none leaves the bridge off (nobody listening), for the same figures without it.
// Run it under bench/access_bench.sh, which brings up a virtual display, the session and
// accessibility buses and one listening client; QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set
// here, so the bridge is on as for a screen reader.
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/qt_accessible_element.h"
#include "platform/qt_accessible_panel.h"
#include "platform/sprite_bank.h"
#include "process_figures.h"
#include "scenarios/test_home_support.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace sky;
using namespace sky::bench;

long long g_events = 0; // about the canvas's panel and elements
QAccessible::UpdateHandler g_bridge = nullptr;

// Counts the events, then hands each on to the bridge as Qt would.
void count_and_pass(QAccessibleEvent* e)
{
    QAccessibleInterface* i = e->accessibleInterface();
    if (dynamic_cast<QtAccessiblePanel*>(i) || dynamic_cast<QtAccessibleElement*>(i)) ++g_events;
    QAccessible::installUpdateHandler(g_bridge);
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(count_and_pass);
}

// Everything a screen reader reads of the panel; returns the elements read.
int read_tree(AppWindow& w)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QAccessibleInterface* panel = window ? window->child(0) : nullptr;
    if (!panel) return 0;
    (void)panel->text(QAccessible::Name);
    const int n = panel->childCount();
    volatile int sink = 0;
    for (int i = 0; i < n; ++i) {
        QAccessibleInterface* c = panel->child(i);
        if (!c) continue;
        sink = sink + c->text(QAccessible::Name).size() + static_cast<int>(c->role()) + c->rect().width() +
               (c->state().focused ? 1 : 0);
    }
    return n;
}

double ms_since(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    int changes = 20;
    bool none = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--changes=", 10) == 0) changes = std::max(1, std::atoi(argv[i] + 10));
        if (std::strcmp(argv[i], "--none") == 0) none = true;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (!none) qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication qapp(argc, argv);
    QElapsedTimer up;
    up.start();
    while (!none && !QAccessible::isActive() && up.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    if (!none && !QAccessible::isActive()) {
        std::fprintf(stderr, "bench_access: the accessibility bridge is not active (no accessibility bus?)\n");
        return 1;
    }

    test::HarnessOptions o = app::home_test::returning(app::home_test::kGoodDay);
    o.draw = false;
    test::Harness h(o);
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) return 1;
    AppWindow window(h.rt(), *bank);
    window.resize(540, 960);
    window.show();
    for (int i = 0; i < 240; ++i) window.run_frame();
    g_bridge = QAccessible::installUpdateHandler(count_and_pass);

    // Every frame of each change's slide: the frame with its events, then the tree read.
    std::vector<double> frame_ms, read_ms, ready_ms;
    int elements = 0;
    long long change_events = 0;
    for (int k = 0; k < changes; ++k) {
        const bool home = app::on_screen(h.rt(), app::ScreenId::rm_main);
        app::close_current_screen(h.rt(), home ? app::ScreenId::rm_locations : app::ScreenId::rm_main);
        const long long events0 = g_events;
        for (int f = 0; f < 240; ++f) {
            QElapsedTimer t;
            t.start();
            window.run_frame();
            const double frame = ms_since(t);
            QElapsedTimer r;
            r.start();
            elements = read_tree(window);
            const double read = ms_since(r);
            frame_ms.push_back(frame);
            read_ms.push_back(read);
            ready_ms.push_back(frame + read);
        }
        change_events += g_events - events0;
        QApplication::processEvents(); // the bus's own traffic
    }

    g_events = 0;
    const double cpu0 = cpu_seconds();
    QElapsedTimer rest;
    rest.start();
    for (int i = 0; i < 600; ++i) { // ten seconds of frames at rest, paced by the bench
        window.run_frame();
        QApplication::processEvents();
    }
    const double rest_s = rest.elapsed() / 1000.0;
    const double rest_cpu_ms_per_frame = 1000 * (cpu_seconds() - cpu0) / 600;

    std::printf("%d screen changes, 240 frames each; %d elements on the last screen; %.0f events a change\n",
                changes, elements, static_cast<double>(change_events) / changes);
    std::printf("a frame of a change and the tree read after it (ms): p50 %.2f  p99 %.2f  max %.2f\n",
                percentile(ready_ms, 0.5), percentile(ready_ms, 0.99), percentile(ready_ms, 1.0));
    std::printf("  the frame with its events: p99 %.2f  max %.2f; the tree read: p99 %.2f  max %.2f\n",
                percentile(frame_ms, 0.99), percentile(frame_ms, 1.0), percentile(read_ms, 0.99),
                percentile(read_ms, 1.0));
    std::printf("at rest: %lld events in 600 frames (%.1f s), %.3f ms of CPU a frame\n", g_events, rest_s,
                rest_cpu_ms_per_frame);
    return 0;
}
