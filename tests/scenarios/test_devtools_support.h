#pragma once
// Shared by the developer screens' tests: the way into a developer screen, as a developer
// takes it, through the key combination and the index.

#include "devtools/developer_screens.h"
#include "devtools/r_test_controller.h"
#include "harness/harness.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace sky::devtools::dev_test {

// The geoip settings on top of the harness's weather and city settings.
inline std::string services_with_geoip(const std::string& key = "abcdef0123456789abcdef0123456789")
{
    return test::HarnessOptions{}.services_ini + "geoip_base_url=\"http://geoip.test/\"\ngeoip_key=\"" + key + "\"\n";
}

// From the splash screen of a first use (nothing is looked up there) through Ctrl+Shift+D
// to the index, and a tap on the screen's row.
inline void enter(test::Harness& h, const std::string& screen)
{
    h.step(2);
    h.key(Key::developer);
    h.step();
    ASSERT_EQ(h.rt().screen(), kIndexScreen.name());
    for (std::size_t i = 0; i < kDeveloperScreens.size(); ++i) {
        if (screen != kDeveloperScreens[i].screen.name()) continue;
        h.tap(540, RTestController::kRowTop + RTestController::kRowHeight * static_cast<double>(i) + 50);
        h.step();
        ASSERT_EQ(h.rt().screen(), screen);
        return;
    }
    FAIL() << "no developer screen " << screen;
}

// Pixels of a picture within a rectangle whose colour passes a test.
template <class F> int count_pixels(const QImage& img, int x1, int y1, int x2, int y2, F&& pass)
{
    int n = 0;
    for (int y = std::max(0, y1); y < std::min(img.height(), y2); ++y)
        for (int x = std::max(0, x1); x < std::min(img.width(), x2); ++x)
            if (pass(img.pixelColor(x, y))) ++n;
    return n;
}

} // namespace sky::devtools::dev_test
