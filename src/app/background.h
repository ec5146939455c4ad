#pragma once
// The plain colour field behind every screen. Created once by the splash screen, it blends
// to each screen's colour on entry and, on the home screen, to the colour of the weather.

#include "app/core/app_widget.h"

#include <optional>
#include <string>

namespace sky::app {

class Background final : public AppWidget {
public:
    static constexpr Color kSplash{0, 65, 107};
    static constexpr Color kSky{194, 228, 236};
    static constexpr Color kBreathing{8, 69, 104};

    void on_create() override;
    void on_screen_enter() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;

    // A weather colour: blends there unless a blend started shortly before still holds the
    // lock; a dropped request is not kept.
    void tween_weather(Color target);
    // Blends without touching the lock (the splash screen's exit, the breathing stages).
    void blend_to(Color target, double seconds, Ease ease);

    Color color = kSplash;
    Color bg_col_target = kSplash; // the colour last asked for
    int tweening = 0;              // 1 while a recent blend locks out weather requests

private:
    void blend_locked(Color target, int lock_frames);
};

// The colour a screen entry blends to; nullopt where the backdrop stays as it is.
std::optional<Color> background_entry_color(const std::string& screen, int timeofday, const Palette& pal);

// The one backdrop, or null before the splash screen has created it.
Background* background_of(const Runtime& rt);

// The home screen's request for the weather's colour; nothing before the backdrop exists.
void background_tween_weather(Runtime& rt, Color target);

} // namespace sky::app
