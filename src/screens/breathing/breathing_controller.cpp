#include "screens/breathing/breathing_controller.h"

#include "app/background.h"
#include "app/choreo.h"
#include "platform/canvas.h"
#include "screens/breathing/breathing_bg_raindrop.h"
#include "screens/breathing/breathing_button_begin.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sky::app {

namespace {

// From a thunderstorm on dark blue to clear sky on white.
constexpr BreathingCycle kCycleLook[BreathingController::kCycles + 1] = {
    {{8, 69, 104}, "icon_thunderstorm"},  {{8, 69, 104}, "icon_rain"},          {{8, 69, 104}, "icon_rain"},
    {{69, 76, 84}, "icon_cloudy"},        {{153, 152, 154}, "icon_cloudy"},     {{188, 187, 188}, "icon_windy"},
    {{233, 231, 233}, "icon_mist"},       {{238, 237, 239}, "icon_mist"},       {{244, 243, 244}, "icon_rain_mild"},
    {{249, 247, 249}, "icon_clear_warm"}, {{252, 251, 253}, "icon_clear_warm"}, {{255, 254, 255}, "icon_clear_warm"},
    {{255, 255, 255}, "icon_clear_warm"},
};

constexpr int kBackdropDelayFrames = 2 * kFrameRate;
constexpr double kFirstTintSeconds = 12; // towards cycle 0's tint, 2 s after the start
constexpr double kCycleTintSeconds = 14; // towards each new cycle's tint
constexpr int kTextsAfterDiscsFrames = 10;

// Breathing in, the inner discs grow one a second from the outside in, each in 1 s;
// breathing out they shrink every 1.25 s from the inside out, each in 1.75 s, so all are
// gone 5.5 s into the 6-s phase.
constexpr double kGrowSeconds = 1;
constexpr double kShrinkSeconds = 1.75;
constexpr int kShrinkEveryFrames = kFrameRate * 5 / 4; // 1.25 s: whole frames at 60 fps

void tint_backdrop(Runtime& rt, Color tint, double seconds, Ease ease)
{
    if (Background* bg = background_of(rt)) bg->blend_to(tint, seconds, ease);
}

} // namespace

const BreathingCycle& BreathingController::cycle_look(int c) { return kCycleLook[std::clamp(c, 0, kCycles)]; }

void BreathingController::on_create()
{
    start_picture();
    timer[kBackdrop] = kBackdropDelayFrames;
    roomtransition_breathing_open(*this);
}

void BreathingController::begin() { timer[kStart] = kBeginDelayFrames; }

void BreathingController::start()
{
    started = 1;
    set_now(disc_scale, 0);
    set_now(text_scale, 0);
    for (double& r : disc_radius)
        set_now(r, 0);
    phase_timer = 0;
    cycle = 0;
    phase = 0;
    start_picture();
    timer[kBackdrop] = kBackdropDelayFrames;
    timer[kTextsIn] = -1; // a start over brings the texts in anew, after the discs
    roomtransition_breathing_open_reset(*this);
    timer[kDiscsIn] = kBeginDelayFrames;
}

void BreathingController::start_picture()
{
    set_now(picture_frame, 0);
    const int last = std::max(0, rt().sprites().info(cycle_look(cycle).picture).frames - 1);
    rt().tween(*this, picture_frame, last, kPictureSeconds, Ease::default_);
    timer[kPictureBack] = static_cast<int>(kPictureSeconds * kFrameRate);
}

// Stops any motion of the value, so a start over is not undone by the last one's tween.
void BreathingController::set_now(double& value, double target) { rt().tween(*this, value, target, 0); }

void BreathingController::on_timer(int index)
{
    switch (index) {
    case kPictureBack:
        rt().tween(*this, picture_frame, 0, kPictureSeconds, Ease::default_);
        break;
    case kBackdrop:
        tint_backdrop(rt(), cycle_look(0).tint, kFirstTintSeconds, Ease::default_);
        break;
    case kStart:
        start();
        break;
    case kDiscsIn:
        rt().tween(*this, disc_scale, 1, 1.2, Ease::pop);
        timer[kTextsIn] = kTextsAfterDiscsFrames;
        break;
    case kTextsIn:
        rt().tween(*this, text_scale, 1, 1.6, Ease::pop);
        break;
    default:
        break;
    }
}

void BreathingController::on_update()
{
    sunny_frame += 0.5;
    mark_changed(); // the sun turns, the phases count by frames
    if (started == 0) return;
    if (complete()) {
        ++phase_timer;
        if (phase_timer > kRestartFrames && restarted == 0) {
            restarted = 1;
            roomtransition_breathing_close(rt(), ScreenId::rm_breathing); // the breathing screen again, not started
        }
        return;
    }
    ++phase_timer;
    if (cycle < kRainCycles && phase_timer % kRainEveryFrames == 0) rain();
    if (phase_timer >= kPhaseFrames[phase])
        advance_phase();
    else
        discs_follow_phase();
}

void BreathingController::advance_phase()
{
    phase_timer = 0;
    if (++phase <= 2) return;
    phase = 0;
    ++cycle;
    start_picture();
    tint_backdrop(rt(), cycle_look(cycle).tint, kCycleTintSeconds, Ease::slide);
}

