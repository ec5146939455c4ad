// What the insight and the export cost, on a diary of 366 days with five symptoms and the
// weather kept beside every day. Budgets: the insight, file reading included, 50 ms of CPU
// in all and no more than 4 ms in any frame (it is spread over frames); the export 100 ms.
//
// bm_insight_366_days: each iteration works the insight out as the screen does, one
// InsightWork::step(kFrameBudget) a frame; cpu_ms is the thread's CPU time in all (the
// median of the runs, cpu_min_ms the least), max_frame_ms and max_frame_cpu_ms the longest
// frame's wall and CPU time, first_frame_ms the frame that reads the file, frames how many
// it took; bm_diary_load_366_days and bm_ini_parse_366_days the reading alone, whole, and
// the first frame's part of it (the file parsed). bm_export_366_days: one press of the
// export button's work (read the diary, the CSV, the graph drawn and encoded, both files
// written); bm_export_parts_366_days the same part by part.
// No main here: the bench program's main is shared by every bench file.
#include "harness/harness.h"
#include "platform/ini_file.h"
#include "platform/pdf_document.h"
#include "platform/private_file.h"
#include "scenarios/test_insight_support.h"
#include "screens/insight/diary_export.h"
#include "screens/insight/diary_report.h"
#include "screens/insight/insight_work.h"
#include "storage/diary.h"
#include "storage/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

using namespace sky;

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// 366 days up to the test's day, five named symptoms, each day's levels and weather,
// pollen and air quality.
std::string year_of_diary()
{
    const DateTime today = app::insight_test::kToday;
    std::string f = "[General]\nHaveUsed=\"true\"\n[Symptoms]\n";
    const char* titles[] = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Back"};
    for (int k = 0; k < 5; ++k)
        f += "Symptom Title " + std::to_string(k) + "=\"" + titles[k] + "\"\n";
    for (int d = 0; d < 366; ++d) {
        f += "[" + storage::day_section(today.plus_days(-d)) + "]\n";
        for (int k = 0; k < 5; ++k)
            f += "Symptom Pain " + std::to_string(k) + "=" + std::to_string(1 + (d * (k + 3) / 2) % 4) + "\n";
        f += "Weather Temperature=\"" + std::to_string(d % 25 - 3) + ".50\"\nWeather Pressure=\"" +
             std::to_string(990 + (d * 7) % 40) + ".25\"\nWeather Humidity=\"" + std::to_string(35 + (d * 13) % 60) +
             "\"\nWeather Wind Speed=\"" + std::to_string(d % 11) + ".40\"\nWeather Clouds=\"" +
             std::to_string((d * 17) % 100) +
             "\"\nWeather Condition=\"803\"\n"
             "Weather Place=\"Brighton, England, United Kingdom\"\nWeather Time=\"" +
             std::to_string(1781524800 - 86400LL * d) + "\"\nWeather Pressure Change 24h=\"" +
             std::to_string((d * 5) % 17 - 9) + ".10\"\n";
        // Pollen and the air index on their own sets of days, so that each factor gets a
        // permutation test of its own: the costliest case.
        if (d % 3 != 0) f += "Weather Pollen Grass=\"" + std::to_string((d * 37) % 300) + "\"\n";
        if (d % 5 != 0) f += "Weather Air Quality=\"" + std::to_string(10 + (d * 11) % 70) + "\"\n";
    }
    return f;
}

// The year of diary as the save file in `dir`; false when it cannot be written.
bool write_year_of_diary(const QTemporaryDir& dir)
{
    QFile f(dir.filePath(QString::fromLatin1(storage::kSaveFileName)));
    const std::string text = year_of_diary();
    return f.open(QIODevice::WriteOnly) && f.write(text.data(), static_cast<qint64>(text.size())) >= 0;
}

