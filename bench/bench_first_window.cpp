// How long a start takes until the first frame is painted: the app's own start path
// (src/main.cpp, compiled in here under another name) against a bare Qt window
// (bench_floor --first-window), each a fresh process started by this one, interleaved,
// under whatever display QT_QPA_PLATFORM names. A third kind of run builds the city
// catalogue's name index before the app starts, then takes that time off: what the rest
// of the start path costs.
//
//   bench_first_window [--runs=7]
//
// The clock starts just before the process is forked and stops when the first paint of
// its window has been handed to the display (the next turn of its event loop).
#include "process_figures.h"
#include "weather/city_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int skyease_main(int argc, char** argv); // src/main.cpp

namespace {

using namespace sky::bench;

long long g_t0 = 0;           // when the parent forked this process
long long g_taken_off_ns = 0; // the index build done before the app started
bool g_child = false;

// Reports the first paint of a top-level window, once it has gone out: a widget's paint,
// or a bare window's first expose (a QWindow with a backing store of its own paints and
// sends its buffer while it handles it).
class FirstPaint final : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool widget_paint =
            e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow();
        const bool window_shown = e->type() == QEvent::Expose && o->isWindowType() &&
                                  static_cast<QWindow*>(o)->isExposed() &&
                                  o->metaObject()->className() != QByteArrayLiteral("QWidgetWindow");
        if ((widget_paint || window_shown) && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("%.2f\n", (monotonic_ns() - g_t0 - g_taken_off_ns) / 1e6);
                std::fflush(stdout);
                std::_Exit(0); // no app-ending hooks: nothing of this run is kept
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

void watch_first_paint()
{
    if (g_child) qApp->installEventFilter(new FirstPaint);
}

// Runs a program with the start time in its environment; returns what it printed.
double run_timed(const std::vector<std::string>& args, const std::string& home)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    const long long t0 = monotonic_ns();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("SKY_BENCH_T0", std::to_string(t0).c_str(), 1);
        // The app's data, configuration and cache in a directory of the run's own.
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The floor prints "first window N ms", the app's runs the number alone.
    const auto digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? -1 : std::atof(text.c_str() + digit);
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_first_paint)

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--child-app" || mode == "--child-app-index-built") {
        g_child = true;
        g_t0 = monotonic_ns();
        if (const char* given = std::getenv("SKY_BENCH_T0")) g_t0 = std::atoll(given);
        if (mode == "--child-app-index-built") {
            const long long before = monotonic_ns();
            (void)sky::weather::CityCatalogue::builtin();
            g_taken_off_ns = monotonic_ns() - before;
        }
        char* app_argv[] = {argv[0], nullptr};
        return skyease_main(1, app_argv);
    }

    int runs = 7;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--runs=", 0) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    const std::string floor = QFileInfo(QString::fromStdString(self)).dir().filePath("bench_floor").toStdString();

    std::vector<double> app, rest, bare;
    for (int i = 0; i < runs; ++i) {
        const QTemporaryDir home; // a first start each time: nothing saved
        QDir(home.path()).mkpath("config");
        const std::string h = home.path().toStdString();
        app.push_back(run_timed({self, "--child-app"}, h));
        bare.push_back(run_timed({floor, "--first-window"}, h));
        rest.push_back(run_timed({self, "--child-app-index-built"}, h));
    }
    const double a = median(app), r = median(rest), b = median(bare);
    std::printf("first window, median of %d, platform %s:\n", runs,
                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "default" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  app %.1f ms (%.2f x the bare window)\n", a, b > 0 ? a / b : 0);
    std::printf("  app without the catalogue's index build %.1f ms (%.2f x)\n", r, b > 0 ? r / b : 0);
    std::printf("  bare Qt window %.1f ms\n", b);
    std::printf("  every run (app / without index / bare):");
    for (int i = 0; i < runs; ++i)
        std::printf(" %.0f/%.0f/%.0f", app[i], rest[i], bare[i]);
    std::printf("\n");
    return 0;
}
