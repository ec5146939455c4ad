// The screens as assistive technology and the keyboard reach them: every pressable widget
// named and given a role, a press through the tree doing what a tap does, and the
// first-use journey with the keyboard alone.

#include "test_forecast_support.h"
#include "test_home_support.h"
#include "test_insight_support.h"
#include "test_lookup_support.h"
#include "test_route_support.h"

#include "app/fab_plus.h"
#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "platform/access_tree.h"
#include "screens/about/about_card.h"
#include "screens/forecast/main_tab_main.h"
#include "screens/home/rm_main_controller.h"
#include "screens/locations/locations_add_popup.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace sky::app {
namespace {

using test::Harness;

// Drives the running app in a Harness and checks what the accessibility tree says of each state it
// reaches. A test brings the app to the home screen, goes on by pressing named nodes, sending keys
// or changing the screen, and lets frames run before it looks again. The tree is a snapshot, so it
// is taken anew after a change, and nodes are found in it by name. A table of screen cases feeds
// one parameterised test; the tests after it follow single behaviours such as modal panels,
// Escape, the focus ring and typing.
std::vector<AccessNode> tree(const Harness& h) { return access_tree(const_cast<Harness&>(h).rt()); }

// Exact match, first hit. The result points into the vector passed in, so keep the vector in a
// variable if the node is to be read; a call on a temporary tree is good for a comparison with
// nullptr and no more.
const AccessNode* named(const std::vector<AccessNode>& t, const std::string& name)
{
    for (const auto& n : t)
        if (n.a.name == name) return &n;
    return nullptr;
}

// Joined for failure messages, as in "[Refresh][Open menu]", so that a missing name can be
// compared with what was there; an unnamed node shows as "[]".
std::string names(const std::vector<AccessNode>& t)
{
    std::string out;
    for (const auto& n : t) out += "[" + n.a.name + "]";
    return out;
}

// Every pressable element has a role and a name of its own.
void expect_named_and_unique(const std::vector<AccessNode>& t, const std::string& where)
{
    // The names met so far; insert reports false in its second member when a name is already in,
    // which is how a duplicate is caught.
    std::set<std::string> seen;
    for (const auto& n : t) {
        EXPECT_NE(n.a.role, AccessRole::none) << where << ": " << n.a.name;
        // The role is asked of every node, the name just of those that can be pressed, edited or
        // given a value. Plain texts are let through here and are held to the stricter check
        // below.
        if (!n.a.pressable && !n.a.editable && !n.a.has_value) continue;
        EXPECT_FALSE(n.a.name.empty()) << where << ": an unnamed control among " << names(t);
        EXPECT_TRUE(seen.insert(n.a.name).second) << where << ": two controls called " << n.a.name;
    }
}

// Every element, read or pressed, has a role and a name of its own.
void expect_every_element_named(const std::vector<AccessNode>& t, const std::string& where)
{
    std::set<std::string> seen;
    for (const auto& n : t) {
        EXPECT_NE(n.a.role, AccessRole::none) << where << ": " << n.a.name;
        EXPECT_FALSE(n.a.name.empty()) << where << ": an unnamed element among " << names(t);
        EXPECT_TRUE(seen.insert(n.a.name).second) << where << ": two elements called " << n.a.name;
        // Said in words: no degree sign for a screen reader to stumble on.
        EXPECT_EQ(n.a.name.find("\u00b0"), std::string::npos) << where << ": " << n.a.name;
    }
}

// The first element of a role whose name holds the words.
const AccessNode* holding(const std::vector<AccessNode>& t, AccessRole role, const std::string& words)
{
    // The words may stand anywhere in the name, so a row can be found by its weather without
    // knowing its day. The pointer is tied to the vector, as with named.
    for (const auto& n : t)
        if (n.a.role == role && n.a.name.find(words) != std::string::npos) return &n;
    return nullptr;
}

// Presses Tab until the named element has the focus; false when a round found none.
bool tab_to(Harness& h, const std::string& name)
{
    // A limit of 40 presses stands in for a full round, so a stop further away than that counts as
    // not found. The first press moves the focus before anything is compared; an element already
    // focused is found when the round comes back to it.
    for (int i = 0; i < 40; ++i) {
        h.key(Key::tab);
        h.step();
        Accessible a;
        // The focus is a widget and a part of it, since one widget can offer several elements;
        // both are needed to learn the name under the focus.
        if (access_part(h.rt(), h.rt().focus().focused(), h.rt().focus().focused_part(), a) && a.name == name)
            return true;
    }
    return false;
}

// Takes its own fresh tree, so the name must be on offer at the moment of the press. A failed
// ASSERT leaves this function but not its caller; wrap the call in ASSERT_NO_FATAL_FAILURE where
// the test can't go on without the press.
void press(Harness& h, const std::string& name)
{
    const auto t = tree(h);
    const AccessNode* n = named(t, name);
    ASSERT_NE(n, nullptr) << name << " not among " << names(t);
    // The node is a description, not the widget: its id leads back to the live one, and its part
    // says which of the widget's elements is meant.
    Widget* w = h.rt().find(n->id);
    ASSERT_NE(w, nullptr);
    w->access_press(n->part);
}

TEST(Accessibility, TheHomeScreenNamesItsControlsAndGauges)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    EXPECT_EQ(h.rt().screen_title(), "Home: Brighton");
    const auto t = tree(h);
    expect_named_and_unique(t, "home");
    for (const char* name : {"Refresh", "Open menu", "Radar", "Hourly forecast", "Daily forecast", "Change place: Brighton",
                             "Temperature 20 degrees", "Humidity 9%"}) {
        const AccessNode* n = named(t, name);
        ASSERT_NE(n, nullptr) << name << " not among " << names(t);
    }
    // The loop above has ended the test if this name is missing, so the result can be
    // dereferenced; the same holds for "Refresh" below.
    EXPECT_EQ(named(t, "Temperature 20 degrees")->a.role, AccessRole::graphic);
    // The day card's words can be read too.
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const AccessNode& n) {
        // rfind with position 0 can match at the very start and nowhere else, so this asks whether
        // the name begins with the words.
        return n.a.role == AccessRole::static_text && n.a.name.rfind("Good Day. ", 0) == 0;
    })) << names(t);
    EXPECT_EQ(named(t, "Refresh")->a.role, AccessRole::button);
    // Reading order: the header's row before the gauges, the menu button last.
    EXPECT_EQ(t.back().a.name, "Open menu");
}

