// The home screen's controller: the refresh cycle, the assessment it applies, its opening
// and closing choreographies, the refresh button, the header and the first-use state.

#include "app/background.h"
#include "app/fab_plus.h"
#include "app/main_background.h"
#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"
#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_barometer.h"
#include "screens/home/main_icon_humidity.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/home/main_icon_weather.h"
#include "screens/home/main_icon_windspeed.h"
#include "screens/home/main_location.h"
#include "screens/home/rm_main_controller.h"
#include "screens/locations/locations_add_popup.h"
#include "support/must.h"
#include "test_home_support.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::kGoodDay;
using home_test::kTrickyDay;
using home_test::returning;
using home_test::SlotWeather;
using test::Harness;
using test::the;

const Palette kPal;
const std::string kCreationBody =
    "Going out? It's going to get a little humid, so wear breathable fabrics and pack a water bottle.";

int popups(Harness& h) { return h.rt().count<LocationsAddPopup>(); }

TEST(HomeRefresh, StoredValuesShowAtOnceAssessedAtFrameFifteenThenEveryNinety)
{
    Harness h(returning(kTrickyDay));
    enter_home(h);
    h.step();
    auto* card = h.rt().first<MainCardInfo>();
    auto* icon = h.rt().first<MainIconWeather>();
    auto* picture = h.rt().first<MainBackground>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(card && icon && picture);
    EXPECT_EQ(the<MainLocation>(h.rt()).text, "Brighton");
    EXPECT_EQ(the<MainIconTemperature>(h.rt()).temperature, 27);
    EXPECT_EQ(the<MainIconHumidity>(h.rt()).humidity, 96);
    EXPECT_EQ(the<MainIconWindspeed>(h.rt()).windspeed, 11.3);
    EXPECT_EQ(the<MainIconBarometer>(h.rt()).pressure, 1000);

    h.step(13); // frame 14: the creation title and body, green outline
    EXPECT_EQ(card->title, "Good Day");
    EXPECT_EQ(card->body, kCreationBody);
    EXPECT_EQ(card->col_outline, kPal.col_card_outline);
    EXPECT_TRUE(icon->image.empty());
    h.step(); // frame 15
    EXPECT_EQ(card->title, "Tricky Day");
    EXPECT_NE(card->body, kCreationBody);
    EXPECT_EQ(icon->image, "icon_thunderstorm");
    EXPECT_EQ(picture->picture(), "bg_rain");
    EXPECT_TRUE(test::must(background_of(h.rt()), "the backdrop").bg_col_target.same_as({245, 245, 245}));
    EXPECT_EQ(card->col_outline, kPal.col_card_outline_red);

    home_test::put_slot(h.state().location_table, 0, kGoodDay);
    h.step(89); // frame 104
    EXPECT_EQ(card->title, "Tricky Day");
    h.step(); // frame 105
    EXPECT_EQ(card->title, "Good Day");
    EXPECT_EQ(icon->image, "icon_clear_warm");
    EXPECT_EQ(picture->picture(), "bg_clear_day");
    h.step(89);
    home_test::put_slot(h.state().location_table, 0, kTrickyDay);
    h.step(); // frame 195
    EXPECT_EQ(card->title, "Tricky Day");
}

TEST(HomeRefresh, AtNightEveryDayIsANormalNightWithTheNightPictures)
{
    Harness h(returning(kGoodDay, {2026, 6, 15, 22, 30, 0}));
    enter_home(h);
    h.step(15);
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Normal Night");
    EXPECT_EQ(the<MainIconWeather>(h.rt()).image, "icon_night_clear_warm");
    EXPECT_EQ(the<MainBackground>(h.rt()).picture(), "bg_clear_night");
    EXPECT_TRUE(test::must(background_of(h.rt()), "the backdrop").bg_col_target.same_as(kPal.col_bg_nighttime));
    h.step();
    EXPECT_EQ(card->col_outline, kPal.col_card_outline_yellow);
}

