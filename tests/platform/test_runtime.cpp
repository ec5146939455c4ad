// The frame loop's contract: phase order, input consumption, timers, tweens, screens,
// and which frames may go undrawn.
#include "platform/display_list.h"
#include "platform/runtime.h"
#include "support/scripted_devices.h"
#include "support/scripted_http_client.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sky;

namespace {

struct NoSprites final : SpriteCatalog {
    SpriteInfo info(const std::string&) const override { return {true, 4, 10, 10, 5, 5}; }
};
struct NoMeasure final : TextMeasure {
    double text_width(const std::string& s, double, bool) const override { return 10.0 * s.size(); }
    double text_height(const std::string&, double, bool, double) const override { return 10; }
};

// Records draws so the depth order can be checked without pixels.
struct LogCanvas final : Canvas {
    std::vector<std::string>* log;
    explicit LogCanvas(std::vector<std::string>* l) : log(l) {}
    double width() const override { return 1080; }
    double height() const override { return 1920; }
    void clear(Color) override {}
    void rect(double, double, double, double, Color, double) override {}
    void rect_outline(double, double, double, double, Color, double, double) override {}
    void round_rect(double, double, double, double, double, Color, double) override {}
    void round_rect_outline(double, double, double, double, double, Color, double, double) override {}
    void circle(double, double, double, Color, double) override {}
    void circle_outline(double, double, double, Color, double, double) override {}
    void line(double, double, double, double, Color, double, double) override {}
    void text(double, double, const std::string& s, const TextStyle&) override { log->push_back("draw " + s); }
    void sprite(const std::string&, int, double, double, const SpriteStyle&) override {}
    void sprite_stretched(const std::string&, int, double, double, double, double, double, Color) override {}
};

Platform make_platform(ScriptedHttpClient** http = nullptr)
{
    Platform p;
    auto h = std::make_unique<ScriptedHttpClient>();
    if (http) *http = h.get();
    p.http = std::move(h);
    p.clock = std::make_unique<FixedClock>();
    p.dialogs = std::make_unique<ScriptedDialogs>();
    p.sensors = std::make_unique<ScriptedSensors>();
    p.keyboard = std::make_unique<ScriptedKeyboard>();
    p.system = std::make_unique<ScriptedSystem>();
    p.sprites = std::make_unique<NoSprites>();
    p.measure = std::make_unique<NoMeasure>();
    return p;
}

struct Logger : Widget {
    std::vector<std::string>* log;
    std::string name;
    Logger(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void on_begin_update() override { log->push_back("begin " + name); }
    void on_timer(int i) override { log->push_back("timer" + std::to_string(i) + " " + name); }
    void on_update() override { log->push_back("update " + name); }
    void on_draw(Canvas& c) override { c.text(0, 0, name, {}); }
    void on_http(const HttpResponse& r) override { log->push_back("http " + std::to_string(r.id) + " " + name); }
};

struct Fixture : ::testing::Test {
    ScriptedHttpClient* http = nullptr;
    Runtime rt{make_platform(&http)};
    std::vector<std::string> log;
    LogCanvas canvas{&log};
    void SetUp() override
    {
        rt.register_screen("a", {{{"near", -10}, {"far", 10}}, {}});
        rt.register_screen("b", {{}, {}});
        rt.start("a");
    }
};

} // namespace

TEST_F(Fixture, FrameRunsEventsBeginTimersUpdateThenDrawsFarLayersFirst)
{
    auto& near = rt.create<Logger>("near", 0, 0, &log, "near");
    rt.create<Logger>("far", 0, 0, &log, "far");
    near.timer[3] = 1;
    const int id = http->get("http://x");
    http->answer(id, 200, "{}");
    rt.frame(&canvas);
    const std::vector<std::string> want = {
        "http 1 near", "http 1 far", "begin near", "begin far", "timer3 near",
        "update near", "update far", "draw far",    "draw near",
    };
    EXPECT_EQ(log, want);
}

TEST_F(Fixture, ARoutedAnswerReachesOnlyItsAskerAndAnOverhearingWidget)
{
    auto& asker = rt.create<Logger>("near", 0, 0, &log, "asker");
    rt.create<Logger>("near", 0, 0, &log, "other");
    auto& probe = rt.create<Logger>("far", 0, 0, &log, "probe");
    probe.overhears_http = true;
    const int id = http->get("http://x");
    rt.route_http(id, asker);
    http->answer(id, 200, "{}");
    rt.frame(&canvas);
    const std::vector<std::string> want = {"http 1 asker", "http 1 probe"};
    std::vector<std::string> heard;
    for (const std::string& line : log)
        if (line.rfind("http ", 0) == 0) heard.push_back(line);
    EXPECT_EQ(heard, want);
}

TEST_F(Fixture, AnAnswerWhoseAskerIsGoneIsDropped)
{
    auto& asker = rt.create<Logger>("near", 0, 0, &log, "asker");
    rt.create<Logger>("near", 0, 0, &log, "other");
    const int id = http->get("http://x");
    rt.route_http(id, asker);
    asker.remove();
    rt.frame(&canvas); // removed and deleted
    log.clear();
    http->answer(id, 200, "{}");
    rt.frame(&canvas);
    for (const std::string& line : log) EXPECT_NE(line.rfind("http ", 0), 0u) << line;
    // A later request of the same kind, routed to nobody, still reaches everyone.
    http->answer(http->get("http://x"), 200, "{}");
    rt.frame(&canvas);
    EXPECT_NE(std::find(log.begin(), log.end(), "http 2 other"), log.end());
}

TEST_F(Fixture, ConsumedReleaseIsInvisibleToLaterWidgetsOnly)
{
    struct Eater : Widget {
        void on_begin_update() override { rt().input().consume_release(); }
    };
    struct Seer : Widget {
        int seen = 0;
        void on_begin_update() override { seen += rt().input().released(); }
    };
    auto& before = rt.create<Seer>("near", 0, 0);
    rt.create<Eater>("near", 0, 0);
    auto& after = rt.create<Seer>("near", 0, 0);
    rt.input().queue_press(5, 5);
    rt.input().queue_release(5, 5); // both within one frame: still a tap
    rt.frame(nullptr);
    EXPECT_EQ(before.seen, 1);
    EXPECT_EQ(after.seen, 0);
}

TEST_F(Fixture, TimerFiresAfterItsCountOfFramesAndOnlyOnce)
{
    auto& w = rt.create<Logger>("near", 0, 0, &log, "w");
    w.timer[11] = 3;
    int fired_at = -1, fires = 0;
    for (int f = 1; f <= 6; ++f) {
        log.clear();
        rt.frame(nullptr);
        for (const auto& l : log)
            if (l == "timer11 w") fired_at = f, ++fires;
    }
    EXPECT_EQ(fired_at, 3);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(w.timer[11], -1);
}

TEST_F(Fixture, TweenReachesItsTargetAfterItsSecondsAndDiesWithItsWidget)
{
    auto& w = rt.create<Widget>("near", 0, 0);
    rt.tween(w, w.x, 120, 0.5, Ease::pop);
    rt.tween(w, w.tint, Color{0, 65, 107}, 1.0, Ease::blend);
    for (int i = 0; i < 29; ++i) rt.frame(nullptr);
    EXPECT_NE(w.x, 120);
    rt.frame(nullptr);
    EXPECT_DOUBLE_EQ(w.x, 120);
    for (int i = 0; i < 30; ++i) rt.frame(nullptr);
    EXPECT_TRUE(w.tint.same_as({0, 65, 107}));

    auto& v = rt.create<Widget>("near", 0, 0);
    rt.tween(v, v.y, 50, 1.0, Ease::slide);
    v.remove();
    EXPECT_EQ(rt.tweens().size(), 0u);
}

TEST_F(Fixture, ScreenChangeAtFrameEndKeepsPersistentWidgetsAndTheFirstAskWins)
{
    struct Asker : Widget {
        void on_update() override
        {
            rt().goto_screen("b");
            rt().goto_screen("a");
        }
    };
    auto& keep = rt.create<Widget>("near", 0, 0);
    keep.persistent = true;
    const int keep_id = keep.id();
    auto& ask = rt.create<Asker>("near", 0, 0);
    const int ask_id = ask.id();
    rt.frame(nullptr);
    EXPECT_EQ(rt.screen(), "b");
    EXPECT_NE(rt.find(keep_id), nullptr);
    EXPECT_EQ(rt.find(ask_id), nullptr);
}

TEST_F(Fixture, RemovedWidgetGetsNoFurtherHooksThatFrame)
{
    struct Remover : Widget {
        Widget* victim = nullptr;
        void on_begin_update() override { victim->remove(); }
    };
    auto& r = rt.create<Remover>("near", 0, 0);
    auto& victim = rt.create<Logger>("near", 0, 0, &log, "v");
    r.victim = &victim;
    rt.frame(&canvas);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rt.count<Logger>(), 0);
}

