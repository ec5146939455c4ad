#include "app/background.h"

#include "platform/canvas.h"

namespace sky::app {

namespace {

constexpr int kEntryLockFrames = 30;
constexpr int kWeatherLockFrames = 60;
constexpr double kBlendSeconds = 1;

} // namespace

std::optional<Color> background_entry_color(const std::string& screen, int timeofday, const Palette& pal)
{
    const bool night = timeofday == 1;
    const auto is = [&screen](ScreenId id) { return screen == id.name(); };
    if (is(ScreenId::rm_main) || is(ScreenId::rm_settings) || is(ScreenId::rm_about)) return night ? pal.col_bg_nighttime : Background::kSky;
    if (is(ScreenId::rm_locations) || is(ScreenId::rm_travel) || is(ScreenId::rm_symptoms) || is(ScreenId::rm_insight))
        return night ? pal.col_bg_nighttime_dark : Background::kSky;
    if (is(ScreenId::rm_breathing)) return night ? pal.col_bg_nighttime : Background::kBreathing;
    return std::nullopt;
}

Background* background_of(const Runtime& rt) { return rt.first<Background>(); }

void background_tween_weather(Runtime& rt, Color target)
{
    if (Background* bg = background_of(rt)) bg->tween_weather(target);
}

void Background::on_create() { persistent = true; }

void Background::on_screen_enter()
{
    const std::string& screen = rt().screen();
    if (on_screen(rt(), ScreenId::rm_splash)) {
        rt().tween(*this, color, kSplash, 0); // at once, stopping any blend
        return;
    }
    // Entries never wait for the lock: a new screen always gets its colour.
    if (auto target = background_entry_color(screen, st().timeofday, st().pal)) {
        bg_col_target = *target;
        if (!color.same_as(*target)) blend_locked(*target, kEntryLockFrames);
    }
}

void Background::tween_weather(Color target)
{
    bg_col_target = target;
    if (tweening == 0 && !color.same_as(target)) blend_locked(target, kWeatherLockFrames);
}

void Background::blend_locked(Color target, int lock_frames)
{
    rt().tween(*this, color, target, kBlendSeconds, Ease::blend);
    tweening = 1;
    timer[0] = lock_frames;
}

void Background::blend_to(Color target, double seconds, Ease ease) { rt().tween(*this, color, target, seconds, ease); }

void Background::on_timer(int index)
{
    if (index == 0) tweening = 0;
}

void Background::on_draw(Canvas& canvas) { canvas.rect(0, 0, canvas.width(), canvas.height(), color); }

} // namespace sky::app
