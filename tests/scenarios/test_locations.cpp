// The saved-locations screen: its cards, scrolling, SET AS HOME and DELETE, and what the
// save file holds afterwards.

#include "app/fab_plus.h"
#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "test_locations_support.h"

#include "screens/locations/locations_card_location.h"
#include "screens/locations/rm_locations_controller.h"
#include "storage/save_file.h"
#include "support/drawn_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sky::app {
namespace {

using namespace locations_test;

const Place kA{"Aberdeen, Scotland, United Kingdom", "Aberdeen", 11, 1008, 40, 70, 6};
const Place kB{"Bristol, England, United Kingdom", "Bristol", 22, 1015, 10, 40, 2};
const Place kC{"Cardiff, Wales, United Kingdom", "Cardiff", 26.5, 1002, 75, 96, 11.3, 1, 0, 1};
const Place kD{"Dundee, Scotland, United Kingdom", "Dundee", -3, 990, 90, 85, 4, 0, 1};
const Place kE{"Exeter, England, United Kingdom", "Exeter", 9.6, 1011, 60, 87, 3};

// Boots a returning user with these places and opens the locations screen; the cards have
// slid in when it returns.
void open_locations(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(enter_locations(h));
    h.step(300);
}


RmLocationsController& controller(Harness& h) { return test::the<RmLocationsController>(h.rt()); }

void release_in(Harness& h, const LocationsCardLocation::Area& a)
{
    h.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
}

// A vertical drag from y0 to y1 at x, in steps of 20 px (at most 30 of them), one a frame.
void drag(Harness& h, double x, double y0, double y1)
{
    h.press(x, y0);
    h.step();
    const int steps = std::clamp(static_cast<int>(std::abs(y1 - y0) / 20), 1, 30);
    for (int i = 1; i <= steps; ++i) {
        h.move(x, y0 + (y1 - y0) * i / steps);
        h.step();
    }
    h.release(x, y1);
    h.step();
}

// The home place's name as it stands in the table.
std::string home_name(Harness& h)
{
    const AppState& s = h.state();
    return s.location_table[s.location_home].location_name;
}

TEST(LocationsScreen, CardsEnterFromAlternateSidesWithinFourSeconds)
{
    std::vector<Place> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({"Place " + std::to_string(i), "P" + std::to_string(i)});
    Harness h({.savefile = savefile_with(twelve, 0)});
    h.step(3);
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    ASSERT_EQ(h.rt().count<LocationsCardLocation>(), 12);
    EXPECT_LT(card_at(h, 0).x, 0);
    for (int i = 0; i < 11; ++i) { // card of slot i + 1
        const bool from_left = i == 1 || i == 3 || i == 5 || i == 7 || i == 9;
        LocationsCardLocation* c = card_of(h, i + 1);
        ASSERT_NE(c, nullptr) << "slot " << i + 1;
        EXPECT_EQ(c->x < 0, from_left) << "slot " << i + 1;
        EXPECT_EQ(c->x > h.rt().width(), !from_left) << "slot " << i + 1;
        EXPECT_DOUBLE_EQ(c->y, 150 + 360.0 * (i + 1));
    }
    h.step(4 * 60);
    for (auto* c : h.rt().all_of<LocationsCardLocation>()) EXPECT_DOUBLE_EQ(c->x, 540) << c->temp_num;
}

TEST(LocationsScreen, ScrollingStopsAtItsBounds)
{
    const struct {
        int places;
        double lowest;
    } cases[] = {{1, 0}, {3, 0}, {4, -210}, {5, -570}, {7, -1290}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places);
        std::vector<Place> places(c.places, kB);
        Harness h({.savefile = savefile_with(places, 0)});
        open_locations(h);
        drag(h, 540, 1700, 100); // far beyond the bound: up
        EXPECT_DOUBLE_EQ(controller(h).scroll_yy, c.lowest);
        for (auto* card : h.rt().all_of<LocationsCardLocation>()) EXPECT_DOUBLE_EQ(card->yy_add, c.lowest);
        drag(h, 540, 100, 1700); // and down again
        EXPECT_DOUBLE_EQ(controller(h).scroll_yy, 0);
    }
}

