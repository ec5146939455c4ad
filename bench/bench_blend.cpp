// The renderer's own pixel loops (software_blend) at phone size: a 1080 x 1920 frame laid
// from a picture that is a third opaque, a third see-through and a third empty, like the
// backdrop's pictures, straight, on a solid colour, stretched 2x from 540 x 960 (the
// backdrop's step on a 1080-wide screen) and stretched by an uneven factor.
//
// SKY_BENCH_UNIT=SSE4 (or AVX2, AVX3, ...) runs the kernels on that unit instead of the
// best one this CPU has, for the figures of CPUs with narrower units.
#include "platform/kernels/pixel_rows.h"
#include "platform/picture_loop.h"
#include "platform/software_blend.h"
#include "platform/sprite_bank.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <hwy/targets.h>
#include <iostream>
#include <map>
#include <memory>
#include <string>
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

// The picture's step at 1080 x 1920 both ways, over the very tiles a real loop changes:
// copied from the loop kept at the drawn size (its changed tiles moved on in place, then
// copied into the frame), or stretched 2x from the loop kept at 540 x 960 and laid on its
// colour (as the app does). Each weather picture's loops are rendered round once first
// (some seconds, not timed); `loop_MB` is what the loop holds, what the resident figure
// would carry, and `changed_share` the share of the frame a step changes.
struct Loops {
    int frames = 0;
    std::vector<std::unique_ptr<QSvgRenderer>> svgs;
    PictureLoop drawn{1}, half{1};

    explicit Loops(const char* name)
    {
        static const SpriteBank bank; // its constructor brings in the compiled-in artwork
        frames = bank.info(name).frames;
        for (int f = 0; f < frames; ++f)
            svgs.push_back(std::make_unique<QSvgRenderer>(
                QStringLiteral(":/assets/sprites/%1/%2.svg").arg(QString::fromLatin1(name)).arg(f)));
        drawn = PictureLoop(frames);
        half = PictureLoop(frames);
        for (int f = 0; f <= frames; ++f) {
            drawn.go_to(f % frames, render(kW, kH));
            half.go_to(f % frames, render(kW / 2, kH / 2));
        }
        half.lay_on(kUnder);
    }
    PictureLoop::Render render(int w, int h) const
    {
        return [this, w, h](int f) {
            QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            svgs[static_cast<std::size_t>(f)]->render(&p, QRectF(0, 0, w, h));
            return img;
        };
    }
    static constexpr QRgb kUnder = 0xff204060u;
};

Loops& loops_of(const char* name)
{
    static std::map<std::string, std::unique_ptr<Loops>> kept;
    auto& l = kept[name];
    if (!l) l = std::make_unique<Loops>(name);
    return *l;
}

void changed_share(benchmark::State& state, const PictureLoop& loop, int frames, double scale)
{
    double changed = 0;
    for (int f = 0; f < frames; ++f)
        for (const QRect& r : *loop.changes_into(f))
            changed += r.width() * scale * r.height() * scale;
    state.counters["changed_share"] = changed / frames / (static_cast<double>(kW) * kH);
    state.counters["loop_MB"] = static_cast<double>(loop.bytes()) / (1 << 20);
}

void BM_StepCopiedAtDrawnSize(benchmark::State& state, const char* name)
{
    Loops& l = loops_of(name);
    QImage dst = frame();
    const auto render = l.render(kW, kH);
    for (auto _ : state) {
        const QImage& now = l.drawn.step(1, render);
        const int at = l.drawn.current_frame();
        for (const QRect& r : *l.drawn.changes_into(at))
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(dst.scanLine(y) + r.x() * 4, now.constScanLine(y) + r.x() * 4,
                            static_cast<std::size_t>(r.width()) * 4);
        benchmark::DoNotOptimize(dst.constBits());
        benchmark::ClobberMemory();
    }
    changed_share(state, l.drawn, l.frames, 1);
}

void BM_StepStretchedFromHalf(benchmark::State& state, const char* name)
{
    Loops& l = loops_of(name);
    QImage dst = frame();
    const auto render = l.render(kW / 2, kH / 2);
    std::vector<QRect> clips;
    for (auto _ : state) {
        const QImage now = l.half.step(1, render);
        clips.clear();
        for (const QRect& r : *l.half.changes_into(l.half.current_frame()))
            clips.emplace_back(2 * r.x(), 2 * r.y(), 2 * r.width(), 2 * r.height());
        blend_image_scaled_on(dst, clips, Loops::kUnder, now, QRectF(0, 0, kW, kH));
        benchmark::DoNotOptimize(dst.constBits());
        benchmark::ClobberMemory();
    }
    changed_share(state, l.half, l.frames, 2);
}

#define SKY_STEP_BOTH_WAYS(picture, file)                                                                              \
    BENCHMARK_CAPTURE(BM_StepCopiedAtDrawnSize, picture, file)->Unit(benchmark::kMicrosecond);                         \
    BENCHMARK_CAPTURE(BM_StepStretchedFromHalf, picture, file)->Unit(benchmark::kMicrosecond)
SKY_STEP_BOTH_WAYS(clear_day, "bg_clear_day");
SKY_STEP_BOTH_WAYS(clear_night, "bg_clear_night");
SKY_STEP_BOTH_WAYS(rain, "bg_rain");
SKY_STEP_BOTH_WAYS(snow, "bg_snow");
SKY_STEP_BOTH_WAYS(grey, "bg_grey");

} // namespace