TEST_F(Fixture, AQuietFrameGoesUndrawnWhenAskedAndAStirredOneNever)
{
    struct Maker : Widget {
        bool make = false;
        void on_update() override
        {
            if (make) rt().create<Widget>("near", 0, 0);
            make = false;
        }
    };
    struct Going : Widget {
        bool go = false;
        void on_update() override
        {
            if (go) remove();
        }
    };
    struct Case {
        const char* stir;
        std::function<void(Fixture&, Maker&, Going&, Widget&)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Fixture&, Maker&, Going&, Widget&) {}},
        {"a tap", [](Fixture& f, Maker&, Going&, Widget&) { f.rt.input().queue_press(5, 5); }},
        {"a web answer",
         [](Fixture& f, Maker&, Going&, Widget&) { f.http->answer(f.http->get("http://x"), 200, "{}"); }},
        {"a tween", [](Fixture& f, Maker&, Going&, Widget& w) { f.rt.tween(w, w.x, 40, 0.5, Ease::pop); }},
        {"a timer firing", [](Fixture&, Maker&, Going&, Widget& w) { w.timer[2] = 1; }},
        {"a widget made", [](Fixture&, Maker& m, Going&, Widget&) { m.make = true; }},
        {"a widget removed", [](Fixture&, Maker&, Going& g, Widget&) { g.go = true; }},
        {"a picture wrapping round", [](Fixture&, Maker&, Going&, Widget& w) { w.image_index = 3.9; }},
        {"a screen asked for", [](Fixture& f, Maker&, Going&, Widget&) { f.rt.goto_screen("b"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stir);
        rt.goto_screen("b");
        rt.frame(nullptr);
        rt.goto_screen("a");
        rt.frame(nullptr);
        auto& maker = rt.create<Maker>("near", 0, 0);
        auto& going = rt.create<Going>("near", 0, 0);
        auto& picture = rt.create<Logger>("far", 0, 0, &log, "picture");
        picture.image = "loop";
        picture.image_speed = 0.25;
        rt.frame(nullptr); // the widgets made above have joined
        c.apply(*this, maker, going, picture);
        log.clear();
        const bool drawn = rt.frame(&canvas, true);
        const bool stirred = std::string(c.stir) != "nothing";
        EXPECT_EQ(drawn, stirred);
        EXPECT_EQ(std::count(log.begin(), log.end(), "draw picture"), stirred ? 1 : 0);
    }
    // Not asked, a quiet frame is drawn.
    EXPECT_TRUE(rt.frame(&canvas));
}