TEST(HomeRefresh, AtSixInTheEveningTheCardFaceTurnsAtOnceTheTitleAtTheNextRefresh)
{
    Harness h(returning(kGoodDay, {2026, 6, 15, 17, 59, 50}));
    enter_home(h);
    h.step(15);
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Good Day");
    h.clock().set({2026, 6, 15, 18, 0, 0});
    h.step();
    EXPECT_EQ(h.state().pal.col_card_base, Color(0, 65, 107));
    EXPECT_EQ(card->title, "Good Day");
    h.step(89); // frame 105
    EXPECT_EQ(card->title, "Normal Night");
}

struct Place {
    const char* what;
    Widget* widget;
    const char* layer;
    double x, y;
};

TEST(HomeChoreography, OpeningBringsEveryWidgetToItsPlace)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    const double w = 1080, hh = 1920;
    Runtime& rt = h.rt();
    EXPECT_EQ(the<MainLocation>(rt).y, -300);
    EXPECT_EQ(the<MainIconTemperature>(rt).x, -450);
    EXPECT_EQ(the<MainIconHumidity>(rt).x, w + 450);
    EXPECT_EQ(the<MainCardInfo>(rt).y, hh + 750);
    EXPECT_EQ(the<MainBackground>(rt).opacity, 0);
    EXPECT_EQ(the<MainIconWeather>(rt).scale, 0);
    h.step(130); // the slowest motion takes 2 s
    const Place places[] = {
        {"card", rt.first<MainCardInfo>(), "Middle", 0.5 * w, hh - 315 - 0.13 * hh},
        {"humidity", rt.first<MainIconHumidity>(), "Middle", 0.675 * w, 0.45 * hh + 30},
        {"temperature", rt.first<MainIconTemperature>(), "Middle", 0.325 * w, 0.45 * hh + 30},
        {"barometer", rt.first<MainIconBarometer>(), "Middle", 0.675 * w, 0.45 * hh + 285},
        {"windspeed", rt.first<MainIconWindspeed>(), "Middle", 0.325 * w, 0.45 * hh + 285},
        {"weather icon", rt.first<MainIconWeather>(), "Middle", 0.5 * w, 0.265 * hh + 20},
        {"header", rt.first<MainLocation>(), "Tabs", 0.5 * w, 0.045 * hh},
        {"picture", rt.first<MainBackground>(), "Base", 0, 0},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.widget, nullptr) << p.what;
        EXPECT_NEAR(p.widget->x, p.x, 1e-6) << p.what;
        EXPECT_NEAR(p.widget->y, p.y, 1e-6) << p.what;
        EXPECT_EQ(rt.layer_name(p.widget->layer()), p.layer) << p.what;
    }
    EXPECT_NEAR(the<MainBackground>(rt).opacity, 1, 1e-6);
    auto* icon = rt.first<MainIconWeather>();
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->opacity, 1, 1e-6);
    EXPECT_NEAR(icon->alpha_mult, 1, 1e-6);
    EXPECT_NEAR(icon->circle_radius, 240, 1e-6);
    auto* fab = rt.first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    EXPECT_NEAR(fab->x, w - fab->radius, 1e-6);
    // The refresh button stands right of the header, inside the screen, a finger wide.
    auto* refresh = rt.first<ButtonMainpageRefresh>();
    ASSERT_NE(refresh, nullptr);
    EXPECT_GE(refresh->radius, 60);
    EXPECT_LE(refresh->x + refresh->radius, w);
    EXPECT_GE(refresh->y - refresh->radius, 0);
}