// From a returning user's home screen into a screen, everything slid in.
void go(Harness& h, int screen_code)
{
    // The call names the screen to go to, not the one to leave. The first 45 frames cover the
    // change of screen, the next 150 let the new one settle before its tree is read.
    close_current_screen(h.rt(), screen_for_code(screen_code));
    h.step(45);
    h.step(150);
}

// One state of the app and what its tree must hold. The lists are minimums: further elements are
// allowed, as long as they pass the naming checks.
struct ScreenCase {
    // Compared exactly. Panels and popups keep the title of the screen they lie on, which is why
    // "Home: Brighton" comes back in several cases.
    const char* title;
    // Called with the home screen already settled; it must leave the app settled too, since the
    // tree is read right after it.
    std::function<void(Harness&)> reach;
    std::vector<std::string> controls; // among others
    // Texts read out, each (role, words its name holds), among others.
    std::vector<std::pair<AccessRole, std::string>> texts = {};
};

// A panel opened through its tab, its forecast answered with the recorded one.
void open_panel_with_forecast(Harness& h, const std::string& tab)
{
    press(h, tab);
    // The forecast is answered after the tab has been pressed, and the 90 frames come last so that
    // the rows are in the tree when the caller reads it. A failure in the helper returns from here
    // and is seen by the caller's own wrapper.
    ASSERT_NO_FATAL_FAILURE(forecast_test::hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture)));
    h.step(90);
}

class ScreenTree : public ::testing::TestWithParam<int> {};

