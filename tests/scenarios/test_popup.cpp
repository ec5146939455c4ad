// The add-location popup itself: opening once, growing in, the keyboard, the typed-text
// clearing, the cursor, the close corner, the swallowed releases, and its look.

#include "test_lookup_support.h"

#include "support/drawn_text.h"

#include "app/fab_plus.h"
#include "app/screen_navigation.h"
#include "screens/home/rm_main_controller.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"

namespace sky::app {
namespace {

using test::Harness;
using app::LocationSearchController;

const char* kReturning = "[General]\nHaveUsed=\"true\"\n";

LocationsAddPopup* open(Harness& h) { return locations_add_popup_open(h.rt(), 540, h.rt().height() - 300); }

// Counts the releases that reach the update phase.
class ReleaseProbe final : public AppWidget {
public:
    void on_update() override { releases += input().released() ? 1 : 0; }
    int releases = 0;
};

TEST(Popup, OpensOnceGrowsInAndShowsTheKeyboard)
{
    Harness h;
    weather::lookup_test::enter_splash(h);
    LocationsAddPopup* p = open(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(open(h), nullptr); // an opener does nothing while one is open
    EXPECT_EQ(h.rt().count<LocationsAddPopup>(), 1);
    EXPECT_EQ(h.rt().layer_name(p->layer()), "events_foreground");
    EXPECT_EQ(p->scale, 0);
    EXPECT_EQ(p->y, h.rt().height() - 300); // no add-location button here
    EXPECT_TRUE(h.keyboard().shown);
    EXPECT_EQ(h.keyboard().last_options, (KeyboardOptions{KeyboardLayout::normal, KeyboardReturnKey::normal,
                                                          KeyboardCapitalize::sentences, false}));

    h.step(31); // 0.5 s
    const SpriteInfo face = h.rt().sprites().info(LocationsAddPopup::kImage);
    EXPECT_DOUBLE_EQ(p->ww, face.width / 2);
    EXPECT_NEAR(p->scale, 1, 1e-6);
    EXPECT_NEAR(p->bg_alpha, 0.5, 1e-6);
    EXPECT_NEAR(p->x, 540, 1e-6);
    EXPECT_NEAR(p->y, h.rt().height() - face.height - 210, 1e-6);

    // The first tap into the text box drops the capitals.
    h.tap(p->x, p->y + p->box_yy);
    EXPECT_EQ(p->selected, 1);
    EXPECT_EQ(h.keyboard().last_options.capitalize, KeyboardCapitalize::none);
    EXPECT_FALSE(h.keyboard().last_options.predictive);
}

TEST(Popup, TextTypedInTheFirstTenFramesIsCleared)
{
    Harness h;
    weather::lookup_test::enter_splash(h);
    h.rt().input().typed_text() = "left over";
    ASSERT_NE(open(h), nullptr);
    EXPECT_EQ(h.rt().input().typed_text(), ""); // emptied at creation
    h.type("Bri");
    h.step(9);
    EXPECT_EQ(h.rt().input().typed_text(), "Bri");
    h.step();
    EXPECT_EQ(h.rt().input().typed_text(), ""); // the tenth frame drops it
    h.type("Lon");
    h.step(30);
    EXPECT_EQ(h.rt().input().typed_text(), "Lon");
}

TEST(Popup, CursorBlinksEveryThirtyOneFrames)
{
    Harness h;
    weather::lookup_test::enter_splash(h);
    LocationsAddPopup* p = open(h);
    ASSERT_NE(p, nullptr);
    h.step(30);
    EXPECT_EQ(p->cursor_string, "");
    h.step();
    EXPECT_EQ(p->cursor_string, "|");
    h.step(30);
    EXPECT_EQ(p->cursor_string, "|");
    h.step();
    EXPECT_EQ(p->cursor_string, "");
}

TEST(Popup, TheCloseCornerShrinksItAwayAndAfterAPickDoesNothingMore)
{
    Harness h;
    weather::lookup_test::enter_splash(h);
    LocationsAddPopup* p = open(h);
    ASSERT_NE(p, nullptr);
    h.step(40);
    const double cx = p->x + p->ww - 60, cy = p->y + 60;
    h.tap(cx, cy);
    EXPECT_EQ(p->die, 1);
    EXPECT_FALSE(h.keyboard().shown);
    h.step(13);
    EXPECT_NE(h.rt().first<LocationsAddPopup>(), nullptr);
    h.step();
    EXPECT_EQ(h.rt().first<LocationsAddPopup>(), nullptr); // 15 frames after the tap

    // After a pick the corner changes nothing: the removal stays 45 frames after the pick.
    p = open(h);
    ASSERT_NE(p, nullptr);
    h.step(40);
    auto& c = test::must(LocationSearchController::find(h.rt()), "the lookup controller");
    c.lookups().search = weather::city_match_list{{"http://city.test/api/cities/geonameid:2654710/", "2654710",
                                         std::string(weather::lookup_test::kBrighton)}};
    h.press(300, p->y + 330);
    h.step();
    h.release(300, p->y + 330);
    h.step(19);
    ASSERT_EQ(p->die, 1);
    h.tap(p->x + p->ww - 60, p->y + 60);
    h.step(24);
    EXPECT_NE(h.rt().first<LocationsAddPopup>(), nullptr);
    h.step();
    EXPECT_EQ(h.rt().first<LocationsAddPopup>(), nullptr);
}

TEST(Popup, EveryReleaseIsSwallowedWhileItIsUp)
{
    Harness h({.savefile = kReturning});
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.step(80);
    FabPlus* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    auto& probe = h.rt().create<ReleaseProbe>("Base", 0, 0);

    LocationsAddPopup* p = open(h);
    ASSERT_NE(p, nullptr);
    h.step(40);
    h.tap(fab->x, fab->y); // the menu button behind the popup
    h.tap(100, 200);
    EXPECT_EQ(fab->selected, 0);
    EXPECT_EQ(probe.releases, 0);

    // Also while it shrinks away after the close corner.
    h.tap(p->x + p->ww - 60, p->y + 60);
    h.step(5);
    h.tap(fab->x, fab->y);
    EXPECT_EQ(fab->selected, 0);
    EXPECT_EQ(probe.releases, 0);

    h.step(20); // gone: releases reach the screen again
    h.tap(fab->x, fab->y);
    EXPECT_EQ(fab->selected, 1);
}

TEST(Popup, OnTheHomeScreenItHoldsTheRefreshBack)
{
    Harness h({.savefile = kReturning});
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    auto* home = h.rt().first<RmMainController>();
    ASSERT_NE(home, nullptr);
    open(h);
    h.step(200);
    EXPECT_GE(home->timer[4], 29);
    EXPECT_LE(home->timer[4], 30);
}

TEST(Popup, GrowsFromTheAddLocationButton)
{
    Harness h({.savefile = kReturning});
    h.step(3);
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(41);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    h.step(60);
    auto* button = h.rt().first<LocationsAddLocation>();
    ASSERT_NE(button, nullptr);
    button->y = 1500;
    h.tap(button->x, button->y);
    LocationsAddPopup* p = h.rt().first<LocationsAddPopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->y, 1500);
    // A second tap lands on the popup's dimmed background and opens nothing more.
    h.step(40);
    h.tap(button->x, button->y);
    EXPECT_EQ(h.rt().count<LocationsAddPopup>(), 1);
}

// The popup with three result rows, the pointer over the second, by day and at night.
TEST(Popup, PicturesWithThreeRows)
{
    for (const bool night : {false, true}) {
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kReturning});
        h.step(3);
        close_current_screen(h.rt(), ScreenId::rm_locations);
        h.step(41);
        h.step(60);
        auto* button = h.rt().first<LocationsAddLocation>();
        ASSERT_NE(button, nullptr);
        h.tap(button->x, button->y);
        h.step(40);
        LocationsAddPopup* p = h.rt().first<LocationsAddPopup>();
        ASSERT_NE(p, nullptr);
        h.type("Bright");
        auto& c = test::must(LocationSearchController::find(h.rt()), "the lookup controller");
        c.lookups().search = weather::city_match_list{
            {"http://city.test/api/cities/geonameid:2654710/", "2654710", "Brighton, England, United Kingdom"},
            {"http://city.test/api/cities/geonameid:5110159/", "5110159", "Brighton, New York, United States"},
            {"http://city.test/api/cities/geonameid:2174003/", "2174003", "Brighton, Queensland, Australia"},
        };
        h.move(400, p->y + 300 + 60 + 30);
        h.step(12);
        h.render_png(night ? "popup_three_rows_night" : "popup_three_rows_day");