TEST(HomeChoreography, ClosingSendsTheWidgetsOutAndEntersTheTargetAfterFortyFrames)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    h.step(130);
    Runtime& rt = h.rt();
    h.keyboard().shown = true;
    close_current_screen(rt, ScreenId::rm_locations);
    EXPECT_FALSE(h.keyboard().shown);
    ASSERT_EQ(rt.count<RoomTransitionController>(), 1);
    h.step(39);
    ASSERT_EQ(rt.screen(), "rm_main");
    EXPECT_LT(the<MainIconTemperature>(rt).x, 0.325 * 1080 - 300); // off to the left
    EXPECT_GT(the<MainIconHumidity>(rt).x, 0.675 * 1080 + 300);   // off to the right
    EXPECT_LT(the<MainLocation>(rt).y, 0);
    EXPECT_GT(the<MainCardInfo>(rt).y, 1920 - 315 - 0.13 * 1920 + 300);
    EXPECT_LT(the<MainIconWeather>(rt).opacity, 0.5);
    EXPECT_LT(the<MainBackground>(rt).opacity, 0.5);
    EXPECT_LT(the<ButtonMainpageRefresh>(rt).x, 1080 - 90);
    h.step();
    EXPECT_EQ(rt.screen(), "rm_locations");
}

TEST(HomeRefreshButton, ATapEntersTheHomeScreenAfreshAfterFortyFrames)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    h.step(80);
    Runtime& rt = h.rt();
    const int old_controller = the<RmMainController>(rt).id();
    auto* button = rt.first<ButtonMainpageRefresh>();
    ASSERT_NE(button, nullptr);
    h.tap(button->x + button->radius - 2, button->y); // the edge still counts
    ASSERT_EQ(rt.count<RoomTransitionController>(), 1);
    EXPECT_FALSE(rt.input().released()); // consumed: nothing later saw it
    h.step(39);
    EXPECT_EQ(the<RmMainController>(rt).id(), old_controller);
    EXPECT_LT(button->angle, -100); // turning
    h.step();
    ASSERT_EQ(rt.screen(), "rm_main");
    EXPECT_NE(the<RmMainController>(rt).id(), old_controller);
    EXPECT_EQ(the<MainCardInfo>(rt).title, "Good Day");
}

TEST(HomeRefreshButton, ATapBesideItDoesNothing)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    h.step(80);
    auto* button = h.rt().first<ButtonMainpageRefresh>();
    ASSERT_NE(button, nullptr);
    h.tap(button->x - button->radius - 1, button->y + 1);
    EXPECT_FALSE(h.rt().exists<RoomTransitionController>());
}

