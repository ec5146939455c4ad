// The home screen's cost per frame at rest: every widget's hooks and its drawing on a
// full-size 1080 x 1920 canvas. The budget is 2 ms of the 16.7 ms frame.
// No main here: the bench program's main is shared by every bench file.
#include "app/main_background.h"
#include "harness/harness.h"
#include "platform/qt_canvas.h"
#include "platform/sprite_bank.h"
#include "scenarios/test_home_support.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace sky;

void run_home_at_rest(benchmark::State& state, const app::home_test::SlotWeather& weather, int hour,
                      bool with_picture = true)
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
    QImage img(kCanvasWidth, kDefaultCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        QtCanvas canvas(p, *bank, kCanvasWidth, kDefaultCanvasHeight);
        h.rt().frame(&canvas);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_HomeScreenAtRestByDay(benchmark::State& state)
{
    run_home_at_rest(state, app::home_test::kTrickyDay, 12);
}
BENCHMARK(BM_HomeScreenAtRestByDay)->Unit(benchmark::kMillisecond);

void BM_HomeScreenAtRestAtNight(benchmark::State& state)
{
    run_home_at_rest(state, app::home_test::kGoodDay, 22);
}
BENCHMARK(BM_HomeScreenAtRestAtNight)->Unit(benchmark::kMillisecond);

// The same without the full-screen weather picture: what the home screen's own widgets
// cost over the backdrop.
void BM_HomeScreenAtRestWithoutThePicture(benchmark::State& state)
{
    run_home_at_rest(state, app::home_test::kTrickyDay, 12, false);
}
BENCHMARK(BM_HomeScreenAtRestWithoutThePicture)->Unit(benchmark::kMillisecond);

} // namespace