void bm_insight_366_days(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!write_year_of_diary(dir)) {
        state.SkipWithError("cannot write the diary");
        return;
    }
    std::vector<double> cpus;
    double worst = 0, worst_cpu = 0, first = 0, frames = 0;
    int runs = 0;
    for (auto _ : state) {
        app::insight::InsightWork work(dir.path().toStdString(), 5);
        const double cpu0 = thread_cpu_ms();
        int n = 0;
        for (; n < 100000; ++n) {
            const auto start = std::chrono::steady_clock::now();
            const double frame_cpu0 = thread_cpu_ms();
            const bool done = work.step(app::insight::kFrameBudget);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            worst_cpu = std::max(worst_cpu, thread_cpu_ms() - frame_cpu0);
            if (n == 0) first = std::max(first, ms);
            if (done) break;
        }
        cpus.push_back(thread_cpu_ms() - cpu0);
        frames += n + 1;
        ++runs;
        if (work.symptoms().size() != 5 || !work.symptoms()[0].enough_days()) {
            state.SkipWithError("the diary did not give five symptoms");
            return;
        }
    }
    std::sort(cpus.begin(), cpus.end());
    state.counters["cpu_ms"] = cpus[cpus.size() / 2]; // the median run
    state.counters["cpu_min_ms"] = cpus.front();
    state.counters["max_frame_ms"] = worst;
    state.counters["max_frame_cpu_ms"] = worst_cpu;
    state.counters["first_frame_ms"] = first;
    state.counters["frames"] = frames / runs;
}
BENCHMARK(bm_insight_366_days)->Unit(benchmark::kMillisecond)->Iterations(10);

// The file-reading part alone: the save file parsed and every day section taken in.
void bm_diary_load_366_days(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!write_year_of_diary(dir)) {
        state.SkipWithError("cannot write the diary");
        return;
    }
    for (auto _ : state) {
        const storage::Diary d = storage::diary_load(dir.path().toStdString());
        benchmark::DoNotOptimize(d.days.data());
    }
}
BENCHMARK(bm_diary_load_366_days)->Unit(benchmark::kMillisecond);

// The first frame's part: the file read and parsed, nothing taken from it yet.
void bm_ini_parse_366_days(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!write_year_of_diary(dir)) {
        state.SkipWithError("cannot write the diary");
        return;
    }
    for (auto _ : state) {
        IniFile ini(storage::savefile_path(dir.path().toStdString()));
        benchmark::DoNotOptimize(ini.section_exists("x"));
    }
}
BENCHMARK(bm_ini_parse_366_days)->Unit(benchmark::kMillisecond);

void bm_export_366_days(benchmark::State& state)
{
    test::Harness h(
        {.time = app::insight_test::kToday, .savefile = year_of_diary(), .draw = false, .check_drawing = false});
    h.step(3);
    double cpu = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        const double cpu0 = thread_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        const app::insight::ExportResult r = app::insight::export_diary(h.rt());
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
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

namespace {

// The export's parts, each timed alone (wall, ms a press): the diary read and its CSV, the
// insight's figures worked out (as when the screen has not finished them), the report's
// page laid out, its PDF (pdf_kb its size), both files written.
void bm_export_parts_366_days(benchmark::State& state)
{
    test::Harness h(
        {.time = app::insight_test::kToday, .savefile = year_of_diary(), .draw = false, .check_drawing = false});
    h.step(3);
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::time_point a, clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    double csv_ms = 0, figures_ms = 0, page_ms = 0, pdf_ms = 0, write_ms = 0, pdf_kb = 0;
    const std::string folder = h.rt().documents_dir();
    for (auto _ : state) {
        const auto a = clock::now();
        const storage::Diary diary = storage::diary_load(h.rt().data_dir());
        const std::string csv = app::insight::diary_csv(diary);
        const auto b = clock::now();
        app::insight::InsightWork work(h.rt().data_dir(), 5);
        while (!work.step(std::chrono::microseconds(50000))) {
        }
        const auto c = clock::now();
        const DisplayList page =
            app::insight::report_page(h.rt().measure(), h.state(), diary, work.symptoms(), app::insight_test::kToday);
        const auto d = clock::now();
        const std::string pdf = pdf_of(page, h.rt().sprites(), {.title = "bench", .creator = "bench"});
        const auto e = clock::now();
        std::string error;
        if (!make_private_dir(folder, error) ||
            !write_private_files({{folder + "/parts.csv", csv}, {folder + "/parts.pdf", pdf}}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto f = clock::now();
        csv_ms += ms(a, b);
        figures_ms += ms(b, c);
        page_ms += ms(c, d);
        pdf_ms += ms(d, e);
        write_ms += ms(e, f);
        pdf_kb = static_cast<double>(pdf.size()) / 1024.0;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["csv_ms"] = csv_ms / n;
    state.counters["figures_ms"] = figures_ms / n;
    state.counters["page_ms"] = page_ms / n;
    state.counters["pdf_ms"] = pdf_ms / n;
    state.counters["write_ms"] = write_ms / n;
    state.counters["pdf_kb"] = pdf_kb;
}
BENCHMARK(bm_export_parts_366_days)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
