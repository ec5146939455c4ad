// The renderer's own pixel loops (software_blend) at phone size: a 1080 x 1920 frame laid
// from a picture that is a third opaque, a third see-through and a third empty, like the
// backdrop's pictures, straight, on a solid colour, stretched 2x from 540 x 960 (the
// backdrop's step on a 1080-wide screen) and stretched by an uneven factor.
//
// SKY_BENCH_UNIT=SSE4 (or AVX2, AVX3, ...) runs the kernels on that unit instead of the
// best one this CPU has, for the figures of CPUs with narrower units.
#include "platform/kernels/pixel_rows.h"
#include "platform/software_blend.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <hwy/targets.h>
#include <iostream>
#include <vector>

using namespace sky;

namespace {

constexpr int kW = 1080, kH = 1920;

const bool kUnitChosen = [] {
    const char* want = std::getenv("SKY_BENCH_UNIT");
    bool chosen = false;
    if (want && *want) {
        for (const std::int64_t unit : hwy::SupportedAndGeneratedTargets())
            if (std::strcmp(hwy::TargetName(unit), want) == 0) {
                hwy::SetSupportedTargetsForTest(unit);
                chosen = true;
            }
        if (!chosen) {
            std::cerr << "SKY_BENCH_UNIT: no unit " << want << " here\n";
            std::exit(2);
        }
    }
    benchmark::AddCustomContext("kernels", sky::pixel_rows::target());
    return chosen;
}();

// Opaque sky on top, a see-through band whose alpha runs 1..254, nothing at the bottom.
QImage picture(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            int a = 0;
            if (y < h / 3)
                a = 255;
            else if (y < 2 * h / 3)
                a = 1 + static_cast<int>((seed >> 8) % 254);
            const int r = (x * 255 / w) * a / 255, g = (y * 255 / h) * a / 255,
                      b = static_cast<int>(seed >> 24) * a / 255;
            row[x] = qRgba(r, g, b, a);
        }
    }
    return img;
}

QImage frame()
{
    QImage f(kW, kH, QImage::Format_RGB32);
    f.fill(0xff336699u);
    return f;
}

void run(benchmark::State& state, auto&& lay)
{
    QImage dst = frame();
    for (auto _ : state) {
        lay(dst);
        benchmark::DoNotOptimize(dst.constBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_BlendImage(benchmark::State& state)
{
    const QImage src = picture(kW, kH);
    run(state, [&](QImage& d) { blend_image(d, d.rect(), src, {0, 0}); });
}
BENCHMARK(BM_BlendImage)->Unit(benchmark::kMicrosecond);

void BM_BlendImageHalfOpacity(benchmark::State& state)
{
    const QImage src = picture(kW, kH);
    run(state, [&](QImage& d) { blend_image(d, d.rect(), src, {0, 0}, 0.5); });
}
BENCHMARK(BM_BlendImageHalfOpacity)->Unit(benchmark::kMicrosecond);

void BM_BlendImageOn(benchmark::State& state)
{
    const QImage src = picture(kW, kH);
    run(state, [&](QImage& d) { blend_image_on(d, d.rect(), 0x204060u, src, {0, 0}); });
}
BENCHMARK(BM_BlendImageOn)->Unit(benchmark::kMicrosecond);

void BM_BlendImageScaled2x(benchmark::State& state)
{
    const QImage src = picture(kW / 2, kH / 2);
    const QRect clip(0, 0, kW, kH);
    run(state, [&](QImage& d) { blend_image_scaled(d, clip, src, QRectF(0, 0, kW, kH)); });
}
BENCHMARK(BM_BlendImageScaled2x)->Unit(benchmark::kMicrosecond);

void BM_BlendImageScaled2xOn(benchmark::State& state)
{
    const QImage src = picture(kW / 2, kH / 2);
    const QRect clip(0, 0, kW, kH);
    run(state, [&](QImage& d) {
        blend_image_scaled_on(d, std::span<const QRect>(&clip, 1), 0x204060u, src, QRectF(0, 0, kW, kH));
    });
}
BENCHMARK(BM_BlendImageScaled2xOn)->Unit(benchmark::kMicrosecond);

// The picture's step at rest on a 1080-wide screen: its 540 x 960 frame already laid on
// the backdrop's colour (opaque, as the sprite bank keeps a loop that has gone round),
// stretched 2x over the whole frame. Against BM_FloorCopy: the same pixels copied.
void BM_StepStretched2x(benchmark::State& state)
{
    QImage src = picture(kW / 2, kH / 2);
    lay_on(std::span<QRgb>(reinterpret_cast<QRgb*>(src.bits()), static_cast<std::size_t>(src.width()) * src.height()),
           0x204060u);
    const QRect clip(0, 0, kW, kH);
    run(state, [&](QImage& d) {
        blend_image_scaled_on(d, std::span<const QRect>(&clip, 1), 0x204060u, src, QRectF(0, 0, kW, kH));
    });
}
BENCHMARK(BM_StepStretched2x)->Unit(benchmark::kMicrosecond);

void BM_BlendImageScaledUneven(benchmark::State& state)
{
    const QImage src = picture(700, 1250);
    const QRect clip(0, 0, kW, kH);
    run(state, [&](QImage& d) { blend_image_scaled(d, clip, src, QRectF(0, 0, kW, kH), 0.8); });
}
BENCHMARK(BM_BlendImageScaledUneven)->Unit(benchmark::kMicrosecond);

// What the floor (bench_floor) pays for the same pixels: the backdrop copied by QPainter,
// and then its picture, already at full size, laid over it.
void BM_FloorCopy(benchmark::State& state)
{
    QImage backdrop = frame();
    backdrop.fill(0xffc2e4ecu);
    run(state, [&](QImage& d) {
        QPainter p(&d);
        p.drawImage(0, 0, backdrop);
    });
}
BENCHMARK(BM_FloorCopy)->Unit(benchmark::kMicrosecond);

void BM_FloorCopyAndPicture(benchmark::State& state)
{
    QImage backdrop = frame();
    backdrop.fill(0xffc2e4ecu);
    const QImage src = picture(kW, kH);
    run(state, [&](QImage& d) {
        QPainter p(&d);
        p.drawImage(0, 0, backdrop);
        p.drawImage(0, 0, src);
    });
}
BENCHMARK(BM_FloorCopyAndPicture)->Unit(benchmark::kMicrosecond);

void BM_LayOn(benchmark::State& state)
{
    const QImage src = picture(kW, kH);
    std::vector<QRgb> px(static_cast<std::size_t>(kW) * kH);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy_n(reinterpret_cast<const QRgb*>(src.constBits()), px.size(), px.begin());
        state.ResumeTiming();
        lay_on(px, 0x204060u);
        benchmark::DoNotOptimize(px.data());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LayOn)->Unit(benchmark::kMicrosecond);

} // namespace