const std::vector<ScreenCase>& screen_cases()
{
    // Built on the first call and kept for the whole run, so the count used for the instantiation
    // and the references the tests hold belong to the same list.
    static const std::vector<ScreenCase> cases = {
        {"Home: Brighton", [](Harness&) {},
         {"Refresh", "Open menu", "Radar", "Hourly forecast", "Daily forecast", "Change place: Brighton"}},
        {"Home: Brighton",
         [](Harness& h) {
             // The panel with no forecast answered: its close button and the tabs must be named
             // even while it has no rows to read.
             press(h, "Hourly forecast");
             h.step(90);
         },
         {"Close forecast", "Radar", "Hourly forecast", "Daily forecast"}},
        {"Home: Brighton",
         [](Harness& h) {
             press(h, "Daily forecast");
             h.step(90);
         },
         {"Close forecast", "Daily forecast"}},
        {"Home: Brighton",
         [](Harness& h) { open_panel_with_forecast(h, "Hourly forecast"); },
         {"Close forecast"},
         // The recorded answer's first steps, at 12:00 and 15:00 UTC in Brighton, in mph.
         {{AccessRole::static_text, "12:00, 8 degrees, 0 % rain, wind 3 mph, humidity 40 %, pressure low"},
          {AccessRole::static_text, "15:00, 12 degrees, 0 % rain, wind 7 mph, humidity 51 %, pressure low"}}},
        {"Home: Brighton",
         [](Harness& h) { open_panel_with_forecast(h, "Daily forecast"); },
         {"Close forecast"},
         // Each day by its fourth step: the first at 21:00, 12 degrees, 1006 hPa.
         {{AccessRole::static_text, ", 12 degrees, "},
          {AccessRole::static_text, ", 0 % rain, wind 15 mph, humidity 73 %, pressure medium"}}},
        {"Home: Brighton",
         [](Harness& h) {
             // Opens the place picker over the home screen; the title stays, and the controls
             // asked for are those of the popup.
             press(h, "Change place: Brighton");
             h.step(45);
         },
         {"Find a place", "Choose location", "Search", "Close"}},
        {"Locations", [](Harness& h) { go(h, 1); }, {"Add a place", "Open menu"}},
        {"Route planner", [](Harness& h) { go(h, 2); },
         {"Refresh", "Starting point: not chosen", "Destination: not chosen", "Add a stopover", "Open menu"}},
        {"Route planner",
         [](Harness& h) {
             go(h, 2);
             route_test::choose_home(h, route_test::point("Brighton, England, United Kingdom"));
             // The "-1" comes back in the London row as "-1 degree", so this case covers a
             // negative number and the singular, while Brighton's row has the plural "12 degrees".
             route_test::choose_destination(h, route_test::point("London, England, United Kingdom", "-1"));
             h.step();
             // Both ends are chosen and a frame has run before the press. The chosen places also
             // show in the names of their buttons: "Starting point: not chosen" has become
             // "Starting point: Brighton".
             press(h, "Confirm the route");
             h.step(120);
         },
         {"Starting point: Brighton", "Destination: London", "Confirm the route"},
         {{AccessRole::list_item, "Brighton, start of the route, 12 degrees. "},
          {AccessRole::list_item, "London, destination, -1 degree. "}}},
        {"Symptom tracker",
         [](Harness& h) { go(h, 3); },
         {"Today's entry", "Insight", "Show only symptom 1, Undefined", "Rename or delete symptom 1, Undefined",
          "Open menu"}},
        {"Symptom tracker",
         [](Harness& h) {
             go(h, 3);
             // The number in the button's name keeps it apart from the same button of another
             // symptom with the same title; the popup, which deals with one symptom, goes without
             // it.
             press(h, "Rename or delete symptom 1, Undefined");
             h.step(90);
         },
         {"Rename or delete Undefined", "Close", "Rename", "Delete"}},
        {"Today's symptoms", [](Harness& h) { go(h, 8); },
         {"Joint Pain: none, 0 of 4", "Headache: none, 0 of 4", "Cancel", "Continue"}},
        {"Insight",
         [](Harness& h) {
             go(h, 3);
             // Reached through the tracker's button instead of a screen code. This user tracks no
             // symptom, so the empty screen has to say so in a text that can be read.
             press(h, "Insight");
             h.step(200);
         },
         {"Back", "Export the diary"},
         {{AccessRole::static_text, "No symptom is tracked yet."}}},
        {"Breathing", [](Harness& h) { go(h, 5); }, {"Begin", "Open menu"}},
        {"Breathing",
         [](Harness& h) {
             go(h, 5);
             press(h, "Begin");
             // The wait and the expected text belong together: after these 90 frames the phase is
             // read as "Breathe in, 2 seconds", and a different wait may land on another count.
             h.step(90);
         },
         {"Open menu"},
         {{AccessRole::static_text, "Breathe in, 2 seconds"}}},
        {"Settings",
         [](Harness& h) { go(h, 4); },
         {"Temperature unit: Celsius", "Wind speed unit: mph", "Reduced motion", "Pressure alert: 5 hPa in 24 h",
          "Weather key: set", "Delete all data", "Open menu"}},
        {"Settings",
         [](Harness& h) {
             go(h, 4);
             // The button's name carries the present setting, so this press depends on the alert
             // standing at 5 hPa. The list it opens offers that value again among the choices.
             press(h, "Pressure alert: 5 hPa in 24 h");
             h.step(30);
         },
         {"Off", "3 hPa in 24 h", "5 hPa in 24 h", "8 hPa in 24 h", "Keep as it is"}},
        {"About Skyease",
         [](Harness& h) {
             go(h, 4);
             const auto t = tree(h);
             // The row's name ends in the version, so it is looked for by its beginning. The press
             // helper wants a full name and can't be used here; the node's id and part are used
             // directly instead.
             const auto about = std::find_if(t.begin(), t.end(), [](const AccessNode& n) {
                 return n.a.name.rfind("About: Version ", 0) == 0;
             });
             // Must come before the iterator is used: the end of the vector has no node to read.
             // The ASSERT returns from the lambda, which therefore has to return void.
             ASSERT_NE(about, t.end()) << names(t);
             h.rt().find(about->id)->access_press(about->part);
             h.step(200);
         },
         {"Back"},
         {{AccessRole::static_text, AboutCard::name_and_version()},
          {AccessRole::static_text, AboutCard::kLicenceHeading},
          {AccessRole::static_text, AboutCard::kLicence}}},
        {"Settings",
         [](Harness& h) {
             go(h, 4);
             // Opens the question and goes no further. "Delete" is looked for but not pressed, so
             // the data stays.
             press(h, "Delete all data");
             h.step(60);
         },
         {"Delete all data?", "Close", "Cancel", "Delete"}},
    };
    return cases;
}

