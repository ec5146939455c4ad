// The home screen's texts fit their places: a long place name in the header, the wind
// gauge's number over its unit.

#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/main_gauge.h"
#include "screens/home/main_icon_windspeed.h"
#include "screens/home/main_location.h"
#include "screens/locations/locations_add_popup.h"
#include "support/drawn_text.h"
#include "test_home_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::returning_savefile;
using test::find_text;
using test::find_text_containing;
using test::Harness;

const std::string kLongName = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"; // 58 letters

TEST(HomeHeaderFit, ALongNameShrinksAndIsCutClearOfTheRefreshButton)
{
    Harness h({.savefile = returning_savefile(home_test::kGoodDay, home_test::kBrighton, kLongName)});
    enter_home(h);
    h.step(120);
    auto* header = h.rt().first<MainLocation>();
    auto* refresh = h.rt().first<ButtonMainpageRefresh>();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(refresh, nullptr);
    h.render_png("home_header_long_name");

    // The pill and the edit icon left of it stay on screen, clear of the refresh circle.
    const double w = h.rt().width();
    EXPECT_GE(header->x - header->ww - 120, 0);
    EXPECT_LT(header->x + header->ww, w - 90 - refresh->radius);
    // The name is drawn cut short with an ellipsis, and inside its pill.
    const auto texts = test::drawn_texts(h.rt());
    const auto name = find_text_containing(texts, "Llanfair");
    ASSERT_TRUE(name.has_value());
    EXPECT_NE(name->text.find("\u2026"), std::string::npos) << name->text;
    EXPECT_GE(name->box.left, header->x - header->ww);
    EXPECT_LE(name->box.right, header->x + header->ww);

    // A tap on the refresh button refreshes and opens no picker.
    h.tap(w - 90, refresh->y);
    h.step(2);
    EXPECT_FALSE(h.rt().exists<LocationsAddPopup>());
}

TEST(HomeHeaderFit, AShortNameIsDrawnWhole)
{
    Harness h({.savefile = returning_savefile(home_test::kGoodDay)});
    enter_home(h);
    h.step(120);
    EXPECT_TRUE(find_text(test::drawn_texts(h.rt()), "Brighton").has_value());
}

// At the app's text sizes the number and its unit must not touch, in either unit, and
// both stay on the gauge's disc.
TEST(WindGauge, NumberAndUnitApartInsideTheDisc)
{
    for (const char* units : {"mph", "kph"}) {
        Harness h({.savefile = returning_savefile({14, 1005, 60, 70, 6.1}, home_test::kBrighton, "Brighton", "c", units)});
        enter_home(h);
        h.step(120);
        auto* gauge = h.rt().first<MainIconWindspeed>();
        ASSERT_NE(gauge, nullptr);
        h.render_png(std::string("home_wind_gauge_") + units);
        const auto texts = test::drawn_texts(h.rt());
        const auto number = find_text(texts, std::string(units) == "mph" ? "14" : "22");
        const auto unit = find_text(texts, units);
        ASSERT_TRUE(number.has_value()) << units;
        ASSERT_TRUE(unit.has_value()) << units;
        EXPECT_FALSE(number->box.overlaps(unit->box)) << units;
        EXPECT_LE(unit->box.bottom, gauge->y + MainGauge::kDiscRadius) << units;
        EXPECT_NEAR((number->box.left + number->box.right) / 2, gauge->x, 1) << units;
    }
}

} // namespace
} // namespace sky::app