TEST(HomeHeader, TapsOnThePillOrTheEditIconOpenThePicker)
{
    struct Case {
        const char* where;
        double dx, dy; // from the pill's centre, in half widths and heights past its edge
        int popups;
    } cases[] = {{"pill", 0, 0, 1}, {"edit icon", -100, 0, 1}, {"right of the pill", 5, 0, 0},
                 {"below the pill", 0, 15, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Harness h(returning(kGoodDay));
        enter_home(h);
        auto* header = h.rt().first<MainLocation>();
        ASSERT_NE(header, nullptr);
        h.step(80);
        ASSERT_GT(header->ww, 30);
        const double mid = header->y + header->hh / 2;
        const double x = c.dx < 0 ? header->x - header->ww + c.dx : c.dx > 0 ? header->x + header->ww + c.dx : header->x;
        const double y = c.dy > 0 ? header->y + header->hh + c.dy : mid;
        h.tap(x, y);
        EXPECT_EQ(popups(h), c.popups);
        EXPECT_EQ(h.rt().screen(), "rm_main");
    }
}

// The pill is measured when its name changes, not while it is drawn: a longer name is
// tapped at its new right end after a frame that drew nothing at all.
TEST(HomeHeader, TheTapAreaFollowsANewNameInAFrameWithoutDrawing)
{
    Harness h({.time = {2026, 6, 15, 12, 0, 0}, .savefile = home_test::returning_savefile(kGoodDay), .draw = false});
    enter_home(h);
    auto* header = h.rt().first<MainLocation>();
    ASSERT_NE(header, nullptr);
    h.step(80);
    const std::string name = "Brighton and Hove";
    // The pill's half width for a name that fits: half the text and the padding.
    const double half = h.rt().measure().text_width(name, MainLocation::kPoints, false) / 2 + MainLocation::kPadding;
    const double right = header->x + half - 5;
    ASSERT_GT(right, header->x + header->ww + 20) << "the old pill ends well before";
    header->text = name;
    header->mark_changed();
    const std::int64_t drawn = h.rt().stats().drawn;
    h.step();
    EXPECT_EQ(h.rt().stats().drawn, drawn);
    h.tap(right, header->y + 5);
    EXPECT_EQ(popups(h), 1);
    EXPECT_EQ(h.rt().stats().drawn, drawn) << "nothing was drawn";
}

// A first use: the splash screen tapped through into the empty home screen.
void enter_first_use(Harness& h)
{
    h.step(6);
    h.tap(540, 960);
    enter_home(h);
    ASSERT_EQ(h.state().mainscreen_emptystate_show, 1);
}

TEST(HomeEmptyState, OnlyTheImageNoLookupAndASinglePicker)
{
    Harness h;
    enter_first_use(h);
    const int requests = static_cast<int>(h.http().requests().size());
    h.step(200);
    Runtime& rt = h.rt();
    EXPECT_EQ(rt.count<RmMainController>(), 1);
    EXPECT_FALSE(rt.exists<MainCardInfo>());
    EXPECT_FALSE(rt.exists<MainLocation>());
    EXPECT_FALSE(rt.exists<MainBackground>());
    EXPECT_FALSE(rt.exists<FabPlus>());
    EXPECT_FALSE(rt.exists<ButtonMainpageRefresh>());
    EXPECT_EQ(static_cast<int>(h.http().requests().size()), requests);

    h.press(900, 200);
    h.step(3);
    EXPECT_EQ(popups(h), 0); // a press alone opens nothing
    h.release(900, 200);
    h.step();
    EXPECT_EQ(popups(h), 1);
    h.step(20);
    h.tap(100, 1800); // a second tap while it is open
    h.step(5);
    EXPECT_EQ(popups(h), 1);
}

TEST(HomeEmptyState, ClosingLeavesTheFirstUseAndReentersWithTheFullScreen)
{
    Harness h;
    enter_first_use(h);
    h.step(10);
    close_current_screen(h.rt(), ScreenId::rm_main);
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 0);
    AppState reloaded;
    storage::ini_locations_load(h.data_dir(), reloaded);
    EXPECT_EQ(reloaded.mainscreen_emptystate_show, 0); // "HaveUsed" is in the file
    h.step(39);
    EXPECT_FALSE(h.rt().exists<MainCardInfo>());
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
    EXPECT_TRUE(h.rt().exists<MainCardInfo>());
    EXPECT_TRUE(h.rt().exists<FabPlus>());
}

} // namespace
} // namespace sky::app

namespace sky::app {
namespace {

// Settled, the home screen's frames run no widget hook at all while its pictures move on;
// a tap or a web answer wakes every widget again.
TEST(HomeAtRest, AFrameWithNothingMarkedRunsNoWidgetHookUntilATapOrAnAnswer)
{
    Harness h(returning(kGoodDay));
    enter_home(h);
    h.step(200);
    const auto* picture = h.rt().first<MainBackground>();
    ASSERT_NE(picture, nullptr);
    const auto at_rest = [&] {
        for (int i = 0; i < 120; ++i) {
            h.step();
            if (h.rt().stats().frame_hooks == 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(at_rest());
    const double index = picture->image_index;
    h.step();
    EXPECT_EQ(h.rt().stats().frame_hooks, 0);
    EXPECT_NE(picture->image_index, index) << "the picture moves on by itself";
    // Most frames of a second at rest run none.
    const std::int64_t rested = h.rt().stats().rested;
    h.step(60);
    EXPECT_GE(h.rt().stats().rested - rested, 40);

    ASSERT_TRUE(at_rest());
    h.tap(30, 700); // on the sky, beside everything
    EXPECT_GT(h.rt().stats().frame_hooks, 0);

    ASSERT_TRUE(at_rest());
    const int id = h.rt().http().get("http://elsewhere.test/");
    h.http().answer(id, 200, "{}");
    h.step();
    EXPECT_GT(h.rt().stats().frame_hooks, 0);
}

} // namespace
} // namespace sky::app
