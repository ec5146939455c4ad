// The breathing exercise as its user goes through it: Begin, the seconds count and the
// instructions, the discs filling and emptying, the rain of the first cycles, the sunny
// backdrop of the last ones, "Complete" and the fresh start 10 s later.

#include "app/background.h"
#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/easing.h"
#include "screens/breathing/breathing_bg_raindrop.h"
#include "screens/breathing/breathing_button_begin.h"
#include "screens/breathing/breathing_controller.h"
#include "support/must.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

const char* kReturning = "[General]\nHaveUsed=\"true\"\n";
constexpr double kW = 1080, kH = 1920;
constexpr double kDiscX = 0.5 * kW, kDiscY = 1200 + 180; // the discs' centre
constexpr double kBeginX = 0.5 * kW, kBeginY = 900;
constexpr int kCycleFrames = 14 * 60;

// What one frame shows.
struct Shown {
    DisplayList list{kW, kH};

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& op : list.ops())
            if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(t->text);
        return out;
    }
    bool has_text(const std::string& s) const
    {
        for (const auto& t : texts())
            if (t == s) return true;
        return false;
    }
    // The big number on the discs, if any.
    std::optional<std::string> count() const
    {
        for (const auto& op : list.ops())
            if (const auto* t = std::get_if<TextOp>(&op); t && t->style.points == 150) return t->text;
        return std::nullopt;
    }
    std::optional<std::string> instruction() const
    {
        for (const auto& op : list.ops())
            if (const auto* t = std::get_if<TextOp>(&op); t && t->style.points == 36 && t->style.bold) return t->text;
        return std::nullopt;
    }
    // Radii of the discs drawn on the discs' centre, in drawing order (the outer one first).
    std::vector<double> disc_radii() const
    {
        std::vector<double> out;
        for (const auto& op : list.ops())
            if (const auto* s = std::get_if<ShapeOp>(&op);
                s && s->shape == ShapeOp::Shape::circle && s->x1 == kDiscX && s->y1 == kDiscY)
                out.push_back(s->radius);
        return out;
    }
    bool has_sprite(const std::string& name) const
    {
        for (const auto& op : list.ops()) {
            if (const auto* s = std::get_if<SpriteOp>(&op); s && s->name == name) return true;
            if (const auto* s = std::get_if<StretchedSpriteOp>(&op); s && s->name == name) return true;
        }
        return false;
    }
    std::string picture() const // the weather picture over the discs
    {
        for (const auto& op : list.ops())
            if (const auto* s = std::get_if<SpriteOp>(&op); s && s->name.rfind("icon_", 0) == 0) return s->name;
        return {};
    }
};

Shown shown(Harness& h)
{
    Shown s;
    h.rt().draw(s.list);
    return s;
}

// A returning user goes from the home screen to the breathing screen; the screen's first
// frame is the next one run.
void enter_breathing(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), ScreenId::rm_breathing);
    for (int i = 0; i < 60 && h.rt().screen() != "rm_breathing"; ++i)
        h.step();
    ASSERT_EQ(h.rt().screen(), "rm_breathing");
}

BreathingController& controller(Harness& h)
{
    return test::must(h.rt().first<BreathingController>(), "the breathing controller");
}

// Taps Begin where it rests once it has slid in, and runs the 10 frames to the start: the
// last frame run is then the exercise's first, 1 frame into breathing in.
void begin(Harness& h)
{
    h.step(70); // the button slides in over 1 s
    h.tap(kBeginX, kBeginY);
    h.step(10);
}

test::HarnessOptions quiet(DateTime t = {2026, 6, 15, 12, 0, 0})
{
    return {.time = t, .savefile = kReturning, .draw = false};
}

