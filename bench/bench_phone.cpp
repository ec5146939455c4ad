// What a phone user feels of the app, through the real window and its frame loop at 60
// frames a second: the CPU time the home screen takes per second at rest, with what it
// presents (presents per second and the device pixels they change, the figures to run
// the floor with, bench_floor), its wake-ups, and resident memory after entering each
// screen, the place catalogue loaded. One weather picture a run, in a process of its
// own, since memory once taken stays counted:
//
//   bench_phone [clear_day|clear_night|rain|snow|grey] [--size=540x960] [--seconds=10]
//               [--reduced-motion] [--hidden] [--rest-only]
//
// --hidden measures the window minimised instead of the screens' memory; --rest-only
// stops after the figures at rest (bench/floor_compare.sh samples them). Offscreen by
// default; under a display server (xvfb-run with QT_QPA_PLATFORM=xcb, or weston with
// QT_QPA_PLATFORM=wayland; bench/floor_compare.sh runs both) the figures include sending
// the pixels to the screen.
#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/sprite_bank.h"
#include "platform/window_system.h"
#include "process_figures.h"
#include "scenarios/test_home_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace sky;
using namespace sky::bench;

// Lets the window's own timer run the app for a while.
void run_for(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

struct Sample {
    double cpu_percent = 0, presents = 0, changed_px = 0, wakeups = 0, frames = 0, drawn = 0;
};

Sample measure(Runtime& rt, double seconds)
{
    const FrameStats s0 = rt.stats();
    const double cpu0 = cpu_seconds();
    const long long wake0 = wakeups();
    QElapsedTimer wall;
    wall.start();
    run_for(seconds);
    const double t = wall.elapsed() / 1000.0;
    const FrameStats s = rt.stats();
    Sample out;
    out.cpu_percent = 100 * (cpu_seconds() - cpu0) / t;
    out.presents = (s.presents - s0.presents) / t;
    out.changed_px = s.presents > s0.presents
                         ? static_cast<double>(s.changed_pixels - s0.changed_pixels) / (s.presents - s0.presents)
                         : 0;
    out.wakeups = (wakeups() - wake0) / t;
    out.frames = (s.frames - s0.frames) / t;
    out.drawn = (s.drawn - s0.drawn) / t;
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    prefer_software_window_system(); // as the app does
    QApplication qapp(argc, argv);

    std::string picture = "clear_day";
    int width = 540, height = 960;
    double seconds = 10;
    bool reduced_motion = false, hidden = false, rest_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--size=", 0) == 0)
            std::sscanf(a.c_str() + 7, "%dx%d", &width, &height);
        else if (a.rfind("--seconds=", 0) == 0)
            seconds = std::stod(a.substr(10));
        else if (a == "--reduced-motion")
            reduced_motion = true;
        else if (a == "--hidden")
            hidden = true;
        else if (a == "--rest-only")
            rest_only = true;
        else
            picture = a;
    }
    // The weather and hour that show each picture.
    using app::home_test::SlotWeather;
    const std::map<std::string, std::pair<SlotWeather, int>> pictures = {
        {"clear_day", {app::home_test::kGoodDay, 12}}, {"clear_night", {app::home_test::kGoodDay, 22}},
        {"rain", {app::home_test::kTrickyDay, 12}},    {"snow", {SlotWeather{-2, 1008, 90, 85, 3, 0, 1, 0, 0, 0}, 12}},
        {"grey", {app::home_test::kNormalDay, 12}},
    };
    const auto pick = pictures.find(picture);
    if (pick == pictures.end()) {
        std::fprintf(stderr, "unknown picture %s\n", picture.c_str());
        return 2;
    }

    const double at_start = resident_mb();
    std::string savefile = app::home_test::returning_savefile(pick->second.first);
    if (reduced_motion) savefile += "[Preferences]\nReduced Motion=\"true\"\n";
    // The built-in catalogue loaded as in the app; the harness's own city address keeps
    // the lookups on the scripted client.
    test::Harness h({.time = {2026, 6, 15, pick->second.second, 0, 0},
                     .savefile = savefile,
                     .draw = false,
                     .builtin_cities = true,
                     .check_drawing = false});
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) return 1;
    AppWindow window(h.rt(), *bank);
    window.resize(width, height);
    window.show();
    std::printf("picture %s%s, window %dx%d, platform %s\n", picture.c_str(), reduced_motion ? " (reduced motion)" : "",
                width, height, qPrintable(QGuiApplication::platformName()));

    // Entered, every motion over, the picture's loop seen once.
    run_for(5);
    if (h.rt().screen() != "rm_main") {
        std::printf("the home screen was not reached\n");
        return 1;
    }
    const double at_home = resident_mb();
    const Sample rest = measure(h.rt(), seconds);
    std::printf("home at rest: %.2f %% of a core (%.1f ms CPU per second); %.1f presents per second changing "
                "%.0f device px each (%.0f px square); %.1f wake-ups per second, %.2f a frame; %.1f frames run and "
                "%.1f drawn per second\n",
                rest.cpu_percent, 10 * rest.cpu_percent, rest.presents, rest.changed_px, std::sqrt(rest.changed_px),
                rest.wakeups, rest.frames > 0 ? rest.wakeups / rest.frames : 0, rest.frames, rest.drawn);

    if (rest_only) return 0;
    if (hidden) {
        window.showMinimized();
        run_for(2);
        const Sample away = measure(h.rt(), seconds);
        std::printf("minimised: %.2f %% of a core; %.1f frames run and %.1f drawn per second, %.1f presents, %.1f "
                    "wake-ups per second\n",
                    away.cpu_percent, away.frames, away.drawn, away.presents, away.wakeups);
        return 0;
    }

    const QtFrameRenderer::Stats kept = window.renderer_stats();
    std::printf("held at home: retained surfaces %.1f MB (%lld), rendered images and loops %.1f MB\n",
                kept.surface_bytes / 1e6, static_cast<long long>(kept.surfaces), bank->cached_bytes() / 1e6);
    std::printf("resident MB: at start %.1f, home %.1f", at_start, at_home);
    // The screens a user goes on to, each shown until its motions are over.
    const std::pair<int, const char*> screens[] = {
        {1, "saved places"}, {2, "route"}, {3, "symptoms"}, {4, "settings"}, {5, "breathing"}};
    for (const auto& [code, name] : screens) {
        app::close_current_screen(h.rt(), app::screen_for_code(code));
        run_for(3);
        std::printf(", %s %.1f", name, resident_mb());
    }
    // Long enough for what the screens left behind to be released.
    run_for(25);
    std::printf(", 25 s later %.1f", resident_mb());
    app::close_current_screen(h.rt(), app::ScreenId::rm_main);
    run_for(3);
    std::printf(", home again %.1f\n", resident_mb());
    return 0;
}