        // The ">" marker ends 9 px left of the pointed row, at its top; every row's
        // text lies on the popup's face, white at night and dark by day.
        const auto texts = test::drawn_texts(h.rt());
        const auto marker = test::find_text(texts, ">");
        ASSERT_TRUE(marker.has_value()) << night;
        EXPECT_NEAR(marker->box.right, 81, 0.5);
        EXPECT_NEAR(marker->box.top, p->y + 300 + 60, 0.5);
        const test::Box face{p->x - p->ww, p->y, p->x + p->ww, p->y + h.rt().sprites().info(LocationsAddPopup::kImage).height};
        for (const auto& m : *c.lookups().search) {
            const std::string name = m.fullname.value_or("");
            const auto row = test::find_text(texts, name);
            ASSERT_TRUE(row.has_value()) << name;
            EXPECT_TRUE(row->box.inside(face)) << name;
            EXPECT_TRUE(row->style.color.same_as(night ? Color::white() : h.state().pal.col_text)) << name;
        }
    }
}

// A text longer than the box scrolls: its end stays visible, left of the search icon,
// and nothing of it runs off the text box.
TEST(Popup, ALongTypedTextStaysInsideTheTextBox)
{
    Harness h;
    weather::lookup_test::enter_splash(h);
    LocationsAddPopup* p = open(h);
    ASSERT_NE(p, nullptr);
    h.step(31);
    const std::string typed = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch, Wales, United Kingdom";
    h.type(typed);
    h.step(2);
    h.render_png("popup_long_text");
    const auto texts = test::drawn_texts(h.rt());
    const auto shown = test::find_text_containing(texts, "United Kingdom");
    ASSERT_TRUE(shown.has_value());
    const SpriteInfo box = h.rt().sprites().info(LocationsAddPopup::kTextbox);
    EXPECT_GE(shown->box.left, p->x - box.width / 2);
    EXPECT_LE(shown->box.right, p->x + LocationsAddPopup::kTextRight);
    EXPECT_EQ(shown->text.rfind("\u2026", 0), 0u) << shown->text; // cut at its start
    // The band above the text box carries the title.
    const auto title = test::find_text(texts, LocationsAddPopup::kTitle);
    ASSERT_TRUE(title.has_value());
    EXPECT_LT(title->box.bottom, p->y + p->box_yy - box.height / 2);
}

} // namespace
} // namespace sky::app