TEST(Breathing, BeforeBeginOnlyThePictureThePanelAndTheButtonShow)
{
    Harness h(quiet());
    enter_breathing(h);
    h.step(300);
    const Shown s = shown(h);
    EXPECT_EQ(s.picture(), "icon_thunderstorm");
    EXPECT_TRUE(s.has_sprite(BreathingButtonBegin::kImage));
    EXPECT_TRUE(s.disc_radii().empty());
    EXPECT_FALSE(s.count());
    EXPECT_FALSE(s.instruction());
    EXPECT_EQ(h.rt().count<BreathingBgRaindrop>(), 0);
    const auto* button = h.rt().first<BreathingButtonBegin>();
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(button->x, kBeginX);
    EXPECT_DOUBLE_EQ(button->y, kBeginY);
    EXPECT_DOUBLE_EQ(controller(h).x, kDiscX);
    EXPECT_DOUBLE_EQ(controller(h).y, kDiscY);
}

// Through two whole cycles: each phase lasts its 4, 4 and 6 s, its count starts at 1 on
// its first frame and goes up a second at a time, never 0, never past the phase's length.
TEST(Breathing, CountAndInstructionFollowThePhases)
{
    Harness h(quiet());
    enter_breathing(h);
    begin(h);
    h.step(30); // the texts grow in from 20 frames after the start

    struct Run {
        std::string instruction;
        std::vector<int> counts;
    };
    std::vector<Run> runs;
    for (int f = 0; f < 2 * kCycleFrames; ++f) {
        h.step();
        const Shown s = shown(h);
        ASSERT_TRUE(s.instruction() && s.count()) << "frame " << f;
        if (runs.empty() || runs.back().instruction != *s.instruction()) runs.push_back({*s.instruction(), {}});
        runs.back().counts.push_back(std::stoi(*s.count()));
    }
    ASSERT_GE(runs.size(), 6u);
    const std::string order[3] = {"Breathe in...", "Hold...", "Breathe out..."};
    const int frames[3] = {240, 240, 360};
    // The first and last runs were entered or left part way; the ones between are whole.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        const Run& r = runs[i];
        int p = 0;
        while (p < 3 && order[p] != r.instruction)
            ++p;
        ASSERT_LT(p, 3) << r.instruction;
        EXPECT_EQ(runs[i - 1].instruction, order[(p + 2) % 3]) << "phase order";
        EXPECT_EQ(static_cast<int>(r.counts.size()), frames[p]) << r.instruction;
        EXPECT_EQ(r.counts.front(), 1) << r.instruction << " shows 1 on its first frame";
        for (int k = 0; k < static_cast<int>(r.counts.size()); ++k)
            ASSERT_EQ(r.counts[k], k / 60 + 1) << r.instruction << ", frame " << k;
    }
}

// The four inner discs grow a second apart while breathing in, stay full while holding,
// and shrink every 1.25 s from the inside out while breathing out, all gone at 5.5 s.
TEST(Breathing, DiscsFillFromTheOutsideAndEmptyFromTheInside)
{
    Harness h(quiet());
    enter_breathing(h);
    begin(h); // frame 1 of breathing in
    const double full[4] = {229.5, 189, 148.5, 108};
    enum S { none, part, whole };
    struct Case {
        int frames_from_start; // frames after the exercise's first, which is 1 frame into breathing in
        S disc[4];
    } cases[] = {
        {89, {whole, part, none, none}},         // 1.5 s into breathing in
        {149, {whole, whole, part, none}},       // 2.5 s
        {238, {whole, whole, whole, part}},      // the last frame of breathing in
        {239, {whole, whole, whole, whole}},     // holding
        {478, {whole, whole, whole, whole}},     // the last frame of holding
        {479 + 40, {whole, whole, whole, part}}, // breathing out, 40 frames in
        {479 + 110, {whole, whole, part, none}}, // past 1.25 s; the smallest is gone
        {479 + 260, {part, none, none, none}},   // past 3.75 s
        {479 + 329, {part, none, none, none}},   // a frame before 5.5 s
        {479 + 330, {none, none, none, none}},   // 5.5 s: all gone
        {839 + 30, {part, none, none, none}},    // the next cycle fills again
    };
    int at = 0;
    for (const Case& c : cases) {
        h.step(c.frames_from_start - at);
        at = c.frames_from_start;
        const std::vector<double> r = shown(h).disc_radii();
        ASSERT_FALSE(r.empty()) << at;
        EXPECT_DOUBLE_EQ(r[0], 270) << at;
        std::size_t k = 1;
        for (int i = 0; i < 4; ++i) {
            if (c.disc[i] == none) continue; // a disc of no size is not drawn
            ASSERT_LT(k, r.size()) << "disc " << i << " missing at " << at;
            if (c.disc[i] == whole)
                EXPECT_DOUBLE_EQ(r[k], full[i]) << "disc " << i << " at " << at;
            else
                EXPECT_TRUE(r[k] > 0 && r[k] < full[i]) << "disc " << i << " at " << at << ": " << r[k];
            ++k;
        }
        EXPECT_EQ(k, r.size()) << "extra discs at " << at;
    }
}

