// The settings screen: the unit switches saved at once and followed by the home gauges,
// the confirmation popup's answers, and deleting all data, after which the app starts
// afresh with the units and the recorded pain levels kept.

#include "app/app_controller.h"
#include "app/fab_plus.h"
#include "app/fab_tab.h"
#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/easing.h"
#include "platform/ini_file.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/home/rm_main_controller.h"
#include "screens/settings/settings_button_delete_all_data.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_data_delete_confirm.h"
#include "screens/symptoms/symptoms_graph.h"
#include "storage/save_file.h"
#include "support/drawn_text.h"
#include "support/scenario.h"
#include "test_settings_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace sky::app {
namespace {

using settings_test::enter_settings;
using test::shows;
using test::texts_shown;
using test::Harness;

constexpr double kW = 1080, kH = 1920;
constexpr double kCardX = 0.5 * kW, kCardY = 240;
constexpr double kTemperatureRowY = kCardY + 165, kWindRowY = kCardY + 255;
constexpr double kDeleteAllX = 0.5 * kW, kDeleteAllY = 690;
constexpr double kPopupX = 0.5 * kW, kPopupY = 300; // its top centre once down
constexpr double kAnswersY = kPopupY + 210;         // below the top band
const DateTime kNoon{2026, 6, 15, 12, 0, 0};

std::string units_key(Harness& h, const std::string& key)
{
    IniFile ini(h.savefile_path());
    return ini.read_text("Units", key, "(none)");
}

// A returning user with a home place at 20 °C and 3.1 m/s, and the units given.
std::string savefile(const std::string& temperature, const std::string& wind)
{
    return "[General]\nHaveUsed=\"true\"\n[Units]\nTemperature=\"" + temperature + "\"\nWindspeed=\"" + wind +
           "\"\n[Location]\nLocation Home=0\nLocations Count=0\n"
           "Location Name 0=\"Oslo, Oslo, Norway\"\nLocation Shortname 0=\"Oslo\"\n"
           "Location Temperature 0=\"20\"\nLocation Pressure 0=\"1013\"\nLocation Wind Speed 0=\"3.1\"\n";
}

// The popup brought down by the delete-all button, in place after its 0.7 s.
void open_confirmation(Harness& h)
{
    h.tap(kDeleteAllX, kDeleteAllY);
    ASSERT_TRUE(h.rt().exists<SettingsDataDeleteConfirm>());
    h.step(45);
}

TEST(Settings, CardAndButtonSlideInToTheirPlaces)
{
    Harness h({.time = kNoon, .savefile = savefile("c", "mph")});
    enter_settings(h);
    const auto* card = h.rt().first<SettingsCard>();
    const auto* button = h.rt().first<SettingsButtonDeleteAllData>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(card->x, kCardX);
    EXPECT_DOUBLE_EQ(card->y, kCardY);
    EXPECT_DOUBLE_EQ(button->x, kDeleteAllX);
    EXPECT_DOUBLE_EQ(button->y, kDeleteAllY);
    EXPECT_TRUE(h.rt().exists<FabPlus>());
}

// Each row switches its own unit, from its value to 150 right of its switch; both units
// are then in the file. A unit stored outside its pair shows as the pair's second and
// switches to its first.
TEST(Settings, UnitSwitchesSaveBothUnitsAtOnce)
{
    struct Case {
        const char *temperature, *wind; // stored
        const char *shown_temperature, *shown_wind;
        double x, y; // the tap
        const char *after_temperature, *after_wind;
    } cases[] = {
        {"c", "mph", "Celsius", "mph", kCardX, kTemperatureRowY, "f", "mph"},
        {"f", "kph", "Fahrenheit", "kph", kCardX, kTemperatureRowY, "c", "kph"},
        {"c", "mph", "Celsius", "mph", kCardX, kWindRowY, "c", "kph"},
        {"f", "kph", "Fahrenheit", "kph", kCardX - 29, kWindRowY, "f", "mph"},
        {"K", "knots", "Fahrenheit", "kph", kCardX, kTemperatureRowY, "c", "kph"},
        {"K", "knots", "Fahrenheit", "kph", kCardX + 419, kWindRowY, "f", "mph"},
        {"c", "mph", "Celsius", "mph", kCardX + 421, kTemperatureRowY, "c", "mph"}, // past the row's end
        {"c", "mph", "Celsius", "mph", kCardX + 420, kWindRowY, "c", "mph"},        // on its edge
        {"c", "mph", "Celsius", "mph", kCardX - 31, kTemperatureRowY, "c", "mph"},  // left of the value
        {"c", "mph", "Celsius", "mph", kCardX, kCardY + 80, "c", "mph"},            // the card's title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.temperature) + "/" + c.wind + " tapped at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        Harness h({.time = kNoon, .savefile = savefile(c.temperature, c.wind), .draw = false});
        enter_settings(h);
        EXPECT_TRUE(shows(h, c.shown_temperature));
        EXPECT_TRUE(shows(h, c.shown_wind));
        const auto* card = h.rt().first<SettingsCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->temperature_frame, std::string(c.shown_temperature) == "Celsius" ? 0 : 1);
        EXPECT_EQ(card->windspeed_frame, std::string(c.shown_wind) == "mph" ? 0 : 1);
        const bool changes = std::string(c.after_temperature) != c.temperature || std::string(c.after_wind) != c.wind;
        if (changes) h.write_savefile(""); // so both keys must be written anew
        h.tap(c.x, c.y);
        EXPECT_EQ(h.state().temperature_units, c.after_temperature);
        EXPECT_EQ(h.state().windspeed_units, c.after_wind);
        if (changes) {
            EXPECT_EQ(units_key(h, "Temperature"), c.after_temperature);
            EXPECT_EQ(units_key(h, "Windspeed"), c.after_wind);
        } else {
            EXPECT_EQ(units_key(h, "Temperature"), c.temperature) << "nothing written";
        }
        h.step();
        EXPECT_TRUE(shows(h, temperature_units_label(c.after_temperature)));
        EXPECT_TRUE(shows(h, windspeed_units_label(c.after_wind)));
    }
}

