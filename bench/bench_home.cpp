// The home screen's cost per frame at rest on a full-size 1080 x 1920 canvas: every
// widget's hooks, the display list and its painting, as the window paints it (only what
// changed). The budget is 2 ms of the 16.7 ms frame. The weather picture moves on every
// other frame, so frames alternate between repainting what it changed and nothing:
// "repainted" is the average share of the screen painted, "p99_ms" the time one frame
// in a hundred takes longer than.
// No main here: the bench program's main is shared by every bench file.
#include "app/fab_plus.h"
#include "app/main_background.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/qt_frame_renderer.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QRegion>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace sky;

// What moves besides the weather picture.
enum class Motion { none, menu };

void run_home(benchmark::State& state, const app::home_test::SlotWeather& weather, int hour, Motion motion,
              bool with_picture = true, bool repaint_whole = false, double scale = 1, const std::string& more = {},
              bool first_opening = false, const std::function<void(test::Harness&)>& answer = {})
{
    test::HarnessOptions o{.time = {2026, 6, 15, hour, 0, 0},
                           .savefile = app::home_test::returning_savefile(weather) + more,
                           .draw = false,
                           .check_drawing = false};
    if (answer) o.services_ini += "open_meteo_air_base_url=\"http://air.test\"\n";
    test::Harness h(o);
    h.step(200); // entered, every motion over, assessed twice
    if (answer) answer(h);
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
    QtFrameRenderer::Placement where;
    where.device = QSize(static_cast<int>(kCanvasWidth * scale), static_cast<int>(kDefaultCanvasHeight * scale));
    where.scale = scale;
    // One loop of the weather picture first, so that every frame it shows is rendered.
    for (int i = 0; i < 500; ++i) {
        DisplayList list;
        h.rt().frame(&list);
        renderer.render(std::move(list), where);
    }
    auto* fab = h.rt().first<app::FabPlus>();
    if (motion == Motion::menu && !fab) {
        state.SkipWithError("no menu button");
        return;
    }
    // The menu fanned out and folded away once too, so that its pictures are rendered
    // (a first opening costs their renderings from SVG besides: "MenuFirstOpening").
    if (motion == Motion::menu && !first_opening) {
        for (int i = 0; i < 80; ++i) {
            if (i % 40 == 0) fab->fab_plus_tween(1 - fab->selected);
            DisplayList list;
            h.rt().frame(&list);
            renderer.render(std::move(list), where);
        }
    }
    qint64 repainted = 0;
    std::vector<double> times;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The menu fans out and folds away again, a motion every 40 frames.
        if (motion == Motion::menu && frame++ % 40 == 0) fab->fab_plus_tween(1 - fab->selected);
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
    if (!times.empty()) state.counters["mean_ms"] = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    if (!times.empty()) state.counters["max_ms"] = times.back();
    // The share of the screen painted again, on average.
    state.counters["repainted"] = benchmark::Counter(
        static_cast<double>(repainted) / (static_cast<double>(where.device.width()) * where.device.height()),
        benchmark::Counter::kAvgIterations);
}

// One run per weather picture, since each animates its own share of the screen; at rest
// and while the menu moves over it.
constexpr app::home_test::SlotWeather kSnowyDay{-2, 1008, 90, 85, 3, 0, 1, 0, 0, 0};