// A second release within the 10 frames puts the start off; a release on the button while
// it slides out starts the exercise over from its first cycle, 10 frames later.
TEST(Breathing, BeginRestartsTheExerciseTenFramesAfterItsLastRelease)
{
    Harness h(quiet());
    enter_breathing(h);
    h.step(70);
    BreathingController& ctl = controller(h);
    h.tap(kBeginX, kBeginY);
    h.step(4);
    h.tap(kBeginX, kBeginY); // 5 frames after the first
    h.step(9);
    EXPECT_EQ(ctl.started, 0) << "the first release's start is put off";
    h.step();
    ASSERT_EQ(ctl.started, 1);
    EXPECT_EQ(ctl.phase_timer, 1);

    // The start sends the button out to (-1000, 900) over 1 s; tap it where it is then.
    const int k = 8; // frames into its slide at the tap
    h.step(k - 1);
    const double x = kBeginX + (-1000 - kBeginX) * ease(Ease::slide, k / 60.0);
    h.tap(x, kBeginY);
    const auto* button = h.rt().first<BreathingButtonBegin>();
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->x, x, 1e-6);
    h.step(9);
    EXPECT_EQ(ctl.phase_timer, k + 10) << "the first start runs on meanwhile";
    h.step();
    EXPECT_EQ(ctl.cycle, 0);
    EXPECT_EQ(ctl.phase, 0);
    EXPECT_EQ(ctl.phase_timer, 1) << "started over";
    EXPECT_TRUE(shown(h).disc_radii().empty()) << "the discs grow in anew";
    h.step(238);
    EXPECT_EQ(shown(h).instruction(), "Breathe in...");
    h.step();
    EXPECT_EQ(shown(h).instruction(), "Hold...");
    EXPECT_EQ(shown(h).count(), "1");
}