TEST(LocationsScreen, DragFollowsThePointer)
{
    Harness h({.savefile = savefile_with({kA, kB, kC, kD, kE}, 0)});
    open_locations(h);
    drag(h, 540, 1200, 1000);
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, -200);
    drag(h, 540, 900, 1000); // a second drag starts from the offset reached
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, -100);
}

// Deleting a place below the home slot keeps the same place
// as home, now one slot lower.
TEST(LocationsScreen, DeletingTheFirstPlaceKeepsTheHomePlace)
{
    Harness h({.savefile = savefile_with({kA, kB, kC}, 2)});
    open_locations(h);
    LocationsCardLocation* a = card_of(h, 0);
    ASSERT_NE(a, nullptr);
    release_in(h, a->delete_area());

    const AppState& s = h.state();
    EXPECT_EQ(s.locations_count, 1);
    EXPECT_EQ(s.location_table[0].location_name, kB.name);
    EXPECT_EQ(s.location_table[0].location_shortname, kB.shortname);
    EXPECT_DOUBLE_EQ(s.location_table[0].location_temperature, kB.temperature);
    EXPECT_EQ(s.location_table[1].location_name, kC.name);
    EXPECT_EQ(s.location_table[1].location_thunderstorm, 1);
    EXPECT_EQ(s.location_home, 1);
    EXPECT_EQ(home_name(h), kC.name);

    // The cards go on showing their places; the deleted one slides out and stays inert.
    EXPECT_EQ(card_at(h, 0).location_shortname, kB.shortname);
    EXPECT_EQ(card_at(h, 1).location_shortname, kC.shortname);
    EXPECT_EQ(card_at(h, 1).card_home, 1);
    EXPECT_TRUE(a->deleted);
    h.step();
    release_in(h, a->delete_area()); // the sliding card no longer reacts
    EXPECT_EQ(s.locations_count, 1);
    h.step(120);
    EXPECT_DOUBLE_EQ(a->x, h.rt().width() + 1000);
    EXPECT_EQ(h.rt().count<LocationsCardLocation>(), 3);

    // Saved at once; the old highest slot's keys stay in the file but a load ignores them.
    const AppState saved = reloaded(h);
    EXPECT_EQ(saved.locations_count, 1);
    EXPECT_EQ(saved.location_home, 1);
    EXPECT_EQ(saved.location_table[0].location_name, kB.name);
    EXPECT_EQ(saved.location_table[1].location_name, kC.name);
    EXPECT_EQ(saved.location_table[2].location_name, AppState{}.location_table[2].location_name);
    const std::string file = h.savefile();
    const auto first = file.find(kC.name);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(file.find(kC.name, first + 1), std::string::npos) << "the old slot 2 is still written";
}

TEST(LocationsScreen, DeletingAPlaceMovesLaterPlacesDownAndKeepsTheHomePlace)
{
    const struct {
        int home, del;
        std::vector<std::string> left;
    } cases[] = {
        {0, 4, {kA.name, kB.name, kC.name, kD.name}}, // the highest slot
        {0, 2, {kA.name, kB.name, kD.name, kE.name}}, // above home
        {3, 1, {kA.name, kC.name, kD.name, kE.name}}, // between slot 0 and home
        {4, 0, {kB.name, kC.name, kD.name, kE.name}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "home " << c.home << ", delete " << c.del);
        const std::vector<Place> five{kA, kB, kC, kD, kE};
        Harness h({.savefile = savefile_with(five, c.home)});
        open_locations(h);
        const std::string home_before = home_name(h);
        release_in(h, card_at(h, c.del).delete_area());
        const AppState& s = h.state();
        ASSERT_EQ(s.locations_count, 3);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.location_table[i].location_name, c.left[i]) << i;
            EXPECT_EQ(card_at(h, i).location, c.left[i]) << i;
        }
        EXPECT_EQ(s.location_table[4].location_name, c.del == 4 ? "Undefined" : kE.name);
        EXPECT_EQ(home_name(h), home_before);
        const AppState saved = reloaded(h);
        EXPECT_EQ(saved.locations_count, 3);
        EXPECT_EQ(saved.location_table[saved.location_home].location_name, home_before);
    }
}