// Both units switched on the settings screen; the menu's Home entry leaves it (only the
// card, the button and the menu moving out) and the home gauges show the new units.
TEST(Settings, HomeGaugesFollowTheUnits)
{
    Harness h({.time = kNoon, .savefile = savefile("c", "mph"), .draw = false});
    h.step(3);
    h.step(90);
    EXPECT_TRUE(shows(h, "20\u00B0"));
    EXPECT_TRUE(shows(h, "7")); // 3.1 m/s in mph
    EXPECT_TRUE(shows(h, "mph"));
    ASSERT_NO_FATAL_FAILURE(test::enter_screen(h, 4, 70)); // settings
    h.tap(kCardX, kTemperatureRowY);
    h.tap(kCardX, kWindRowY);

    FabPlus* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    h.tap(fab->x, fab->y);
    h.step(60);
    FabTab* home = nullptr;
    for (FabTab* t : h.rt().all_of<FabTab>())
        if (t->index == 0) home = t;
    ASSERT_NE(home, nullptr);
    h.tap(home->x, home->y);
    // The settings branch of the home screen's closing: the card and the button go up to
    // (0.5 w, -450) over 0.8 s; the screen is left on the 40th frame from the tap's.
    const int k = 38;
    h.step(k);
    ASSERT_EQ(h.rt().screen(), "rm_settings");
    const double along = ease(Ease::slide, k / 60.0 / 0.8);
    const auto* card = h.rt().first<SettingsCard>();
    const auto* button = h.rt().first<SettingsButtonDeleteAllData>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(card->x, 0.5 * kW);
    EXPECT_NEAR(card->y, kCardY + (-450 - kCardY) * along, 1e-6);
    EXPECT_DOUBLE_EQ(button->x, 0.5 * kW);
    EXPECT_NEAR(button->y, kDeleteAllY + (-450 - kDeleteAllY) * along, 1e-6);
    for (int i = 0; i < 10 && h.rt().screen() != "rm_main"; ++i)
        h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.step(90);
    EXPECT_TRUE(shows(h, "68\u00B0")); // 20 °C
    EXPECT_TRUE(shows(h, "68\u00B0/68\u00B0"));
    EXPECT_TRUE(shows(h, "11")); // 3.1 m/s in kph
    EXPECT_TRUE(shows(h, "kph"));
}