// The whole exercise: rain in cycles 0 to 5 only, the sunny backdrop from 112 s on,
// "Complete" after 168 s on a backdrop gone white, and one fresh start 10 s after it.
TEST(Breathing, TwelveCyclesThenCompleteAndOneFreshStartTenSecondsLater)
{
    Harness h(quiet());
    enter_breathing(h);
    const std::string file_before = h.savefile();
    begin(h);
    const BreathingController* ctl = &controller(h);
    const int first = ctl->id();

    int e = 1; // frames into the exercise; frame 1 is the last one run
    std::set<int> drops, rain_cycles;
    auto run_to = [&](int target) {
        while (e < target) {
            const int cycle = ctl->cycle; // the cycle the frame's update runs in
            h.step();
            ++e;
            for (const auto* d : h.rt().all_of<BreathingBgRaindrop>())
                if (drops.insert(d->id()).second) rain_cycles.insert(cycle);
        }
    };
    constexpr int kComplete = 12 * kCycleFrames; // 168 s

    // Each cycle shows its picture from its first frame, and by its end the backdrop has
    // taken its tint.
    struct Look {
        const char* picture;
        Color tint;
    } looks[12] = {
        {"icon_thunderstorm", {8, 69, 104}},  {"icon_rain", {8, 69, 104}},
        {"icon_rain", {8, 69, 104}},          {"icon_cloudy", {69, 76, 84}},
        {"icon_cloudy", {153, 152, 154}},     {"icon_windy", {188, 187, 188}},
        {"icon_mist", {233, 231, 233}},       {"icon_mist", {238, 237, 239}},
        {"icon_rain_mild", {244, 243, 244}},  {"icon_clear_warm", {249, 247, 249}},
        {"icon_clear_warm", {252, 251, 253}}, {"icon_clear_warm", {255, 254, 255}},
    };
    const Background* bg = background_of(h.rt());
    ASSERT_NE(bg, nullptr);
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE("cycle " + std::to_string(c));
        run_to(c * kCycleFrames + 1);
        EXPECT_EQ(shown(h).picture(), looks[c].picture);
        if (c == 6) {
            EXPECT_GT(h.rt().count<BreathingBgRaindrop>(), 0) << "drops already falling finish their fall";
        }
        if (c == 7) {
            EXPECT_EQ(h.rt().count<BreathingBgRaindrop>(), 0) << "each drop leaves at the bottom";
        }
        run_to((c + 1) * kCycleFrames - 1); // the cycle's last frame
        EXPECT_EQ(shown(h).instruction(), "Breathe out...");
        EXPECT_EQ(shown(h).count(), "6");
        EXPECT_EQ(shown(h).has_sprite(BreathingController::kSunnyImage), c >= 8);
        run_to((c + 1) * kCycleFrames); // the next one's first: from 112 s on, the sun
        EXPECT_EQ(shown(h).has_sprite(BreathingController::kSunnyImage), c + 1 >= 8);
        EXPECT_TRUE(bg->color.same_as(looks[c].tint)) << bg->color.r << "," << bg->color.g << "," << bg->color.b;
    }

    ASSERT_EQ(e, kComplete);
    {
        const Shown s = shown(h);
        EXPECT_EQ(s.instruction(), "Complete");
        EXPECT_FALSE(s.count());
        EXPECT_TRUE(s.has_sprite(BreathingController::kCheckImage));
        EXPECT_EQ(s.disc_radii().size(), 1u) << "only the outer disc under the check mark";
        EXPECT_TRUE(s.has_sprite(BreathingController::kSunnyImage));
    }
    EXPECT_EQ(rain_cycles, (std::set<int>{0, 1, 2, 3, 4, 5}));
    const std::size_t drops_made = drops.size();

    // "Complete" stays 10 s; the backdrop has gone white meanwhile.
    run_to(kComplete + 600);
    EXPECT_EQ(h.rt().count<RoomTransitionController>(), 0);
    EXPECT_TRUE(bg->color.same_as(Color::white()));
    run_to(kComplete + 601);
    EXPECT_EQ(h.rt().count<RoomTransitionController>(), 1);
    for (int i = 0; i < 39; ++i) {
        run_to(e + 1);
        ASSERT_EQ(h.rt().count<RoomTransitionController>(), 1) << "one restart only";
    }
    EXPECT_EQ(controller(h).id(), first);
    run_to(e + 1);
    ASSERT_EQ(h.rt().screen(), "rm_breathing");
    ctl = h.rt().first<BreathingController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_NE(ctl->id(), first) << "the screen is entered anew";
    const int fresh = ctl->id();

    // The fresh screen waits for Begin, and does not restart by itself.
    run_to(e + 1500);
    EXPECT_EQ(controller(h).id(), fresh);
    EXPECT_EQ(ctl->started, 0);
    EXPECT_EQ(drops.size(), drops_made) << "no rain before Begin";
    EXPECT_EQ(h.savefile(), file_before) << "nothing is stored";
}

} // namespace
} // namespace sky::app
