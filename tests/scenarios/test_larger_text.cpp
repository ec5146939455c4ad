// Every screen at the largest text size with its longest texts, by day and at night: no
// drawn text leaves the screen or its card, and none overlaps another. And at the normal
// size, no text has letters below 18 px high (capitals) on the 1080 px wide canvas.

#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "platform/qt_text_measure.h"
#include "harness/harness.h"
#include "screens/forecast/tab_daily_controller.h"
#include "screens/forecast/tab_hourly_controller.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_gauge.h"
#include "screens/insight/insight_cards.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"
#include "storage/save_file.h"
#include "support/text_layout.h"
#include "test_forecast_support.h"
#include "test_home_support.h"
#include "test_insight_support.h"
#include "test_route_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

const std::string kLongPlace = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
const std::string kLongTitles[] = {"Migraine with aura and light sensitivity", "Rheumatoid arthritis in both hands",
                                   "Tension headache behind the eyes", "Hayfever with itching eyes and sneezing",
                                   "Lower back pain after a long walk"};

// A returning user with long names everywhere: saved places, the route, the symptoms.
std::string long_savefile(int text_size, int home = 0)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    AppState s;
    const char* names[][2] = {{"Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch, Wales, United Kingdom",
                               "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"},
                              {"Saint-Jean-sur-Richelieu, Quebec, Canada", "Saint-Jean-sur-Richelieu"},
                              {"Brighton, England, United Kingdom", "Brighton"}};
    for (int i = 0; i < 3; ++i) {
        s.location_table[i].location_name = names[i][0];
        s.location_table[i].location_shortname = names[i][1];
        home_test::put_slot(s.location_table, i, home_test::kTrickyDay);
    }
    s.locations_count = 2;
    s.location_home = home;
    s.travel.travel_home = "1";
    s.travel.home = {names[0][0], names[0][1], "-12.5", "1000", "90", "96", "11.3", 1, 0, 1, 0, 0};
    s.travel.travel_destination = "1";
    s.travel.destination = {names[1][0], names[1][1], "31.25", "1021", "10", "40", "2", 0, 0, 0, 0, 0};
    s.travel.stopover[0] = {names[2][0], names[2][1], "14", "1005", "60", "70", "6", 0, 0, 0, 0, 0};
    s.travel.travel_locations_count = 0;
    EXPECT_TRUE(storage::ini_locations_save(d, s));
    EXPECT_TRUE(storage::ini_travel_save(d, s));
    QFile f(QString::fromStdString(storage::savefile_path(d)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::string text = f.readAll().toStdString();
    text += "[Symptoms]\n";
    for (int k = 0; k < 5; ++k)
        text += "Symptom Title " + std::to_string(k) + "=\"" + kLongTitles[k] + "\"\n";
    const DateTime today{2026, 6, 15, 12, 0, 0};
    for (int day = 0; day < 30; ++day) {
        text += "[" + storage::day_section(today.plus_days(-day)) + "]\n";
        for (int k = 0; k < 5; ++k)
            text += "Symptom Pain " + std::to_string(k) + "=" + std::to_string((day + k) % 5) + "\n";
    }
    text += "[Preferences]\nText Size=\"" + std::to_string(text_size) + "\"\n";
    return text;
}

void go(Harness& h, int code, const std::string& screen, int settle = 150)
{
    h.step(3);
    close_current_screen(h.rt(), screen_for_code(code));
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == screen; }, 80)) << screen;
    h.step(settle);
}

struct Screen {
    const char* name;
    std::function<void(Harness&)> reach;
    // The widget from whose drawing on the texts are checked (a popup); none: all.
    std::function<int(Harness&)> from = [](Harness&) { return 0; };
    int home = 0; // the home slot: Brighton (2), whose forecast the panels have recorded
};

// The home screen's forecast panel for a tab, its forecast answered and the panel in place.
void open_panel(Harness& h, forecast_test::Tab tab)
{
    forecast_test::settle_home(h);
    forecast_test::tap_tab(h, tab);
    ASSERT_NO_FATAL_FAILURE(forecast_test::hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture)));
    h.step(80);
}