TEST(LocationsScreen, TwoDeletionsInARow)
{
    Harness h({.savefile = savefile_with({kA, kB, kC, kD}, 3)});
    open_locations(h);
    release_in(h, card_at(h, 1).delete_area()); // B
    h.step(10);
    release_in(h, card_at(h, 0).delete_area()); // A
    const AppState saved = reloaded(h);
    ASSERT_EQ(saved.locations_count, 1);
    EXPECT_EQ(saved.location_table[0].location_name, kC.name);
    EXPECT_EQ(saved.location_table[1].location_name, kD.name);
    EXPECT_EQ(saved.location_home, 1);
}

TEST(LocationsScreen, SetAsHome)
{
    Harness h({.savefile = savefile_with({kA, kB, kC}, 0)});
    open_locations(h);
    release_in(h, card_at(h, 2).set_home_area());
    EXPECT_EQ(h.state().location_home, 2);
    h.step();
    EXPECT_EQ(card_at(h, 0).card_home, 0);
    EXPECT_EQ(card_at(h, 2).card_home, 1);
    EXPECT_EQ(card_at(h, 2).image_index, 0);
    EXPECT_EQ(card_at(h, 0).image_index, 1);
    EXPECT_EQ(reloaded(h).location_home, 2);
}

TEST(LocationsScreen, TheHomeCardIgnoresBothActions)
{
    Harness h({.savefile = savefile_with({kA, kB}, 1)});
    open_locations(h);
    ASSERT_NE(card_of(h, 1), nullptr);
    release_in(h, card_of(h, 1)->delete_area());
    ASSERT_NE(card_of(h, 1), nullptr) << "the home card was deleted";
    release_in(h, card_of(h, 1)->set_home_area());
    ASSERT_NE(card_of(h, 0), nullptr);
    release_in(h, card_of(h, 0)->set_home_area()); // to be sure the card was reachable
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(h.state().location_home, 0);
    EXPECT_EQ(h.state().location_table[1].location_name, kB.name);
}

TEST(LocationsScreen, ActionsReactToTheReleaseNotToWhereTheDragBegan)
{
    Harness h({.savefile = savefile_with({kA, kB, kC}, 0)});
    open_locations(h);
    const auto area = card_at(h, 1).delete_area();
    const double x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
    // Three places do not scroll, so the area stays where it is during the drag.
    drag(h, x, y - 300, y);
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(h.state().location_table[1].location_name, kC.name);
}

TEST(LocationsScreen, ATapOnTheMenuButtonLeavesTheCardBeneathAlone)
{
    std::vector<Place> seven(7, kB);
    seven[0] = kA;
    Harness h({.savefile = savefile_with(seven, 0)});
    open_locations(h);
    auto* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    // Scroll 20 px at a time until a point lies both on the button and in a SET AS HOME area.
    std::optional<std::pair<double, double>> spot;
    for (int k = 0; k < 60 && !spot; ++k) {
        drag(h, 540, 1000, 980);
        for (auto* c : h.rt().all_of<LocationsCardLocation>()) {
            const auto a = c->set_home_area();
            const double px = a.right - 2, py = std::clamp(fab->y, a.top + 2, a.bottom - 2);
            if (std::hypot(px - fab->x, py - fab->y) < fab->radius - 2) spot = {{px, py}};
        }
    }
    ASSERT_TRUE(spot.has_value());
    h.tap(spot->first, spot->second);
    EXPECT_EQ(h.state().location_home, 0);
    EXPECT_EQ(fab->selected, 1);
}