// The popup takes every release: its close mark, Cancel and a release beside it close it;
// the rest of its top band does nothing; Delete deletes and keeps it up. Nothing under it
// reacts, even where the card's rows or the delete-all button lie beneath.
TEST(Settings, ConfirmationAnswersByWhereItIsTapped)
{
    enum Outcome { closes, stays, deletes };
    struct Case {
        const char* what;
        double x, y;
        Outcome outcome;
    } cases[] = {
        {"close mark", kPopupX + 330, kPopupY + 60, closes},
        {"top band", kPopupX + 100, kPopupY + 60, stays},
        {"Cancel, over the card's wind row", kCardX - 15, kWindRowY + 15, closes},
        {"Cancel", kPopupX - 180, kAnswersY, closes},
        {"Delete", kPopupX + 180, kAnswersY, deletes},
        {"the image's rim left of Cancel", kPopupX - 370, kAnswersY, stays},
        {"outside, on the delete-all button", kDeleteAllX, kDeleteAllY, closes},
        {"outside, below", kPopupX, 1200, closes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h({.time = kNoon, .savefile = savefile("c", "mph"), .draw = false});
        enter_settings(h);
        open_confirmation(h);
        const std::string before = h.savefile();
        h.tap(c.x, c.y);
        h.step(2);
        auto* popup = h.rt().first<SettingsDataDeleteConfirm>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->closing == 1, c.outcome == closes);
        EXPECT_EQ(h.state().temperature_units, "c") << "the card beneath did not react";
        EXPECT_EQ(h.state().windspeed_units, "mph");
        EXPECT_EQ(h.rt().count<SettingsDataDeleteConfirm>(), 1) << "no second popup";
        if (c.outcome == deletes) {
            EXPECT_EQ(h.savefile().find("[Location]"), std::string::npos);
        } else {
            EXPECT_EQ(h.savefile(), before);
        }
        if (c.outcome == closes) {
            h.step(30);
            EXPECT_FALSE(h.rt().exists<SettingsDataDeleteConfirm>()) << "gone 30 frames after closing";
            EXPECT_EQ(h.rt().screen(), "rm_settings");
        }
    }
}

// The city answers kept for the next start name the places the user looked for: Delete
// all data removes their file and what memory holds, so the next search goes out again.
TEST(Settings, DeletingAllDataRemovesTheCityAnswersKept)
{
    Harness h({.time = kNoon, .savefile = savefile("c", "mph"), .reuse_answers = true});
    const QString cache = QFileInfo(QString::fromStdString(h.data_dir())).dir().filePath("cache/city_answers.json");
    h.step(3);
    ASSERT_TRUE(h.answer("/api/cities/?search=", 200, R"({"_embedded":{"city:search-results":[]}})"));
    h.step();
    ASSERT_TRUE(QFile::exists(cache)) << "the search's answer is kept on disk";

    ASSERT_NO_FATAL_FAILURE(test::enter_screen(h, 4, 70)); // settings
    open_confirmation(h);
    h.tap(kPopupX + 180, kAnswersY);
    EXPECT_FALSE(QFile::exists(cache));

    // The fresh start that follows, with the place put back by hand: the same search
    // reaches the network.
    h.write_savefile(savefile("c", "mph"));
    const std::size_t asked = h.http().requests().size();
    for (int i = 0; i < 200 && h.http().requests().size() == asked; ++i)
        h.step();
    ASSERT_GT(h.http().requests().size(), asked);
    EXPECT_NE(h.http().requests()[asked].url.find("/api/cities/?search="), std::string::npos);
    h.step(5);
    EXPECT_FALSE(QFile::exists(cache)) << "nothing kept again without an answer";
}

// A popup on its way out answers nothing: a quick tap on Delete after Cancel deletes nothing.
TEST(Settings, AClosingConfirmationDeletesNothing)
{
    Harness h({.time = kNoon, .savefile = savefile("c", "mph"), .draw = false});
    enter_settings(h);
    open_confirmation(h);
    const std::string before = h.savefile();
    h.tap(kPopupX - 180, kAnswersY); // Cancel
    h.tap(kPopupX + 180, kAnswersY); // Delete, where it still nearly is
    h.step(40);
    EXPECT_EQ(h.savefile(), before);
    EXPECT_EQ(h.rt().screen(), "rm_settings");
}