namespace {

// A widget whose drawing is its label; `label` changed by hand stands for a state change.
struct Label : Widget {
    std::string label = "a";
    int updates = 0;
    void on_update() override { ++updates; }
    void on_draw(Canvas& c) override { c.text(x, y, label, {}); }
};

std::vector<std::string> texts(const DisplayList& list)
{
    std::vector<std::string> out;
    for (const DrawOp& op : list.ops()) {
        if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(t->text);
    }
    return out;
}

int frame_of(const DisplayList& list, const std::string& image)
{
    for (const DrawOp& op : list.ops()) {
        if (const auto* s = std::get_if<SpriteOp>(&op); s && s->name == image) return s->frame;
    }
    return -1;
}

} // namespace

TEST_F(Fixture, AFrameWithNothingMarkedRunsNoHookAndKeepsTheDrawing)
{
    auto& a = rt.create<Label>("near", 0, 0);
    auto& b = rt.create<Label>("far", 0, 0);
    b.label = "b";
    DisplayList list;
    for (int i = 0; i < 3; ++i)
        rt.frame(&list);
    const int updates = a.updates;
    DisplayList rest;
    rt.frame(&rest);
    EXPECT_EQ(rt.stats().frame_hooks, 0);
    EXPECT_EQ(a.updates, updates);
    EXPECT_EQ(texts(rest), (std::vector<std::string>{"b", "a"}));

    // What each stir wakes.
    struct Case {
        const char* stir;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"a tap", [&] { rt.input().queue_press(5, 5), rt.input().queue_release(5, 5); }},
        {"a web answer", [&] { http->answer(http->get("http://x"), 200, "{}"); }},
        {"a mark", [&] { a.mark_changed(); }},
        {"a timer", [&] { a.timer[0] = 1; }},
        {"a tween", [&] { rt.tween(a, a.x, 10, 0.1, Ease::pop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stir);
        for (int i = 0; i < 12; ++i)
            rt.frame(&list);
        ASSERT_EQ(rt.stats().frame_hooks, 0);
        c.apply();
        rt.frame(&list);
        EXPECT_GT(rt.stats().frame_hooks, 0);
    }
}

TEST_F(Fixture, OnlyTheMarkedWidgetDrawsAnewAndTheOthersKeepTheirDrawing)
{
    auto& a = rt.create<Label>("near", 0, 0);
    auto& b = rt.create<Label>("far", 0, 0);
    b.label = "b";
    DisplayList list;
    for (int i = 0; i < 3; ++i)
        rt.frame(&list);
    a.label = "A";
    a.mark_changed();
    DisplayList next;
    rt.frame(&next);
    EXPECT_EQ(texts(next), (std::vector<std::string>{"b", "A"}));
    EXPECT_GT(rt.stats().kept, 0);
}

TEST_F(Fixture, AChangeWithoutAMarkIsCaughtByTheDrawingCheck)
{
    std::vector<int> faults;
    rt.check_drawing(1, [&](const Widget& w) { faults.push_back(w.id()); });
    auto& a = rt.create<Label>("near", 0, 0);
    rt.create<Label>("far", 0, 0);
    DisplayList list;
    for (int i = 0; i < 3; ++i)
        rt.frame(&list);
    ASSERT_TRUE(faults.empty());
    a.label = "changed behind the runtime's back";
    a.keep_running(); // hooks run, but nothing says the drawing changed
    rt.frame(&list);
    EXPECT_EQ(faults, std::vector<int>{a.id()});
}

TEST_F(Fixture, ImageLoopsStepWithoutHooksAndReducedMotionHoldsThem)
{
    auto& loop = rt.create<Widget>("near", 0, 0);
    loop.image = "loop"; // four frames
    loop.image_speed = 0.5;
    loop.image_loops = true;
    auto& bounce = rt.create<Widget>("far", 0, 0);
    bounce.image = "bounce";
    bounce.image_speed = 1;
    bounce.image_bounce = true;
    bounce.image_loops = true;
    DisplayList list;
    rt.frame(&list);
    rt.frame(&list);
    std::vector<int> loop_frames, bounce_frames;
    for (int i = 0; i < 8; ++i) {
        DisplayList f;
        rt.frame(&f);
        loop_frames.push_back(frame_of(f, "loop"));
        bounce_frames.push_back(frame_of(f, "bounce"));
        if (i > 0 && frame_of(f, "loop") != 0) {
            EXPECT_EQ(rt.stats().frame_hooks, 0) << "frame " << i;
        }
    }
    // Drawn as the widgets would draw themselves, frame by frame.
    EXPECT_EQ(loop_frames, (std::vector<int>{1, 2, 2, 3, 3, 0, 0, 1}));
    EXPECT_EQ(bounce_frames, (std::vector<int>{3, 2, 1, 2, 3, 2, 1, 2}));

    rt.set_reduced_motion(true);
    for (int i = 0; i < 4; ++i) {
        list = DisplayList();
        rt.frame(&list);
    }
    EXPECT_EQ(frame_of(list, "loop"), 0);
    EXPECT_EQ(frame_of(list, "bounce"), 0);
    EXPECT_EQ(loop.image_index, 0);
}

TEST_F(Fixture, FramesRunWithoutDrawingKeepTheirStepsForTheNextDrawing)
{
    auto& loop = rt.create<Widget>("near", 0, 0);
    loop.image = "loop";
    loop.image_speed = 1;
    DisplayList list;
    rt.frame(&list);
    rt.frame(&list);
    rt.frame(nullptr); // a hidden window's frame
    DisplayList next;
    rt.frame(&next);
    EXPECT_EQ(frame_of(next, "loop"), static_cast<int>(loop.image_index));
}

TEST_F(Fixture, ALoopingTweenTurnsRoundUntilStoppedAndLeavesItsValueThere)
{
    auto& w = rt.create<Widget>("near", 0, 0);
    rt.tweens().loop(w, w.angle, 0, 360, 36.0 / kFrameRate); // 10 degrees a frame
    std::vector<double> seen;
    for (int i = 0; i < 38; ++i) {
        rt.frame(nullptr);
        seen.push_back(w.angle);
    }
    EXPECT_NEAR(seen[0], 10, 1e-6);
    EXPECT_NEAR(seen[34], 350, 1e-6);
    EXPECT_NEAR(seen[35], 0, 1e-6); // a whole turn is back at the start
    EXPECT_NEAR(seen[36], 10, 1e-6);
    rt.tweens().stop(&w.angle);
    rt.frame(nullptr);
    EXPECT_NEAR(w.angle, seen[37], 1e-9);
    EXPECT_EQ(rt.tweens().size(), 0u);
}
