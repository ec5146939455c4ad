// What a phone user feels of the app, through the real window and its frame loop at 60
// frames a second: resident memory after entering each screen, and the CPU time the home
// screen takes per second at rest. One weather picture a run, in a process of its own,
// since memory once taken stays counted:
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_phone [clear_day|clear_night|rain|snow|grey]
//       [--size=540x960] [--seconds=10]
//
// Under a real display server (xvfb-run, QT_QPA_PLATFORM=xcb) the figures include sending
// the pixels to the screen.
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/app_window.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>

namespace {

using namespace sky;

double resident_mb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

double cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Lets the window's own timer run the app for a while.
void run_for(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    std::string picture = "clear_day";
    int width = 540, height = 960;
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--size=", 0) == 0)
            std::sscanf(a.c_str() + 7, "%dx%d", &width, &height);
        else if (a.rfind("--seconds=", 0) == 0)
            seconds = std::stod(a.substr(10));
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
    test::Harness h({.time = {2026, 6, 15, pick->second.second, 0, 0},
                     .savefile = app::home_test::returning_savefile(pick->second.first),
                     .draw = false});
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) return 1;
    AppWindow window(h.rt(), *bank);
    window.resize(width, height);
    window.show();
    std::printf("picture %s, window %dx%d, platform %s\n", picture.c_str(), width, height,
                qPrintable(QGuiApplication::platformName()));
    std::printf("resident MB: at start %.1f", at_start);

    // Entered, every motion over, the picture's loop seen once.
    run_for(5);
    if (h.rt().screen() != "rm_main") {
        std::printf("\nthe home screen was not reached\n");
        return 1;
    }
    std::printf(", home %.1f", resident_mb());

    const double cpu0 = cpu_seconds();
    const auto frames0 = h.rt().frame_count();
    QElapsedTimer wall;
    wall.start();
    run_for(seconds);
    const double cpu = cpu_seconds() - cpu0, elapsed = wall.elapsed() / 1000.0;
    const auto frames = h.rt().frame_count() - frames0;

    // The screens a user goes on to, each shown until its motions are over.
    const std::pair<int, const char*> screens[] = {
        {1, "saved places"}, {2, "route"}, {3, "symptoms"}, {4, "settings"}, {5, "breathing"}};
    for (const auto& [code, name] : screens) {
        app::close_current_screen(h.rt(), code);
        run_for(3);
        std::printf(", %s %.1f", name, resident_mb());
    }
    // Long enough for what the screens left behind to be released.
    run_for(25);
    std::printf(", 25 s later %.1f", resident_mb());
    app::close_current_screen(h.rt(), 0);
    run_for(3);
    std::printf(", home again %.1f", resident_mb());
    std::printf("\nhome at rest: %.2f %% of a core (%.1f ms CPU per second), %.1f frames per second\n",
                100 * cpu / elapsed, 1000 * cpu / elapsed, frames / elapsed);
    return 0;
}