// What a user has after some use: two places, a route, renamed symptoms, yesterday's and
// today's pain levels, and the units switched to "f" and "kph".
std::string used_savefile()
{
    return "[General]\nHaveUsed=\"true\"\n[Units]\nTemperature=\"f\"\nWindspeed=\"kph\"\n"
           "[Location]\nLocation Home=1\nLocations Count=1\n"
           "Location Name 0=\"Oslo, Oslo, Norway\"\nLocation Shortname 0=\"Oslo\"\n"
           "Location Name 1=\"Bergen, Vestland, Norway\"\nLocation Shortname 1=\"Bergen\"\n"
           "Location Temperature 1=\"12.50\"\n"
           "[Symptoms]\nSymptom Title 0=\"Knees\"\nSymptom Title 1=\"Migraine\"\n"
           "[Travel]\nLocation Home=\"Oslo\"\nLocation Home Name=\"Oslo, Oslo, Norway\"\nLocations Count=0\n"
           "Location Name 0=\"Voss, Vestland, Norway\"\n"
           "[Year: 2026 Day: 165]\nSymptom Pain 0=3\nSymptom Pain 1=1\nSymptom Pain 2=0\nSymptom Pain 3=4\n"
           "Symptom Pain 4=2\n"
           "[Year: 2026 Day: 166]\nSymptom Pain 0=1\n";
}

// Delete all data: the file keeps only the units and the day sections; 10 frames later
// the app starts afresh, as on a first start: the splash screen waits for a tap and the
// home screen shows its empty state, with the units as chosen.
TEST(Settings, DeletingAllDataStartsTheAppAfresh)
{
    Harness h({.time = kNoon, .savefile = used_savefile()}); // 15 June is day 166
    enter_settings(h);
    ASSERT_EQ(h.state().locations_count, 1);
    open_confirmation(h);
    h.tap(kPopupX + 180, kAnswersY);
    const std::string file = h.savefile();
    for (const char* gone : {"[General]", "[Location]", "[Symptoms]", "[Travel]", "Oslo", "Bergen", "Voss", "Knees",
                             "Migraine", "HaveUsed"})
        EXPECT_EQ(file.find(gone), std::string::npos) << gone;
    for (const char* kept : {"[Units]", "[Year: 2026 Day: 165]", "[Year: 2026 Day: 166]"})
        EXPECT_NE(file.find(kept), std::string::npos) << kept;

    h.step(8);
    EXPECT_EQ(h.rt().screen(), "rm_settings") << "the fresh start waits 10 frames";
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_splash");
    const AppState& st = h.state();
    EXPECT_EQ(st.temperature_units, "f");
    EXPECT_EQ(st.windspeed_units, "kph");
    EXPECT_EQ(st.mainscreen_emptystate_show, 1);
    EXPECT_EQ(st.locations_count, 0);
    EXPECT_EQ(st.location_home, 0);
    EXPECT_EQ(st.location_table[0].location_name, "Brighton, England, United Kingdom");
    EXPECT_EQ(st.location_table[1].location_name, "Brighton, England, United Kingdom");
    EXPECT_EQ(st.travel.home.name, "");
    EXPECT_EQ(st.travel.stopover[0].name, "");
    EXPECT_EQ(st.symptoms.symptom_title[0], "Joint Pain");
    EXPECT_EQ(st.section_selected, "None");
    EXPECT_EQ(h.rt().count<AppController>(), 1);

    h.step(120);
    EXPECT_EQ(h.rt().screen(), "rm_splash") << "waits for a tap";
    h.tap(0.5 * kW, 0.5 * kH);
    for (int i = 0; i < 60 && h.rt().screen() != "rm_main"; ++i)
        h.step();
    ASSERT_EQ(h.rt().screen(), "rm_main");
    h.step(60);
    const auto* home = h.rt().first<RmMainController>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->emptystate, 1);
    EXPECT_FALSE(h.rt().exists<MainIconTemperature>());
    EXPECT_FALSE(h.rt().exists<FabPlus>());

    // Nothing of the old places, route or titles has come back into the file, while the
    // units and the levels recorded before stay.
    const std::string later = h.savefile();
    for (const char* gone : {"[General]", "[Location]", "[Symptoms]", "[Travel]", "Oslo", "Bergen", "Knees"})
        EXPECT_EQ(later.find(gone), std::string::npos) << gone;
    EXPECT_EQ(units_key(h, "Temperature"), "f");
    EXPECT_EQ(units_key(h, "Windspeed"), "kph");
    AppState reread;
    storage::symptoms_load(h.data_dir(), reread, kNoon);
    EXPECT_EQ(reread.symptoms.symptom_title[0], "Undefined");
    EXPECT_EQ(reread.symptoms.symptom_title[1], "Undefined");
    EXPECT_EQ(reread.symptoms.symptom_pain_day[0][1], 3); // yesterday
    EXPECT_EQ(reread.symptoms.symptom_pain_day[3][1], 4);
    EXPECT_EQ(reread.symptoms.symptom_pain_day[4][1], 2);
    EXPECT_EQ(reread.symptoms.symptom_pain_day[0][0], 1); // today

    // And the tracker's graph still draws them: yesterday's disc of the first slot at level 3.
    ASSERT_NO_FATAL_FAILURE(test::enter_screen(h, 3, 120)); // symptoms
    const auto* graph = h.rt().first<SymptomsGraph>();
    ASSERT_NE(graph, nullptr);
    const double day_x = graph->x + SymptomsGraph::kPlotRight - graph->day_step();
    const double level3_y = graph->y + SymptomsGraph::kPlotBottom - 3 * SymptomsGraph::kLevelStep;
    bool disc = false;
    for (const ShapeOp& op : test::drawn_shapes(h.rt()))
        disc = disc || (op.shape == ShapeOp::Shape::circle && std::abs(op.x1 - day_x) < 0.5 &&
                        std::abs(op.y1 - level3_y) < 0.5);
    EXPECT_TRUE(disc);
}