TEST(LocationsScreen, AdviceFollowsTheDayTypeAndNight)
{
    // 12:00 on 15 June is hour 3972 of the year, 22:00 hour 3982: they pick the texts.
    const struct {
        int hour;
        Place place;
        const char* advice;
    } cases[] = {
        {12, kC, "It's a stormy day. Support your joints with a warm bath or some gentle stretches."},
        {12, kD, "It's icy outside. Crank up the heating, put on your layers, and grab your hot water bottle!"},
        {22, kC, "It's going to be humid tonight. Stretch before bed to help your muscles relax."},
        {22, kD, "It's going to be humid tonight. Stretch before bed to help your muscles relax."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.shortname + " at " + std::to_string(c.hour));
        Harness h({.time = {2026, 6, 15, c.hour, 0, 0}, .savefile = savefile_with({kA, c.place}, 0)});
        open_locations(h);
        EXPECT_EQ(card_at(h, 1).general_message_to_show, c.advice);
    }
}

TEST(LocationsScreen, CardsShowWritesIntoTheTableOnTheNextFrame)
{
    Harness h({.savefile = savefile_with({kA, kB}, 0)});
    open_locations(h);
    LocationTable& t = h.state().location_table;
    t[1].location_shortname = "Bath";
    t[1].location_temperature = 3;
    h.step();
    EXPECT_EQ(card_at(h, 1).location_shortname, "Bath");
    EXPECT_DOUBLE_EQ(card_at(h, 1).temperature, 3);
}

TEST(LocationsScreen, LeavingAndEndingTheAppSave)
{
    for (const bool end_app : {false, true}) {
        SCOPED_TRACE(end_app ? "app ends" : "screen left");
        Harness h({.savefile = savefile_with({kA, kB}, 0)});
        open_locations(h);
        h.state().location_table[1].location_shortname = "Bath";
        if (end_app) {
            h.rt().end_app();
        } else {
            close_current_screen(h.rt(), ScreenId::rm_main);
            h.step(40);
            ASSERT_EQ(h.rt().screen(), "rm_main");
        }
        EXPECT_EQ(reloaded(h).location_table[1].location_shortname, "Bath");
    }
}

TEST(LocationsScreen, EntryReloadsTheTableFromTheFile)
{
    Harness h({.savefile = savefile_with({kA, kB}, 0)});
    h.step(3);
    h.state().locations_count = 0; // memory differs from the file
    h.state().location_table[1].location_name = "Elsewhere";
    close_current_screen(h.rt(), ScreenId::rm_locations);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(h.state().location_table[1].location_name, kB.name);
}

TEST(LocationsScreen, AFullTableOfFiftyPlaces)
{
    std::vector<Place> fifty;
    for (int i = 0; i < kLocationSlots; ++i) fifty.push_back({"Place " + std::to_string(i), "P" + std::to_string(i)});
    Harness h({.savefile = savefile_with(fifty, kLocationSlots - 1)});
    open_locations(h);
    EXPECT_EQ(h.rt().count<LocationsCardLocation>(), kLocationSlots);
    drag(h, 540, 1900, -20000);
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, -(360.0 * (kLocationSlots - 4)) - 210);
    drag(h, 540, 100, 20000);
    release_in(h, card_at(h, 0).delete_area());
    const AppState saved = reloaded(h);
    EXPECT_EQ(saved.locations_count, kLocationSlots - 2);
    EXPECT_EQ(saved.location_home, kLocationSlots - 2);
    EXPECT_EQ(saved.location_table[kLocationSlots - 2].location_name, "Place 49");
}

TEST(LocationsScreen, Pictures)
{
    // A very long short name is drawn smaller, clear of the temperature.
    Place longest = kA;
    longest.shortname = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
    const auto five = savefile_with({longest, kB, kC, kD, kE}, 2);
    for (const bool night : {false, true}) {
        // 15:00 gives Bristol the longest advice text there is.
        Harness h({.time = {2026, 6, 15, night ? 22 : 15, 0, 0}, .savefile = five});
        open_locations(h);
        const std::string tag = night ? "night" : "day";
        h.render_png("locations_five_" + tag);
        // The long name is cut short and stays clear of its temperature and on its card.
        const auto texts = test::drawn_texts(h.rt());
        const auto name = test::find_text_containing(texts, "Llanfair");
        const auto degrees = test::find_text(texts, "11\u00B0");
        ASSERT_TRUE(name.has_value()) << tag;
        ASSERT_TRUE(degrees.has_value()) << tag;
        EXPECT_FALSE(name->box.overlaps(degrees->box)) << tag;
        EXPECT_LT(name->box.right, degrees->box.left) << tag;
        EXPECT_GE(name->box.left, 540 - 510) << tag;
        // At night the names are white on the night card.
        EXPECT_TRUE(name->style.color.same_as(night ? Color::white() : h.state().pal.col_base)) << tag;
        drag(h, 540, 1500, 500);
        h.step(2);
        h.render_png("locations_five_" + tag + "_scrolled");
    }
}

