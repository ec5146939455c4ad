// One whole frame (input, events, tweens, hooks, drawing) with 200 widgets that each draw
// shapes, a label and a sprite, on a full-size 1080 x 1920 canvas. The budget is 16.7 ms.
//
// "Typical" cards are opaque with one in ten see-through and turning, like the app's
// screens; "see-through" cards are all translucent and a third of them turn. Qt's raster
// engine hands every antialiased translucent fill and every turned image of more than a
// few rows to its thread pool and waits, some tens of microseconds each, so the second
// shows what hundreds of those cost.
#include "platform/qt_canvas.h"
#include "platform/qt_text_measure.h"
#include "platform/runtime.h"
#include "support/scripted_devices.h"
#include "platform/sprite_bank.h"
#include "support/scripted_http_client.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace sky;

namespace {

constexpr int kWidgets = 200;

class Card final : public Widget {
public:
    Card(int n, std::string sprite, bool see_through)
        : n_(n), sprite_(std::move(sprite)), label_("Card " + std::to_string(n)),
          see_through_(see_through || n % 10 == 0)
    {
    }

    void on_create() override
    {
        const SpriteInfo i = rt().sprites().info(sprite_);
        fit_ = 64 / std::max(i.width, i.height);
    }

    void on_update() override { spin_ = std::fmod(spin_ + 3, 360); }

    void on_draw(Canvas& c) override
    {
        const Color col(40 + n_ % 200, 120, 220 - n_ % 200);
        c.round_rect(x, y, x + 200, y + 80, 16, col, see_through_ ? 0.9 : 1);
        c.circle(x + 40, y + 40, 24, Color::white(), see_through_ ? 0.8 : 1);
        c.line(x, y + 84, x + 200, y + 84, col, 3);
        TextStyle t;
        t.points = 18;
        t.bold = n_ % 2 == 0;
        t.color = Color::white();
        t.valign = VAlign::middle;
        c.text(x + 76, y + 40, label_, t);
        SpriteStyle s;
        s.scale_x = s.scale_y = fit_; // an icon on the card, about 64 px
        s.angle = see_through_ && n_ % 3 == 0 ? spin_ : 0;
        s.tint = n_ % 5 == 0 ? Color(255, 200, 120) : Color::white();
        c.sprite(sprite_, 0, x + 40, y + 40, s);
    }

private:
    int n_;
    std::string sprite_;
    std::string label_;
    bool see_through_;
    double spin_ = 0;
    double fit_ = 1;
};

struct Rig {
    std::unique_ptr<Runtime> rt;
    const SpriteBank* bank = nullptr;

    Rig(const std::string& sprite, bool see_through)
    {
        Platform p;
        p.http = std::make_unique<ScriptedHttpClient>();
        p.clock = std::make_unique<FixedClock>();
        p.dialogs = std::make_unique<ScriptedDialogs>();
        p.sensors = std::make_unique<ScriptedSensors>();
        p.keyboard = std::make_unique<ScriptedKeyboard>();
        p.system = std::make_unique<ScriptedSystem>();
        auto sprites = std::make_unique<SpriteBank>();
        bank = sprites.get();
        p.sprites = std::move(sprites);
        p.measure = std::make_unique<QtTextMeasure>();
        rt = std::make_unique<Runtime>(std::move(p));
        rt->register_screen("bench", ScreenDef{{{"cards", 0}}, [sprite, see_through](Runtime& r) {
                                                   for (int i = 0; i < kWidgets; ++i)
                                                       r.create<Card>("cards", 20 + (i % 4) * 260,
                                                                      20 + (i / 4) * 37, i, sprite,
                                                                      see_through);
                                               }});
        rt->start("bench");
    }
};

void run_frames(benchmark::State& state, const std::string& sprite, bool see_through)
{
    Rig rig(sprite, see_through);
    QImage img(kCanvasWidth, kDefaultCanvasHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::black);
        QtCanvas canvas(p, *rig.bank, kCanvasWidth, kDefaultCanvasHeight);
        rig.rt->frame(&canvas);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(sprite);
}

// A name no manifest has: every sprite draws the placeholder.
const char* const kMissing = "bench_missing_sprite";

void BM_FrameTypicalCards(benchmark::State& state) { run_frames(state, kMissing, false); }
BENCHMARK(BM_FrameTypicalCards)->Unit(benchmark::kMillisecond);

void BM_FrameSeeThroughCards(benchmark::State& state) { run_frames(state, kMissing, true); }
BENCHMARK(BM_FrameSeeThroughCards)->Unit(benchmark::kMillisecond);

// Real artwork, when the build has any: the weather icon, else the first icon-sized picture.
void BM_FrameTypicalCardsWithArtwork(benchmark::State& state)
{
    const SpriteBank bank;
    std::string pick;
    for (const std::string& n : bank.names()) {
        const SpriteInfo i = bank.info(n);
        if (n == "icon_clear_warm" || (pick.empty() && i.width <= 256 && i.height <= 256)) pick = n;
    }
    if (pick.empty()) {
        state.SkipWithError("no artwork in this build");
        return;
    }
    run_frames(state, pick, false);
}
BENCHMARK(BM_FrameTypicalCardsWithArtwork)->Unit(benchmark::kMillisecond);

} // namespace

// Opening the artwork: the manifest read and every picture's frames counted, on the way
// to the first window.
void BM_SpriteBankOpen(benchmark::State& state)
{
    for (auto _ : state) {
        const SpriteBank bank;
        benchmark::DoNotOptimize(bank.names().size());
    }
}
BENCHMARK(BM_SpriteBankOpen)->Unit(benchmark::kMillisecond);