TEST_P(ScreenTree, ListsItsControlsNamedAndUnique)
{
    const ScreenCase& c = screen_cases()[static_cast<std::size_t>(GetParam())];
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    // An ASSERT that fails inside reach leaves just the function it stands in. The wrapper notices
    // the failure however deep it was recorded and ends the test, so no tree of the wrong screen
    // is judged.
    ASSERT_NO_FATAL_FAILURE(c.reach(h));
    EXPECT_EQ(h.rt().screen_title(), c.title);
    const auto t = tree(h);
    expect_named_and_unique(t, c.title);
    // Takes in the texts as well: a text with the same name as a button passes the check above and
    // fails here.
    expect_every_element_named(t, c.title);
    for (const auto& name : c.controls)
        EXPECT_NE(named(t, name), nullptr) << name << " not among " << names(t);
    for (const auto& [role, words] : c.texts) {
        const AccessNode* n = holding(t, role, words);
        // EXPECT, not ASSERT, so that one run reports each missing text of the screen.
        EXPECT_NE(n, nullptr) << words << " not among " << names(t);
    }
}

// The parameter is an index into the table, and it ends the test's name: a failure in .../3 is the
// fourth case, the hourly panel with its forecast. Inserting a case shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Accessibility, ScreenTree, ::testing::Range(0, static_cast<int>(screen_cases().size())));

// Each tracked symptom's card read as one text, its title first, and only what lies within
// the cards' window.
TEST(Accessibility, TheInsightCardsAreReadOneCardAText)
{
    Harness h({.time = insight_test::kToday, .savefile = insight_test::diary_file(30)});
    ASSERT_NO_FATAL_FAILURE(insight_test::enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(insight_test::finish_work(h));
    const auto t = tree(h);
    expect_every_element_named(t, "insight");
    const AccessNode* joint = holding(t, AccessRole::static_text, "Joint Pain");
    ASSERT_NE(joint, nullptr) << names(t);
    // The search above accepts the title anywhere in the name; here it must be at position 0, so
    // that a reader says which symptom the card is about before its findings.
    EXPECT_EQ(joint->a.name.rfind("Joint Pain", 0), 0u) << joint->a.name;
    // Found in the same node as the title, which shows that the card is one element and not a text
    // for each line.
    EXPECT_NE(joint->a.name.find("Humidity"), std::string::npos) << joint->a.name;
    for (const auto& n : t) {
        if (n.a.role != AccessRole::static_text) continue;
        // The limit is on the top edge, so a card partly cut off at the bottom may still be
        // listed, while one that starts in the footer or below it may not. Buttons are exempt
        // because the footer can hold them.
        EXPECT_LT(n.a.y1, h.rt().height() - InsightCards::kFooter) << n.a.name;
    }
}

TEST(Accessibility, PressingThroughTheTreeDoesWhatATapDoes)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);

    ASSERT_NO_FATAL_FAILURE(press(h, "Open menu"));
    h.step(80);
    const auto* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    // selected is 1 while the menu is open and 0 when it is closed; the Escape tests rely on the
    // same two values.
    EXPECT_EQ(fab->selected, 1);
    const auto menu = tree(h);
    for (const char* entry : {"Home", "Locations", "Route Planner", "Symptom Tracker", "Settings", "Breathing", "Close menu"})
        EXPECT_NE(named(menu, entry), nullptr) << entry << " not among " << names(menu);
    expect_named_and_unique(menu, "menu");

    ASSERT_NO_FATAL_FAILURE(press(h, "Locations"));
    h.step(45);
    EXPECT_EQ(h.rt().screen(), "rm_locations");
    EXPECT_EQ(h.rt().screen_title(), "Locations");
}