// The two actions answer releases strictly inside their areas, measured from the card's
// place (x = 540, top 150 + 360 k, half width 510, action row bottom 270 below the top):
// DELETE from L = x - 510 + 135 to L + 240, SET AS HOME from R - 240 to R = x + 510 - 135,
// both in the 45 px above the row bottom B. A release on the advice text does nothing.
TEST(LocationsScreen, ActionsAnswerReleasesAtTheirPlaces)
{
    struct Tap {
        const char* what;
        double x, dy; // dy: from B, the action row's bottom
        int scroll;   // pixels the list was dragged up first
        const char* expect; // "delete", "home" or "none"
    };
    constexpr double L = 540 - 510 + 135, R = 540 + 510 - 135;
    const Tap taps[] = {
        {"delete, inner corner", L + 1, -1, 0, "delete"},
        {"delete, far corner", L + 239, -44, 0, "delete"},
        {"delete, left edge", L, -20, 0, "none"},
        {"delete, right edge", L + 240, -20, 0, "none"},
        {"delete, bottom edge", L + 100, 0, 0, "none"},
        {"delete, top edge", L + 100, -45, 0, "none"},
        {"advice text", L + 100, -140, 0, "none"},
        {"between the actions", 540, -20, 0, "none"},
        {"home, inner corner", R - 239, -1, 0, "home"},
        {"home, far corner", R - 1, -44, 0, "home"},
        {"home, right edge", R, -20, 0, "none"},
        {"home, left edge", R - 240, -20, 0, "none"},
        {"delete, scrolled", L + 100, -20, 200, "delete"},
        {"delete's unscrolled place, scrolled", L + 100, 180, 200, "none"},
    };
    for (const Tap& t : taps) {
        Harness h({.savefile = savefile_with({kA, kB, kC, kD, kE}, 0)});
        open_locations(h);
        if (t.scroll) drag(h, 540, 1500, 1500 - t.scroll);
        ASSERT_DOUBLE_EQ(controller(h).scroll_yy, -t.scroll) << t.what;
        const double B = 150 + 360 * 1 + 270 - t.scroll; // the second card, Bristol
        h.tap(t.x, B + t.dy);
        h.step();
        const AppState s = reloaded(h);
        const bool deleted = h.state().locations_count == 3 && s.location_table[1].location_name == kC.name;
        const bool homed = h.state().location_home == 1 && s.location_home == 1;
        EXPECT_EQ(deleted, std::string(t.expect) == "delete") << t.what;
        EXPECT_EQ(homed, std::string(t.expect) == "home") << t.what;
        if (std::string(t.expect) == "none") {
            EXPECT_EQ(h.state().locations_count, 4) << t.what;
        }
    }
}

} // namespace
} // namespace sky::app