// A panel and what lies above it; the home screen beneath has its own check.
template <class Panel> int panel(Harness& h)
{
    auto* p = h.rt().first<Panel>();
    return p ? p->id() : -1;
}

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all = {
        {"home", [](Harness& h) { go(h, 0, "rm_main", 200); }},
        {"hourly", [](Harness& h) { open_panel(h, forecast_test::Tab::hourly); }, panel<TabHourlyController>, 2},
        {"daily", [](Harness& h) { open_panel(h, forecast_test::Tab::daily); }, panel<TabDailyController>, 2},
        {"places", [](Harness& h) { go(h, 1, "rm_locations"); }},
        {"add_place",
         [](Harness& h) {
             go(h, 1, "rm_locations");
             auto* button = h.rt().first<LocationsAddLocation>();
             ASSERT_NE(button, nullptr);
             h.tap(button->x, button->y);
             h.step(60);
             // A city search's four matches under the text box, then a long name typed on.
             h.type("Brighton");
             h.key(Key::enter);
             h.step();
             ASSERT_TRUE(h.answer("limit=4", 200, Harness::fixture("city_search_brighton_limit4.json")));
             h.step(5);
             h.type(" and further along the road to Saint-Jean-sur-Richelieu");
             h.step(5);
         },
         [](Harness& h) {
             auto* p = h.rt().first<LocationsAddPopup>();
             return p ? p->id() : -1;
         }},
        {"route",
         [](Harness& h) {
             go(h, 2, "rm_travel");
             // A route being put together, a long name in each of its rows.
             route_test::choose_home(h, route_test::point(kLongPlace + ", Wales, United Kingdom", "18"));
             route_test::choose_destination(h, route_test::point("Saint-Jean-sur-Richelieu, Quebec, Canada", "-2.85"));
             route_test::tap_add_stopover(h);
             h.state().travel.stopover[0] = route_test::point("Brighton, England, United Kingdom", "26.65");
             h.step(60);
         }},
        {"route_confirmed",
         [](Harness& h) {
             go(h, 2, "rm_travel");
             route_test::choose_home(h, route_test::point(kLongPlace + ", Wales, United Kingdom", "18"));
             TravelPoint storm = route_test::point("Saint-Jean-sur-Richelieu, Quebec, Canada", "26.65");
             storm.humidity = "96";
             storm.wind_speed = "11.30";
             storm.rain = storm.thunderstorm = 1;
             route_test::choose_destination(h, storm);
             route_test::tap_add_stopover(h);
             h.state().travel.stopover[0] = route_test::point("Brighton, New York, United States", "-2.85");
             h.step();
             route_test::tap_confirm(h);
             h.step(150);
         }},
        {"tracker", [](Harness& h) { go(h, 3, "rm_symptoms"); }},
        {"todays",
         [](Harness& h) {
             go(h, 3, "rm_symptoms");
             h.tap(540, 750); // the tracker's button to today's entry, where its picture lies
             ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_symptoms_todays"; }, 80));
             h.step(200);
         }},
        {"insight",
         [](Harness& h) {
             go(h, 9, "rm_insight", 10);
             insight_test::finish_work(h);
         }},
        {"breathing", [](Harness& h) { go(h, 5, "rm_breathing"); }},
        {"settings", [](Harness& h) { go(h, 4, "rm_settings"); }},
        {"about", [](Harness& h) { go(h, 10, "rm_about"); }},
    };
    return all;
}

class LargerText : public ::testing::TestWithParam<int> {};

// What the screen's own layout does at the normal size (a big number's line box reaching
// into the small one under it, whose letters do not touch) is no fault of the larger size.
std::set<std::string> faults_at(const Screen& screen, int hour, int text_size)
{
    Harness h({.time = {2026, 6, 15, hour, 0, 0}, .savefile = long_savefile(text_size, screen.home)});
    screen.reach(h);
    const int from = screen.from(h);
    if (from < 0) return {};
    const auto faults = test::text_layout_faults(h.rt(), from);
    return {faults.begin(), faults.end()};
}