TEST(Accessibility, ATabPressedOpensItsPanelAndEscapeClosesIt)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    ASSERT_NO_FATAL_FAILURE(press(h, "Hourly forecast"));
    h.step(90);
    const MainTabMain* tab = main_tab(h.rt(), MainTabMain::kHourly);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->selected, 1);
    ASSERT_NE(named(tree(h), "Close forecast"), nullptr) << names(tree(h));

    h.key(Key::escape);
    h.step(90);
    // The same tab widget is read before and after, as closing the panel resets the tab and does
    // not remove it.
    EXPECT_EQ(tab->selected, 0);
    EXPECT_EQ(named(tree(h), "Close forecast"), nullptr);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

// An open panel is modal: its rows, the tabs that switch it and its close are all there is;
// the home screen around it, menu and all, is hidden from the tree and from Tab.
TEST(Accessibility, AnOpenForecastPanelHidesTheHomeScreenBehindIt)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    ASSERT_NO_FATAL_FAILURE(open_panel_with_forecast(h, "Hourly forecast"));
    const auto t = tree(h);
    for (const char* name : {"Close forecast", "Radar", "Hourly forecast", "Daily forecast"})
        EXPECT_NE(named(t, name), nullptr) << name << " not among " << names(t);
    EXPECT_NE(holding(t, AccessRole::static_text, "12:00, 8 degrees"), nullptr) << names(t);
    // Names that the settled home screen does offer, so their absence here comes from the open
    // panel. "Radar" and the two forecast tabs are left out because they switch the panel and stay
    // reachable.
    for (const char* name : {"Refresh", "Change place: Brighton", "Temperature 20 degrees", "Humidity 9%", "Open menu"})
        EXPECT_EQ(named(t, name), nullptr) << name << " is still offered among " << names(t);
    EXPECT_EQ(holding(t, AccessRole::static_text, "Good Day. "), nullptr) << names(t);

    // A whole round of Tab stays within the panel.
    std::set<std::string> reached;
    // Twelve presses go three times round four stops, enough to show that the focus wraps inside
    // the panel instead of leaving it after the last stop.
    for (int i = 0; i < 12; ++i) {
        h.key(Key::tab);
        h.step();
        Accessible a;
        // The focus must rest on a real element after each press; a stop without one would be a
        // Tab that seems to do nothing.
        ASSERT_TRUE(access_part(h.rt(), h.rt().focus().focused(), h.rt().focus().focused_part(), a));
        reached.insert(a.name);
    }
    // Equality works both ways: a stop outside the panel adds a name, and a control that Tab
    // passes over leaves one out.
    EXPECT_EQ(reached, (std::set<std::string>{"Close forecast", "Radar", "Hourly forecast", "Daily forecast"}));

    // Closed, the home screen is back.
    h.key(Key::escape);
    h.step(90);
    EXPECT_NE(named(tree(h), "Refresh"), nullptr) << names(tree(h));
}

TEST(Accessibility, EscapeClosesTheMenuFirst)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    ASSERT_TRUE(tab_to(h, "Open menu"));
    EXPECT_TRUE(h.rt().focus().ring_shown());
    // Space presses the focused element, so the menu opens without a tap or a press through the
    // tree.
    h.key(Key::space);
    h.step(80);
    const auto* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    EXPECT_EQ(fab->selected, 1);
    h.key(Key::escape);
    h.step(80);
    EXPECT_EQ(fab->selected, 0);
    // One Escape closes the menu and nothing more: the screen under it is still the home screen.
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

