#pragma once
// Steps most scenario tests share: reaching a screen through the app's own navigation, and
// the texts a frame shows.

#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::test {

// From the screen shown to the one of `screen_code` as its closing choreography leads
// there, then `settle` frames more (a screen slides in over about 1 s: 70 frames).
inline void enter_screen(Harness& h, int screen_code, int settle = 70)
{
    const std::string name = app::screen_for_code(screen_code);
    app::close_current_screen(h.rt(), screen_code);
    ASSERT_TRUE(h.step_until([&h, &name] { return h.rt().screen() == name; }, 60)) << "never reached " << name;
    h.step(settle);
}

// From the home screen of a returning user, just started, to the settings screen, its
// cards and button in place.
inline void enter_settings(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    enter_screen(h, 4);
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

// Whether the current frame draws exactly this text.
inline bool shows(Harness& h, const std::string& text)
{
    for (const auto& t : texts_shown(h))
        if (t == text) return true;
    return false;
}

} // namespace sky::test