// A second confirmation within the 10 frames removes the sections again and puts the
// fresh start off by 10 frames; it comes once.
TEST(Settings, ConfirmingTwiceStartsAfreshOnceTenFramesAfterTheSecond)
{
    Harness h({.time = kNoon, .savefile = used_savefile(), .draw = false});
    enter_settings(h);
    open_confirmation(h);
    h.tap(kPopupX + 180, kAnswersY);
    h.step(4);
    h.write_savefile("[Units]\nTemperature=\"f\"\n[General]\nHaveUsed=\"true\"\n");
    h.tap(kPopupX + 180, kAnswersY); // 5 frames after the first
    EXPECT_EQ(h.savefile().find("[General]"), std::string::npos) << "removed again";
    h.step(8);
    EXPECT_EQ(h.rt().screen(), "rm_settings");
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_splash");
    h.step(100);
    EXPECT_EQ(h.rt().screen(), "rm_splash");
    EXPECT_EQ(h.rt().count<AppController>(), 1);
}

// A full disk, as root too: writes beyond a few bytes fail.
class FullDisk {
  public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }

  private:
    rlimit old_{};
    void (*handler_)(int) = nullptr;
};

// A switch or a deletion that cannot be stored says so; a deletion that did not happen
// does not start the app afresh as if it had.
TEST(Settings, AFailedSaveIsSaid)
{
    {
        Harness h({.time = kNoon, .savefile = savefile("c", "mph"), .draw = false});
        enter_settings(h);
        const std::string before = h.savefile();
        {
            FullDisk full;
            h.tap(kCardX, kTemperatureRowY);
        }
        EXPECT_EQ(h.savefile(), before) << "the old file stands whole";
        h.step();
        EXPECT_EQ(h.state().notices.showing, kNoticeSaveFailed);
    }
    {
        Harness h({.time = kNoon, .savefile = used_savefile(), .draw = false});
        enter_settings(h);
        open_confirmation(h);
        const std::string before = h.savefile();
        {
            FullDisk full;
            h.tap(kPopupX + 180, kAnswersY);
        }
        h.step(30);
        EXPECT_EQ(h.rt().screen(), "rm_settings");
        EXPECT_EQ(h.savefile(), before) << "nothing deleted, nothing cut off";
        EXPECT_EQ(h.state().notices.showing, kNoticeSaveFailed);
        EXPECT_EQ(h.state().locations_count, 1);
    }
}

} // namespace
} // namespace sky::app