void BreathingController::discs_follow_phase()
{
    const int t = phase_timer;
    if (phase == 0) {
        for (int i = 0; i < 4; ++i)
            if (t == std::max(1, i * kFrameRate))
                rt().tween(*this, disc_radius[i], kInnerRadius[i], kGrowSeconds, Ease::breath);
    } else if (phase == 2) {
        for (int k = 0; k < 4; ++k) // the smallest first
            if (t == std::max(1, k * kShrinkEveryFrames))
                rt().tween(*this, disc_radius[3 - k], 0, kShrinkSeconds, Ease::breath);
    }
}

void BreathingController::rain()
{
    const double w = rt().width();
    std::uniform_real_distribution<double> across(0, 3 * w), above(0, 300);
    const double dx = across(random_);
    const double dy = above(random_);
    rt().create<BreathingBgRaindrop>("Base", 0.5 * w + dx, -(90 + dy));
}

int BreathingController::seconds_shown() const
{
    return static_cast<int>(std::ceil(static_cast<double>(phase_timer + 1) / kFrameRate));
}

void BreathingController::on_draw(Canvas& canvas)
{
    const double w = canvas.width(), h = canvas.height();
    const bool night = st().timeofday == 1;
    if (cycle >= kSunnyFromCycle) {
        const int frames = std::max(1, rt().sprites().info(kSunnyImage).frames);
        canvas.sprite_stretched(kSunnyImage, static_cast<int>(std::floor(sunny_frame)) % frames, 0, 0, w, h);
    }
    canvas.rect(0, 0.5 * h + bg_yy, w, h, night ? st().pal.col_bg_nighttime_dark : st().pal.col_base);

    if (disc_scale > 0) {
        canvas.circle(x, y, kOuterRadius * disc_scale, kDiscColour[0]);
        if (!complete()) {
            for (int i = 0; i < 4; ++i)
                if (disc_radius[i] > 0) canvas.circle(x, y, disc_radius[i] * disc_scale, kDiscColour[i + 1]);
        } else {
            SpriteStyle s;
            s.scale_x = s.scale_y = disc_scale;
            canvas.sprite(kCheckImage, 0, x, y, s);
        }
    }

    if (picture_scale > 0) {
        SpriteStyle s;
        s.scale_x = s.scale_y = kPictureScale * picture_scale;
        canvas.sprite(cycle_look(cycle).picture, static_cast<int>(std::floor(picture_frame)), x, y - kPictureAbove, s);
    }

    if (text_scale <= 0) return;
    TextStyle t;
    t.halign = HAlign::center;
    t.valign = VAlign::middle;
    t.opacity = 0.9;
    t.scale = text_scale;
    if (!complete()) {
        t.points = 150;
        t.color = st().pal.col_base_dark;
        canvas.text(x, y, std::to_string(seconds_shown()), t);
    }
    t.points = 36;
    t.bold = true;
    t.color = Color::white();
    canvas.text(x, y - 360 - 37 * text_scale, complete() ? kCompleteText : kPhaseText[phase], t);
}

// --- choreographies ------------------------------------------------------------------------

namespace {

// The controller to its place at once, the picture in and the lower panel up.
void controller_to_place(Choreo& c, BreathingController& ctl)
{
    c.move(&ctl, {0.5 * c.w(), BreathingController::kDiscsBelow + BreathingController::kDiscsOffset}, 0.01);
    c.tween(&ctl, &BreathingController::picture_scale, 1, 0.8, Ease::pop)
        .tween(&ctl, &BreathingController::bg_yy, 0, 0.8, Ease::pop);
}

constexpr double kBeginY = 900;

} // namespace

void roomtransition_breathing_open(BreathingController& ctl)
{
    Choreo c(ctl.rt());
    ctl.bg_yy = c.h(); // the panel rises from below the screen
    controller_to_place(c, ctl);
    c.enter<BreathingButtonBegin>("Foreground", {-1000, kBeginY}, {0.5 * c.w(), kBeginY}, 1);
    c.fab_enter(1.2);
}

void roomtransition_breathing_open_reset(BreathingController& ctl)
{
    Choreo c(ctl.rt());
    controller_to_place(c, ctl);
    c.move<BreathingButtonBegin>({-1000, kBeginY}, 1);
}

void roomtransition_breathing_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.each<BreathingController>([&](BreathingController& ctl, int) {
        c.tween(&ctl, &BreathingController::picture_scale, 0, 0.3, Ease::shrink)
            .tween(&ctl, &BreathingController::disc_scale, 0, 0.5, Ease::shrink)
            .tween(&ctl, &BreathingController::text_scale, 0, 0.7, Ease::shrink)
            .tween(&ctl, &BreathingController::bg_yy, c.h(), 0.7, Ease::shrink);
    });
    c.fab_leave(1.2);
}

bool BreathingController::describe(Accessible& out) const
{
    if (text_scale <= 0) return false;
    if (complete()) {
        out.name = kCompleteText;
    } else {
        std::string phase_words = kPhaseText[phase];
        while (!phase_words.empty() && phase_words.back() == '.')
            phase_words.pop_back();
        const int seconds = seconds_shown();
        out.name = phase_words + ", " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
    }
    out.role = AccessRole::static_text;
    out.x1 = x - kOuterRadius;
    out.y1 = y - 360 - 37 * text_scale - 40;
    out.x2 = x + kOuterRadius;
    out.y2 = y + kOuterRadius;
    return true;
}

} // namespace sky::app