TEST_P(LargerText, NoTextLeavesItsPlaceOrOverlapsAnother)
{
    const Screen& screen = screens()[static_cast<std::size_t>(GetParam())];
    for (const int hour : {12, 22}) {
        SCOPED_TRACE(hour == 12 ? "day" : "night");
        Harness h({.time = {2026, 6, 15, hour, 0, 0}, .savefile = long_savefile(150, screen.home)});
        ASSERT_NO_FATAL_FAILURE(screen.reach(h));
        ASSERT_DOUBLE_EQ(h.rt().text_scale(), 1.5);
        h.render_png(std::string("larger_text_") + screen.name + (hour == 12 ? "_day" : "_night"));
        const int from = screen.from(h);
        ASSERT_GE(from, 0) << "not on screen";
        const std::set<std::string> normal = faults_at(screen, hour, 100);
        for (const std::string& fault : test::text_layout_faults(h.rt(), from))
            if (!normal.contains(fault)) ADD_FAILURE() << fault;
    }
}

// How tall a text's capitals stand on the 1080 px wide canvas: its letters, not the room
// its line keeps above and below them.
double cap_height(const TextStyle& s) { return QtTextMeasure::cap_height(s.points, s.bold) * s.scale; }

TEST_P(LargerText, AtNormalNoTextIsBelow18Px)
{
    const Screen& screen = screens()[static_cast<std::size_t>(GetParam())];
    for (const int hour : {12, 22}) {
        SCOPED_TRACE(hour == 12 ? "day" : "night");
        Harness h({.time = {2026, 6, 15, hour, 0, 0}, .savefile = long_savefile(100, screen.home)});
        ASSERT_NO_FATAL_FAILURE(screen.reach(h));
        ASSERT_DOUBLE_EQ(h.rt().text_scale(), 1);
        h.render_png(std::string("normal_text_") + screen.name + (hour == 12 ? "_day" : "_night"));
        for (const test::PlacedText& t : test::placed_texts(h.rt()))
            EXPECT_GE(cap_height(t.drawn.style), 18 - 1e-9)
                << '"' << t.drawn.text << "\" at " << t.drawn.style.points << " pt";
    }
}

// The day card at Larger: grown upward into the room below the gauges, no further, and
// its advice shown a few lines at a time, a drag on the card bringing up the rest.
TEST(LargerTextDayCard, GrowsUpwardThenScrollsItsLines)
{
    Harness h({.savefile = long_savefile(150)});
    go(h, 0, "rm_main", 200);
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_LT(card->face_top(), card->y) << "grown upward";
    for (const MainGauge* g : h.rt().all_of<MainGauge>())
        EXPECT_GE(card->face_top(), g->y + MainGauge::kDiscRadius + MainGauge::kLabelReach) << g->label;
    ASSERT_GT(card->line_count(), card->shown_lines()) << "nothing to scroll";
    EXPECT_EQ(card->first_line(), 0);
    const auto last_word = [&] { return test::find_text_containing(test::drawn_texts(h.rt()), "stretches."); };
    EXPECT_FALSE(last_word().has_value());

    // Dragged up on the card's face, well past its last line.
    const double x = card->x, y0 = card->y + card->hh - 60;
    h.press(x, y0);
    h.step();
    for (int i = 1; i <= 8; ++i) {
        h.move(x, y0 - 40 * i);
        h.step();
    }
    h.release(x, y0 - 320);
    h.step();
    EXPECT_EQ(card->first_line(), card->line_count() - card->shown_lines());
    const auto shown = last_word();
    ASSERT_TRUE(shown.has_value());
    EXPECT_LE(shown->box.bottom, card->y + card->hh) << "inside the face";
    h.render_png("larger_text_day_card_scrolled");

    // Dragged back down: the first lines again.
    h.press(x, card->face_top() + 150);
    h.step();
    h.move(x, card->face_top() + 450);
    h.step();
    h.release(x, card->face_top() + 450);
    h.step();
    EXPECT_EQ(card->first_line(), 0);
}

TEST(LargerTextDayCard, AtNormalItKeepsItsPlace)
{
    Harness h({.savefile = long_savefile(100)});
    go(h, 0, "rm_main", 200);
    auto* card = h.rt().first<MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->face_top(), card->y);
    EXPECT_EQ(card->first_line(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, LargerText, ::testing::Range(0, static_cast<int>(screens().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(screens()[static_cast<std::size_t>(i.param)].name);
                         });

} // namespace
} // namespace sky::app