namespace sky::app {
namespace {

// Where the layout puts things: card k's DELETE (its row's bottom 270 below its top at
// 150 + 360 k), and the undo banner's "Undo", at the right end of the banner along the
// screen's foot (40 .. 800 px across, its bottom 80 px above the foot, 110 high).
constexpr double kDeleteX = 540 - 510 + 135 + 120;
double delete_y(int row) { return 150 + 360 * row + 270 - 20; }
double undo_x() { return 800 - 90; }
double undo_y(Harness& h) { return h.rt().height() - 80 - 55; }

// The top of the card that shows a place, as drawn: its short name's top lies 30 below.
std::optional<double> drawn_top(Harness& h, const std::string& shortname)
{
    const auto t = test::find_text(test::drawn_texts(h.rt()), shortname);
    if (!t) return std::nullopt;
    return t->box.top - 30;
}

TEST(LocationsScreen, ADeletedPlacesRoomClosesAtOnce)
{
    Harness h({.savefile = savefile_with({kA, kB, kC, kD}, 0)});
    open_locations(h);
    h.tap(kDeleteX, delete_y(1)); // Bristol
    ASSERT_EQ(h.state().locations_count, 2);
    h.step(70); // the slide-out under way, then the cards below move up (0.5 s)
    const auto cardiff = drawn_top(h, kC.shortname), dundee = drawn_top(h, kD.shortname);
    ASSERT_TRUE(cardiff && dundee);
    EXPECT_NEAR(*cardiff, 150 + 360, 2) << "Cardiff in Bristol's row";
    EXPECT_NEAR(*dundee, 150 + 720, 2);
    EXPECT_FALSE(test::find_text(test::drawn_texts(h.rt()), kB.shortname).has_value()) << "Bristol is off screen";
    // Three cards now: the list no longer scrolls into the room that closed.
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy_min, 0);
    // What stands in a row is what that row's DELETE deletes.
    h.tap(kDeleteX, delete_y(1));
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(reloaded(h).location_table[1].location_name, kD.name);
}

TEST(LocationsScreen, TheLowestRowsScrollComesBackWhenItsRoomCloses)
{
    Harness h({.savefile = savefile_with({kA, kB, kC, kD, kE}, 0)});
    open_locations(h);
    drag(h, 540, 1500, 500); // to the bottom: -570
    ASSERT_DOUBLE_EQ(controller(h).scroll_yy, -570);
    h.tap(kDeleteX, delete_y(4) - 570); // Exeter, the lowest
    ASSERT_EQ(h.state().locations_count, 3);
    h.step(90);
    EXPECT_DOUBLE_EQ(controller(h).scroll_yy, -210); // four cards left
    const auto dundee = drawn_top(h, kD.shortname);
    ASSERT_TRUE(dundee);
    EXPECT_NEAR(*dundee, 150 + 360 * 3 - 210, 2);
}

TEST(LocationsScreen, UndoPutsADeletedPlaceBackWhereItWas)
{
    const struct {
        int home, del;
    } cases[] = {{0, 1}, {3, 1}, {3, 0}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "home " << c.home << ", delete " << c.del);
        Harness h({.savefile = savefile_with({kA, kB, kC, kD}, c.home)});
        open_locations(h);
        const std::string home_before = home_name(h);
        const std::vector<Place> four{kA, kB, kC, kD};
        h.tap(kDeleteX, delete_y(c.del));
        ASSERT_EQ(h.state().locations_count, 2);
        h.step(60);
        const auto banner = test::find_text_containing(test::drawn_texts(h.rt()), four[c.del].shortname + " deleted");
        ASSERT_TRUE(banner.has_value());
        ASSERT_TRUE(test::find_text(test::drawn_texts(h.rt()), "Undo").has_value());
        h.tap(undo_x(), undo_y(h));
        const AppState& s = h.state();
        EXPECT_EQ(s.locations_count, 3);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.location_table[i].location_name, four[i].name) << i;
        EXPECT_DOUBLE_EQ(s.location_table[c.del].location_temperature, four[c.del].temperature);
        EXPECT_EQ(home_name(h), home_before);
        const AppState saved = reloaded(h);
        EXPECT_EQ(saved.locations_count, 3);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(saved.location_table[i].location_name, four[i].name) << i;
        EXPECT_EQ(saved.location_table[saved.location_home].location_name, home_before);
        // Every card back in its own row, the banner gone.
        h.step(60);
        for (int i = 0; i < 4; ++i) {
            const auto top = drawn_top(h, four[i].shortname);
            ASSERT_TRUE(top) << i;
            EXPECT_NEAR(*top, 150 + 360 * i, 2) << i;
        }
        EXPECT_FALSE(test::find_text(test::drawn_texts(h.rt()), "Undo").has_value());
        // The place is a place again: its DELETE works.
        h.tap(kDeleteX, delete_y(c.del));
        EXPECT_EQ(h.state().locations_count, 2);
    }
}