#define SKY_HOME_BENCH(Picture, weather, hour)                                                                      \
    void BM_HomeScreenAtRest##Picture(benchmark::State& state) { run_home(state, weather, hour, Motion::none); }    \
    BENCHMARK(BM_HomeScreenAtRest##Picture)->Unit(benchmark::kMillisecond);                                         \
    void BM_HomeScreenMenuMoving##Picture(benchmark::State& state) { run_home(state, weather, hour, Motion::menu); } \
    BENCHMARK(BM_HomeScreenMenuMoving##Picture)->Unit(benchmark::kMillisecond)

SKY_HOME_BENCH(ClearDay, app::home_test::kGoodDay, 12);
SKY_HOME_BENCH(Rain, app::home_test::kTrickyDay, 12);
SKY_HOME_BENCH(Snow, kSnowyDay, 12);
SKY_HOME_BENCH(Grey, app::home_test::kNormalDay, 12);
SKY_HOME_BENCH(ClearNight, app::home_test::kGoodDay, 22);

// The menu's first opening and folding away after the home screen appeared, its pictures
// not yet rendered: "max_ms" is the frame that renders them.
void BM_HomeScreenMenuFirstOpeningClearDay(benchmark::State& state)
{
    run_home(state, app::home_test::kGoodDay, 12, Motion::menu, true, false, 1, {}, true);
}
BENCHMARK(BM_HomeScreenMenuFirstOpeningClearDay)->Unit(benchmark::kMillisecond)->Iterations(80);

// The same without the full-screen weather picture: what the home screen's own widgets
// cost over the backdrop.
void BM_HomeScreenAtRestWithoutThePicture(benchmark::State& state)
{
    run_home(state, app::home_test::kTrickyDay, 12, Motion::none, false);
}
BENCHMARK(BM_HomeScreenAtRestWithoutThePicture)->Unit(benchmark::kMillisecond);

// With a pressure history that falls: the gauge's arrow and the day card's warning line
// shown, the trend worked out once a second.
void BM_HomeScreenAtRestClearDayPressureFalling(benchmark::State& state)
{
    const std::int64_t now = utc_seconds({2026, 6, 15, 12, 0, 0});
    std::string history = "[Pressure History]\nPlace=\"Brighton, England, United Kingdom\"\n";
    const std::pair<std::int64_t, int> samples[] = {{24 * 3600, 1020}, {3 * 3600, 1017}, {1800, 1013}};
    for (std::size_t i = 0; i < std::size(samples); ++i)
        history += "Sample " + std::to_string(i) + "=\"" + std::to_string(now - samples[i].first) + " " +
                   std::to_string(samples[i].second) + "\"\n";
    run_home(state, app::home_test::kGoodDay, 12, Motion::none, true, false, 1, history);
}
BENCHMARK(BM_HomeScreenAtRestClearDayPressureFalling)->Unit(benchmark::kMillisecond);

// With the pollen and air-quality line shown between the gauges and the card, its keeper
// checking once a second whether to ask again: against BM_HomeScreenAtRestClearDay.
void BM_HomeScreenAtRestClearDayPollenShown(benchmark::State& state)
{
    run_home(state, app::home_test::kGoodDay, 12, Motion::none, true, false, 1, {}, false, [](test::Harness& h) {
        const std::string search = "/api/cities/?search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1";
        for (int i = 0; i < 200 && !h.pending(search); ++i) h.step();
        h.answer(search, 200, test::Harness::fixture("city_search_brighton_limit1.json"));
        for (int i = 0; i < 20 && !h.pending("geonameid:2654710/"); ++i) h.step();
        h.answer("geonameid:2654710/", 200, test::Harness::fixture("city_info_2654710.json"));
        for (int i = 0; i < 200 && !h.pending("/v1/air-quality?"); ++i) h.step();
        h.answer("/v1/air-quality?", 200, test::Harness::fixture("air_quality_brighton_june.json"));
        h.step(120);
    });
}
BENCHMARK(BM_HomeScreenAtRestClearDayPollenShown)->Unit(benchmark::kMillisecond);

// The desktop window's default size, 540 x 960 device pixels.
void BM_HomeScreenAtRestClearDayHalfSize(benchmark::State& state)
{
    run_home(state, app::home_test::kGoodDay, 12, Motion::none, true, false, 0.5);
}
BENCHMARK(BM_HomeScreenAtRestClearDayHalfSize)->Unit(benchmark::kMillisecond);

// The frame loop alone on the home screen at rest, the renderer left out: the frames in
// which nothing was marked run no widget hook, their drawing the one kept with the
// pictures' steps applied. "rest_us" is such a frame's mean CPU, "rest_p99_us" its p99,
// "rested" their share of all frames, "ops" the operations of the drawing handed on; the
// budget is 0.1 ms besides the step.
void BM_HomeFrameAtRestNothingMarked(benchmark::State& state)
{
    test::Harness h({.time = {2026, 6, 15, 12, 0, 0},
                     .savefile = app::home_test::returning_savefile(app::home_test::kGoodDay),
                     .draw = false,
                     .check_drawing = false});
    for (int i = 0; i < 200; ++i) {
        DisplayList list;
        h.rt().frame(&list);
    }
    std::vector<double> rest;
    std::int64_t frames = 0, ops = 0;
    for (auto _ : state) {
        DisplayList list;
        const auto start = std::chrono::steady_clock::now();
        h.rt().frame(&list);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(list.ops().data());
        ++frames;
        if (h.rt().stats().frame_hooks == 0) {
            rest.push_back(us);
            ops = static_cast<std::int64_t>(list.ops().size());
        }
    }
    if (rest.empty()) {
        state.SkipWithError("no frame at rest");
        return;
    }
    state.counters["rested"] = static_cast<double>(rest.size()) / static_cast<double>(frames);
    state.counters["ops"] = static_cast<double>(ops); // in the kept drawing handed on
    state.counters["rest_us"] = std::accumulate(rest.begin(), rest.end(), 0.0) / static_cast<double>(rest.size());
    std::sort(rest.begin(), rest.end());
    state.counters["rest_p99_us"] = rest[rest.size() * 99 / 100];
}
BENCHMARK(BM_HomeFrameAtRestNothingMarked)->Unit(benchmark::kMicrosecond);

// Every frame painted whole, as before the renderer kept its pixels: the cost of a frame
// where everything moves, such as a screen change.
void BM_HomeScreenRepaintedWhole(benchmark::State& state)
{
    run_home(state, app::home_test::kTrickyDay, 12, Motion::none, true, true);
}
BENCHMARK(BM_HomeScreenRepaintedWhole)->Unit(benchmark::kMillisecond);

} // namespace
