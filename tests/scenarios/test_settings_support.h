#pragma once
// Shared by the settings screen's tests: the way there from the home screen.

#include "app/screen_navigation.h"
#include "harness/harness.h"

#include <gtest/gtest.h>

namespace sky::app::settings_test {

// From the home screen to the settings screen, its cards and button in place.
inline void enter_settings(test::Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), ScreenId::rm_settings);
    for (int i = 0; i < 60 && h.rt().screen() != "rm_settings"; ++i)
        h.step();
    ASSERT_EQ(h.rt().screen(), "rm_settings");
    h.step(70); // slid in over 1 s
}

} // namespace sky::app::settings_test