TEST(Accessibility, ATapHidesTheFocusRing)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    EXPECT_FALSE(h.rt().focus().ring_shown());
    // Kept to compare the same pixel without the ring. render_png gives the path of the picture,
    // which QImage then loads.
    const QImage before(QString::fromStdString(h.render_png("focus_ring_none")));
    ASSERT_TRUE(tab_to(h, "Refresh"));
    EXPECT_TRUE(h.rt().focus().ring_shown());
    const QImage ringed(QString::fromStdString(h.render_png("focus_ring_home")));
    // Positions from the tree are used as pixel positions below, so the picture must have the
    // expected width. A picture that failed to load has width 0 and stops here too.
    ASSERT_EQ(ringed.width(), 1080);
    // The ring in the app's deep blue, just outside the button, where there was none.
    Accessible a;
    ASSERT_TRUE(access_part(h.rt(), h.rt().focus().focused(), h.rt().focus().focused_part(), a));
    const FocusStyle& style = h.rt().focus().style;
    // A point on the ring's left side, halfway down: with a left edge at 100 and a margin of 8 it
    // would be x = 92.
    const int ring_x = static_cast<int>(a.x1 - style.margin), ring_y = static_cast<int>(a.cy());
    const QColor seen = ringed.pixelColor(ring_x, ring_y);
    EXPECT_NEAR(seen.red(), style.color.r, 30);
    EXPECT_NEAR(seen.green(), style.color.g, 30);
    EXPECT_NEAR(seen.blue(), style.color.b, 30);
    // The colour match alone could come from the background. A blue of 150 now, for example, needs
    // a blue below 90 or above 210 before.
    EXPECT_GT(std::abs(before.pixelColor(ring_x, ring_y).blue() - seen.blue()), 60);
    h.tap(540, 1500);
    h.step();
    EXPECT_FALSE(h.rt().focus().ring_shown());
}

TEST(Accessibility, ANewUserAddsAPlaceAndReachesHomeWithKeysOnly)
{
    using namespace weather::lookup_test;
    Harness h; // no save file: a first use
    enter_splash(h);
    h.step(4);
    ASSERT_TRUE(tab_to(h, "Continue"));
    h.key(Key::enter);
    h.step(60);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    ASSERT_EQ(h.state().mainscreen_emptystate_show, 1);
    EXPECT_EQ(h.rt().screen_title(), "Home: no place yet");

    ASSERT_TRUE(tab_to(h, "Add your first place"));
    h.key(Key::enter);
    h.step(45);
    ASSERT_NE(h.rt().first<LocationsAddPopup>(), nullptr);
    // Only the popup can be reached while it is up.
    const auto popup = tree(h);
    expect_named_and_unique(popup, "popup");
    EXPECT_EQ(named(popup, "Add your first place"), nullptr) << names(popup);
    ASSERT_NE(named(popup, "Choose location"), nullptr) << names(popup);
    EXPECT_TRUE(named(popup, "Choose location")->a.editable);

    ASSERT_TRUE(tab_to(h, "Choose location"));
    h.type("Brighton");
    // As the window sends Space and Enter: the key, then its character.
    h.key(Key::space);
    h.type(" "); // types, in the text box
    h.key(Key::enter);
    h.type("\n"); // submits, in the text box
    h.step();
    answer_with(h, "limit=4", "city_search_brighton_limit4.json");
    h.step();
    ASSERT_TRUE(tab_to(h, kBrighton)) << names(tree(h));
    // Each key arrives twice, as a key and as a character, yet the text has a single space and no
    // line break: Space was typed once, and Enter sent the search without adding to the text.
    EXPECT_EQ(h.rt().input().typed_text(), "Brighton ");
    h.key(Key::enter);
    h.step(3); // the key, then the press it asked for
    // The chosen place is looked up first and its weather answered second; with both in, the 80
    // frames bring the new user to a filled home screen.
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    h.step(80);

    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 0);
    EXPECT_EQ(h.state().location_table[0].location_name, kBrighton);
    EXPECT_EQ(h.rt().screen_title(), "Home: Brighton");
}

TEST(Accessibility, EscapeClosesThePopup)
{
    Harness h(home_test::returning(home_test::kGoodDay));
    ASSERT_NO_FATAL_FAILURE(home_test::enter_home(h));
    h.step(120);
    ASSERT_NO_FATAL_FAILURE(press(h, "Change place: Brighton"));
    h.step(45);
    ASSERT_NE(h.rt().first<LocationsAddPopup>(), nullptr);
    h.key(Key::escape);
    h.step(40);
    // The popup is removed, not merely hidden, so the search for one finds nothing.
    EXPECT_EQ(h.rt().first<LocationsAddPopup>(), nullptr);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

} // namespace
} // namespace sky::app
