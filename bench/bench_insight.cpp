// What the insight and the export cost, on a diary of 366 days with five symptoms and the
// weather kept beside every day. Budgets: the insight, file reading included, 50 ms of CPU
// in all and no more than 4 ms in any frame (it is spread over frames); the export 100 ms.
//
// bm_insight_366_days: each iteration works the insight out as the screen does, one
// InsightWork::step(kFrameBudget) a frame; cpu_ms is the thread's CPU time in all,
// max_frame_ms the longest frame's (wall), first_frame_ms the frame that reads the file,
// frames how many it took. bm_export_366_days: one press of the export button's work
// (read the diary, the CSV, the graph drawn and encoded, both files written).
// No main here: the bench program's main is shared by every bench file.
#include "harness/harness.h"
#include "screens/insight/diary_export.h"
#include "screens/insight/insight_work.h"
#include "scenarios/test_insight_support.h"
#include "storage/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using namespace sky;

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// 366 days up to the test's day, five named symptoms, each day's levels and weather.
std::string year_of_diary()
{
    const DateTime today = app::insight_test::kToday;
    std::string f = "[General]\nHaveUsed=\"true\"\n[Symptoms]\n";
    const char* titles[] = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Back"};
    for (int k = 0; k < 5; ++k) f += "Symptom Title " + std::to_string(k) + "=\"" + titles[k] + "\"\n";
    for (int d = 0; d < 366; ++d) {
        f += "[" + storage::day_section(today.plus_days(-d)) + "]\n";
        for (int k = 0; k < 5; ++k) f += "Symptom Pain " + std::to_string(k) + "=" + std::to_string(1 + (d * (k + 3) / 2) % 4) + "\n";
        f += "Weather Temperature=\"" + std::to_string(d % 25 - 3) + ".50\"\nWeather Pressure=\"" +
             std::to_string(990 + (d * 7) % 40) + ".25\"\nWeather Humidity=\"" + std::to_string(35 + (d * 13) % 60) +
             "\"\nWeather Wind Speed=\"" + std::to_string(d % 11) + ".40\"\nWeather Clouds=\"" +
             std::to_string((d * 17) % 100) + "\"\nWeather Condition=\"803\"\n"
             "Weather Place=\"Brighton, England, United Kingdom\"\nWeather Time=\"" +
             std::to_string(1781524800 - 86400LL * d) + "\"\nWeather Pressure Change 24h=\"" +
             std::to_string((d * 5) % 17 - 9) + ".10\"\n";
    }
    return f;
}

void bm_insight_366_days(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QString::fromLatin1(storage::kSaveFileName)));
    const std::string text = year_of_diary();
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), static_cast<qint64>(text.size())) < 0) {
        state.SkipWithError("cannot write the diary");
        return;
    }
    f.close();
    double cpu = 0, worst = 0, first = 0, frames = 0;
    int runs = 0;
    for (auto _ : state) {
        app::insight::InsightWork work(dir.path().toStdString(), 5);
        const double cpu0 = thread_cpu_ms();
        int n = 0;
        for (; n < 100000; ++n) {
            const auto start = std::chrono::steady_clock::now();
            const bool done = work.step(app::insight::kFrameBudget);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            if (n == 0) first = std::max(first, ms);
            if (done) break;
        }
        cpu += thread_cpu_ms() - cpu0;
        frames += n + 1;
        ++runs;
        if (work.symptoms().size() != 5 || !work.symptoms()[0].enough_days()) {
            state.SkipWithError("the diary did not give five symptoms");
            return;
        }
    }
    state.counters["cpu_ms"] = cpu / runs;
    state.counters["max_frame_ms"] = worst;
    state.counters["first_frame_ms"] = first;
    state.counters["frames"] = frames / runs;
}
BENCHMARK(bm_insight_366_days)->Unit(benchmark::kMillisecond)->Iterations(10);

void bm_export_366_days(benchmark::State& state)
{
    test::Harness h({.time = app::insight_test::kToday, .savefile = year_of_diary(), .draw = false});
    h.step(3);
    double cpu = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        const double cpu0 = thread_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        const app::insight::ExportResult r = app::insight::export_diary(h.rt());
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu += thread_cpu_ms() - cpu0;
        ++runs;
        if (!r.ok) {
            state.SkipWithError(r.message.c_str());
            return;
        }
    }
    state.counters["cpu_ms"] = cpu / runs;
    state.counters["max_ms"] = worst;
}
BENCHMARK(bm_export_366_days)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