TEST(LocationsScreen, TheUndoLastsFiveSecondsAndOnlyForTheLastDeletion)
{
    Harness h({.savefile = savefile_with({kA, kB, kC, kD}, 0)});
    open_locations(h);
    h.tap(kDeleteX, delete_y(3)); // Dundee
    h.step(60);
    h.tap(kDeleteX, delete_y(1)); // Bristol: the banner now offers Bristol back
    h.step(30);
    const auto texts = test::drawn_texts(h.rt());
    EXPECT_TRUE(test::find_text_containing(texts, "Bristol deleted").has_value());
    EXPECT_FALSE(test::find_text_containing(texts, "Dundee deleted").has_value());
    h.tap(undo_x(), undo_y(h));
    EXPECT_EQ(h.state().locations_count, 2);
    EXPECT_EQ(h.state().location_table[1].location_name, kB.name);
    EXPECT_EQ(h.state().location_table[2].location_name, kC.name); // Dundee stays deleted

    // A deletion left alone for five seconds stays: the banner goes, its spot is inert.
    h.step(60);
    h.tap(kDeleteX, delete_y(2)); // Cardiff
    h.step(5 * 60 + 20);
    EXPECT_FALSE(test::find_text(test::drawn_texts(h.rt()), "Undo").has_value());
    h.tap(undo_x(), undo_y(h));
    EXPECT_EQ(h.state().locations_count, 1);
    EXPECT_EQ(reloaded(h).locations_count, 1);
    EXPECT_EQ(h.rt().screen(), "rm_locations");
}

TEST(LocationsScreen, TheBannerTakesTheTapsOnItAndCoversNoControl)
{
    Harness h({.savefile = savefile_with({kA, kB, kC, kD, kE}, 0)});
    open_locations(h);
    drag(h, 540, 1500, 500);
    h.tap(kDeleteX, delete_y(2) - 570); // Cardiff
    h.step(30);
    // Its text on the banner, left of the Undo; the banner clear of the add-location button
    // and the menu button.
    const auto texts = test::drawn_texts(h.rt());
    const auto words = test::find_text_containing(texts, "Cardiff deleted");
    const auto undo = test::find_text(texts, "Undo");
    ASSERT_TRUE(words && undo);
    EXPECT_LT(words->box.right, undo->box.left);
    const double add_bottom = h.rt().height() - 300 + 66;
    EXPECT_GT(words->box.top, add_bottom);
    const double r = FabPlus::radius_of_image(h.rt());
    EXPECT_GT(std::hypot(h.rt().width() - r - 800, h.rt().height() - r - (h.rt().height() - 190)), r);
    // A tap on its words does nothing, also not to a card beneath; the add-location button
    // and the menu still work beside it.
    const int count = h.state().locations_count;
    h.tap(200, undo_y(h));
    EXPECT_EQ(h.state().locations_count, count);
    h.tap(h.rt().width() - r, h.rt().height() - r);
    EXPECT_EQ(test::the<FabPlus>(h.rt()).selected, 1);
    h.tap(h.rt().width() - r, h.rt().height() - r); // folded again
    // Under the place picker, which keeps everything beneath it inert, Undo is inert too.
    h.tap(540, h.rt().height() - 300);
    h.step(20);
    h.tap(undo_x(), undo_y(h));
    EXPECT_EQ(h.state().locations_count, count);
}

TEST(LocationsScreen, TheUndoBannerPictures)
{
    for (const bool night : {false, true}) {
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = savefile_with({kA, kB, kC, kD}, 0)});
        open_locations(h);
        h.tap(kDeleteX, delete_y(1));
        h.step(30);
        h.render_png(std::string("locations_deleting_") + (night ? "night" : "day"));
        h.step(60);
        h.render_png(std::string("locations_deleted_undo_") + (night ? "night" : "day"));
    }
}

} // namespace
} // namespace sky::app
