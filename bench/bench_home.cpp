// The home screen's cost per frame at rest on a full-size 1080 x 1920 canvas: every
// widget's hooks, the display list and its painting, as the window paints it (only what
// changed). The budget is 2 ms of the 16.7 ms frame. The weather picture moves on every
// other frame, so frames alternate between repainting what it changed and nothing:
// "repainted" is the average share of the screen painted, "p99_ms" the time one frame
// in a hundred takes longer than.
// No main here: the bench program's main is shared by every bench file.
#include "app/main_background.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/qt_frame_renderer.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QRegion>

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace sky;

void run_home_at_rest(benchmark::State& state, const app::home_test::SlotWeather& weather, int hour,
                      bool with_picture = true, bool repaint_whole = false)
{
    test::Harness h({.time = {2026, 6, 15, hour, 0, 0},
                     .savefile = app::home_test::returning_savefile(weather),
                     .draw = false});
    h.step(200); // entered, every motion over, assessed twice
    if (h.rt().screen() != "rm_main") {
        state.SkipWithError("the home screen was not reached");
        return;
    }
    const auto* bank = dynamic_cast<const SpriteBank*>(&h.rt().sprites());
    if (!bank) {
        state.SkipWithError("no sprite bank");
        return;
    }
    if (!with_picture) h.rt().first<app::MainBackground>()->opacity = 0; // drawn no more
    QtFrameRenderer renderer(*bank);
    const QtFrameRenderer::Placement where;
    // One loop of the weather picture first, so that every frame it shows is rendered.
    for (int i = 0; i < 500; ++i) {
        DisplayList list;
        h.rt().frame(&list);
        renderer.render(std::move(list), where);
    }
    qint64 repainted = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (repaint_whole) renderer.invalidate();
        DisplayList list;
        h.rt().frame(&list);
        const QRegion r = renderer.render(std::move(list), where);
        benchmark::DoNotOptimize(renderer.image().constBits());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        for (const QRect& rect : r) repainted += static_cast<qint64>(rect.width()) * rect.height();
    }
    // The frame one in a hundred is slower than: the ones a user would see stutter.
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p99_ms"] = times[times.size() * 99 / 100];
    if (!times.empty()) state.counters["max_ms"] = times.back();
    // The share of the screen painted again, on average.
    state.counters["repainted"] = benchmark::Counter(
        static_cast<double>(repainted) / (static_cast<double>(kCanvasWidth) * kDefaultCanvasHeight),
        benchmark::Counter::kAvgIterations);
}

// One run per weather picture, since each animates its own share of the screen.
constexpr app::home_test::SlotWeather kSnowyDay{-2, 1008, 90, 85, 3, 0, 1, 0, 0, 0};

void BM_HomeScreenAtRestClearDay(benchmark::State& state) { run_home_at_rest(state, app::home_test::kGoodDay, 12); }
BENCHMARK(BM_HomeScreenAtRestClearDay)->Unit(benchmark::kMillisecond);

void BM_HomeScreenAtRestRain(benchmark::State& state) { run_home_at_rest(state, app::home_test::kTrickyDay, 12); }
BENCHMARK(BM_HomeScreenAtRestRain)->Unit(benchmark::kMillisecond);

void BM_HomeScreenAtRestSnow(benchmark::State& state) { run_home_at_rest(state, kSnowyDay, 12); }
BENCHMARK(BM_HomeScreenAtRestSnow)->Unit(benchmark::kMillisecond);

void BM_HomeScreenAtRestGrey(benchmark::State& state) { run_home_at_rest(state, app::home_test::kNormalDay, 12); }
BENCHMARK(BM_HomeScreenAtRestGrey)->Unit(benchmark::kMillisecond);

void BM_HomeScreenAtRestClearNight(benchmark::State& state)
{
    run_home_at_rest(state, app::home_test::kGoodDay, 22);
}
BENCHMARK(BM_HomeScreenAtRestClearNight)->Unit(benchmark::kMillisecond);

// The same without the full-screen weather picture: what the home screen's own widgets
// cost over the backdrop.
void BM_HomeScreenAtRestWithoutThePicture(benchmark::State& state)
{
    run_home_at_rest(state, app::home_test::kTrickyDay, 12, false);
}
BENCHMARK(BM_HomeScreenAtRestWithoutThePicture)->Unit(benchmark::kMillisecond);

// Every frame painted whole, as before the renderer kept its pixels: the cost of a frame
// where everything moves, such as a screen change.
void BM_HomeScreenRepaintedWhole(benchmark::State& state)
{
    run_home_at_rest(state, app::home_test::kTrickyDay, 12, true, true);
}
BENCHMARK(BM_HomeScreenRepaintedWhole)->Unit(benchmark::kMillisecond);

} // namespace
