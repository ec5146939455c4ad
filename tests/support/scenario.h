#pragma once
// Steps most scenario tests share: reaching a screen through the app's own navigation, and
// the texts a frame shows.

#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "support/pixels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::test {

// From the screen shown to `target` as its closing choreography leads there, then `settle`
// frames more (a screen slides in over about 1 s: 70 frames).
inline void enter_screen(Harness& h, app::ScreenId target, int settle = 70)
{
    const std::string name = target.text();
    app::close_current_screen(h.rt(), target);
    ASSERT_TRUE(h.step_until([&h, &name] { return h.rt().screen() == name; }, 60)) << "never reached " << name;
    h.step(settle);
}

// The same by the menu's number of the screen (0 home, 1 locations, 4 settings, ...).
inline void enter_screen(Harness& h, int screen_code, int settle = 70)
{
    enter_screen(h, app::screen_for_code(screen_code), settle);
}

// From the home screen of a returning user, just started, to the settings screen, its
// cards and button in place.
inline void enter_settings(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    enter_screen(h, 4);
}

// Simulated seconds at 60 frames each; the clock moves a second after every 60 frames.
inline void run_seconds(Harness& h, int seconds)
{
    for (int s = 0; s < seconds; ++s) {
        h.step(60);
        h.clock().advance_seconds(1);
    }
}

// Every text the current frame draws, in drawing order.
inline std::vector<std::string> texts_shown(Harness& h)
{
    DisplayList list(h.rt().width(), h.rt().height());
    h.rt().draw(list);
    std::vector<std::string> out;
    for (const auto& op : list.ops())
        if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(t->text);
    return out;
}

// Runs `frames` frames six at a time, checking after each six that the frame drawn in
// parts is the frame painted whole. A sprite growing is drawn from one rendering,
// transformed: its edges differ from an SVG rendering at each size, on at most 3 % of the
// pixels.
inline void expect_drawn_as_painted(Harness& h, int frames, const std::string& what)
{
    for (int i = 0; i < frames; i += 6) {
        h.step(6);
        ASSERT_LE(share_differing(h.drawn(), h.painted_whole(), 2), 0.03) << what << ", frame " << h.rt().frame_count();
        ASSERT_LE(largest_difference(h.drawn(), h.painted_as_drawn()), 2) << what << ", frame " << h.rt().frame_count();
    }
}

// Whether the current frame draws exactly this text.
inline bool shows(Harness& h, const std::string& text)
{
    for (const auto& t : texts_shown(h))
        if (t == text) return true;
    return false;
}

} // namespace sky::test
