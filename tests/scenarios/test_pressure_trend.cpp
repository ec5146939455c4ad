// The home place's pressure over time, as a user meets it: the gauge's arrow, the day
// card's warning line by day and at night under each alert setting, the forecast fetched
// every 3 hours while the home screen shows, the weather written with a diary day (at
// Continue, or at the next good answer of that day), and the graph's pressure line.

#include "app/pressure_keeper.h"
#include "app/text_contrast.h"
#include "platform/ini_file.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_barometer.h"
#include "screens/home/main_location.h"
#include "screens/settings/settings_choice_list.h"
#include "screens/symptoms/symptoms_graph.h"
#include "storage/diary_weather.h"
#include "support/drawn_text.h"
#include "support/pixels.h"
#include "test_forecast_support.h"
#include "test_home_support.h"
#include "test_symptoms_support.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace sky::app {
namespace {

using home_test::kBrighton;
using test::Harness;
using test::HarnessOptions;

constexpr std::int64_t kHour = 3600, kMinute = 60;
const char* kWeather = "/data/2.5/weather?id=2654710";
const char* kInfo = "geonameid:2654710/";

DateTime at_hour(int hour) { return {2026, 6, 15, hour, 0, 0}; }

// "[Pressure History]" for Brighton: samples as (seconds before `now`, hPa).
std::string history(const DateTime& now, const std::vector<std::pair<std::int64_t, double>>& samples,
                    const std::string& place = kBrighton)
{
    const std::int64_t t = utc_seconds(now);
    std::string s = "[Pressure History]\nPlace=\"" + place + "\"\n";
    for (std::size_t i = 0; i < samples.size(); ++i)
        s += "Sample " + std::to_string(i) + "=\"" + std::to_string(t - samples[i].first) + " " +
             std::to_string(samples[i].second) + "\"\n";
    return s;
}

// A fall of 4 hPa in 3 hours and 7 in 24, the latest half an hour ago.
std::vector<std::pair<std::int64_t, double>> falling()
{
    return {{24 * kHour, 1020}, {3 * kHour, 1017}, {2 * kHour, 1016}, {kHour, 1014}, {30 * kMinute, 1013}};
}

std::string preferences(const std::string& alert, bool graph = false)
{
    return std::string("[Preferences]\nPressure Alert=\"") + alert + "\"\nGraph Pressure=\"" +
           (graph ? "true" : "false") + "\"\n";
}

HarnessOptions home_with(const DateTime& now, const std::string& extra)
{
    return {.time = now, .savefile = home_test::returning_savefile(home_test::kGoodDay) + extra};
}

// The recorded current weather of Brighton (light rain, code 500) at a pressure of our own.
std::string weather_body(double hpa)
{
    QJsonObject doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(Harness::fixture("weather_2654710_light_rain.json")))
            .object();
    QJsonObject main = doc["main"].toObject();
    main["pressure"] = hpa;
    doc["main"] = main;
    return QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString();
}

// The recorded forecast with three-hour steps from `first` on, at the pressures given.
std::string forecast_with(std::int64_t first, const std::vector<double>& hpa)
{
    QJsonObject doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(Harness::fixture(forecast_test::kForecastFixture))).object();
    QJsonArray list = doc["list"].toArray(), out;
    for (std::size_t i = 0; i < hpa.size() && static_cast<qsizetype>(i) < list.size(); ++i) {
        QJsonObject step = list[static_cast<qsizetype>(i)].toObject();
        step["dt"] = static_cast<qint64>(first + static_cast<std::int64_t>(i) * 3 * kHour);
        QJsonObject main = step["main"].toObject();
        main["pressure"] = hpa[i];
        step["main"] = main;
        out.append(step);
    }
    doc["list"] = out;
    doc["cnt"] = static_cast<int>(out.size());
    return QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString();
}

// The home place's chain answered: its search, its city info and its weather.
void answer_home_chain(Harness& h, double hpa)
{
    ASSERT_TRUE(h.step_until([&] { return h.pending(forecast_test::kHomeSearch).has_value(); }, 120));
    ASSERT_TRUE(h.answer(forecast_test::kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    ASSERT_TRUE(h.step_until([&] { return h.pending(kWeather).has_value(); }, 10));
    ASSERT_TRUE(h.answer(kInfo, 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer(kWeather, 200, weather_body(hpa)));
    h.step(2);
}

MainCardInfo* settled_card(Harness& h)
{
    h.step(MainCardInfo::kAlertFrames + 2);
    return h.rt().first<MainCardInfo>();
}

// --- the gauge's arrow and the card's line ---------------------------------------------------

TEST(PressureTrend, AFallShowsAsAnArrowAndALineOnTheCardByDayAndAtNight)
{
    for (const auto& [name, hour] : {std::pair{"pressure_falling_day", 12}, std::pair{"pressure_falling_night", 22}}) {
        Harness h(home_with(at_hour(hour), history(at_hour(hour), falling())));
        home_test::enter_home(h);
        h.step(150); // everything in place and assessed
        MainCardInfo* card = settled_card(h);
        ASSERT_NE(card, nullptr) << name;
        const std::string line = "Pressure falling fast: \u22127 hPa in 24 h";
        EXPECT_EQ(card->alert, line) << name;
        auto* gauge = h.rt().first<MainIconBarometer>();
        ASSERT_NE(gauge, nullptr) << name;
        EXPECT_EQ(gauge->arrow, weather::PressureArrow::falling_fast) << name;
        const std::string png = h.render_png(name);

        // The line lies on the card's face, between the title and the advice, apart from both.
        const auto texts = test::drawn_texts(h.rt());
        const auto drawn_line = test::find_text(texts, line);
        const auto title = test::find_text(texts, card->title);
        const auto body = test::find_text(texts, card->body);
        ASSERT_TRUE(drawn_line && title && body) << name;
        const test::Box face{card->x - card->ww / 2, card->y, card->x + card->ww / 2, card->y + card->hh};
        EXPECT_TRUE(drawn_line->box.inside(face)) << name;
        EXPECT_FALSE(drawn_line->box.overlaps(title->box)) << name;
        EXPECT_FALSE(drawn_line->box.overlaps(body->box)) << name;
        EXPECT_GT(drawn_line->box.top, title->box.top);
        EXPECT_LT(drawn_line->box.bottom, body->box.top);
        const Palette& pal = h.state().pal;
        EXPECT_EQ(drawn_line->style.color, hour == 22 ? pal.col_yellow_moderate : pal.col_warning) << name;

        // The arrow: strokes in the grade's ink (white where that reads on the disc, else a
        // deep shade of the disc) beside the grade, where the disc shows without it.
        const QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        const Pos c =
            MainIconBarometer::arrow_centre(gauge->x, gauge->y, h.rt().measure().text_width("HIGH", 36, true));
        EXPECT_TRUE(test::pixel_near(img, static_cast<int>(c.x), static_cast<int>(c.y), gauge->text_col, 40)) << name;
        EXPECT_GE(contrast_ratio(gauge->text_col, gauge->bg_col), kReadableContrast) << name;
        EXPECT_TRUE(test::pixel_near(img, static_cast<int>(c.x + MainIconBarometer::kArrowHalf + 6),
                                     static_cast<int>(c.y - MainIconBarometer::kArrowHalf), gauge->bg_col, 8))
            << name;
    }
}

TEST(PressureTrend, EachArrowBesideEachGradeStaysOnTheDisc)
{
    struct Case {
        const char* name;
        double hpa;       // the slot's, which the gauge grades
        double three_ago; // the history's 3 hours before
        int hour;
        weather::PressureArrow arrow;
    } cases[] = {
        {"pressure_arrow_rising_low_day", 975, 973, 12, weather::PressureArrow::rising},
        {"pressure_arrow_steady_med_day", 1000, 1000.5, 12, weather::PressureArrow::steady},
        {"pressure_arrow_falling_high_day", 1013, 1015, 12, weather::PressureArrow::falling},
        {"pressure_arrow_fast_med_night", 1000, 1004, 22, weather::PressureArrow::falling_fast},
    };
    for (const Case& c : cases) {
        home_test::SlotWeather w = home_test::kGoodDay;
        w.pressure = c.hpa;
        const DateTime now = at_hour(c.hour);
        Harness h({.time = now,
                   .savefile = home_test::returning_savefile(w) +
                               history(now, {{3 * kHour, c.three_ago}, {10 * kMinute, c.hpa}})});
        home_test::enter_home(h);
        h.step(150);
        auto* gauge = h.rt().first<MainIconBarometer>();
        ASSERT_NE(gauge, nullptr) << c.name;
        EXPECT_EQ(gauge->arrow, c.arrow) << c.name;
        const QImage img(QString::fromStdString(h.render_png(c.name)));
        ASSERT_FALSE(img.isNull());
        const Pos a = MainIconBarometer::arrow_centre(
            gauge->x, gauge->y, h.rt().measure().text_width(pressure_text(gauge->level), 36, true));
        EXPECT_TRUE(test::pixel_near(img, static_cast<int>(a.x), static_cast<int>(a.y), gauge->text_col, 40)) << c.name;
        // Just inside the disc's edge, below its right side, nothing but the disc: the arrow
        // keeps clear of the edge beside the widest grade.
        for (double deg = -70; deg <= 0; deg += 5) {
            const double r = MainGauge::kDiscRadius - 5, t = deg * 3.14159265358979 / 180;
            EXPECT_TRUE(test::pixel_near(img, static_cast<int>(gauge->x + r * std::cos(t)),
                                         static_cast<int>(gauge->y - r * std::sin(t)), gauge->bg_col, 12))
                << c.name << " at " << deg;
        }
    }
}

TEST(PressureTrend, TheDevicesBarometerDrivesTheArrowFromItsOwnSeries)
{
    // The service's series falls fast; the device's own barometer rises by 2 over 3 hours.
    Harness h(home_with(at_hour(9), history(at_hour(9), falling())));
    h.sensors().present.insert("pressure");
    home_test::enter_home(h);
    h.step(20); // the gauge has started the sensor
    ASSERT_EQ(h.sensors().running.count("pressure"), 1u);
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    const weather::PressureSeries service = keeper->history().service;
    h.sensors().feed(SensorReading{"pressure", {{"pressure", 1001.25}}});
    h.step();
    h.clock().advance_seconds(3 * kHour);
    h.sensors().feed(SensorReading{"pressure", {{"pressure", 1003.25}}});
    h.step(PressureKeeper::kCheckFrames + MainGauge::kRefreshFrames + 2);
    auto* gauge = h.rt().first<MainIconBarometer>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->arrow, weather::PressureArrow::rising);
    // Its series has a section of its own: the new hour's first reading stored the last.
    IniFile ini(h.savefile_path());
    const std::int64_t t = utc_seconds(at_hour(9));
    EXPECT_EQ(ini.read_text("Barometer History", "Sample 0", ""), std::to_string(t) + " 1001.25");
    EXPECT_EQ(ini.read_text("Barometer History", "Sample 1", ""), std::to_string(t + 3 * kHour) + " 1003.25");
    // The service's series is not mixed with it.
    EXPECT_EQ(keeper->history().service, service);
}

TEST(PressureTrend, NoArrowWhileThe3HourChangeIsUnknown)
{
    // Only a sample from yesterday: nothing tells the last 3 hours.
    Harness h(home_with(at_hour(12), history(at_hour(12), {{26 * kHour, 1020}})));
    home_test::enter_home(h);
    h.step(150);
    auto* gauge = h.rt().first<MainIconBarometer>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->arrow, weather::PressureArrow::none);
    const QImage img = h.painted_whole();
    const double s = img.width() / h.rt().width();
    const Pos c = MainIconBarometer::arrow_centre(gauge->x, gauge->y, h.rt().measure().text_width("HIGH", 36, true));
    EXPECT_TRUE(test::pixel_near(img, static_cast<int>(c.x * s), static_cast<int>(c.y * s), gauge->bg_col, 8));
    EXPECT_TRUE(settled_card(h)->alert.empty());
}

TEST(PressureTrend, TheAlertSettingDecidesTheLineNotTheArrow)
{
    // A fall of 4 in 24 hours (and in 3): a line at 3 hPa, none at 5 or 8 or off.
    const std::vector<std::pair<std::int64_t, double>> four{
        {24 * kHour, 1017}, {3 * kHour, 1017}, {10 * kMinute, 1013}};
    const std::pair<const char*, const char*> cases[] = {
        {"3", "Pressure falling fast: \u22124 hPa in 24 h"}, {"5", ""}, {"8", ""}, {"off", ""}};
    for (const auto& [setting, line] : cases) {
        Harness h(home_with(at_hour(12), history(at_hour(12), four) + preferences(setting)));
        home_test::enter_home(h);
        h.step(20);
        MainCardInfo* card = settled_card(h);
        ASSERT_NE(card, nullptr) << setting;
        EXPECT_EQ(card->alert, line) << setting;
        auto* gauge = h.rt().first<MainIconBarometer>();
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->arrow, weather::PressureArrow::falling_fast) << setting;
        if (std::string(line).empty()) {
            // No line of the alert; the gauge's own value is the only "hPa" on screen.
            for (const auto& t : test::drawn_texts(h.rt())) {
                if (t.text == MainIconBarometer::value_text(gauge->pressure)) continue;
                EXPECT_EQ(t.text.find("hPa"), std::string::npos) << setting << ": " << t.text;
            }
        }
    }
}

TEST(PressureTrend, AHistoryOfAnotherPlaceSaysNothingOfTheHomePlace)
{
    Harness h(home_with(at_hour(12), history(at_hour(12), falling(), "Paris, Île-de-France, France")));
    home_test::enter_home(h);
    h.step(20);
    EXPECT_TRUE(settled_card(h)->alert.empty());
    ASSERT_NE(h.rt().first<MainIconBarometer>(), nullptr);
    EXPECT_EQ(h.rt().first<MainIconBarometer>()->arrow, weather::PressureArrow::none);
    // Brighton's first answer starts its own series; Paris's samples are gone from the file.
    answer_home_chain(h, 1008);
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->history().place, kBrighton);
    EXPECT_EQ(keeper->history().service.size(), 1u);
    IniFile ini(h.savefile_path());
    EXPECT_EQ(ini.read_text("Pressure History", "Place", ""), kBrighton);
    EXPECT_FALSE(ini.has_key("Pressure History", "Sample 1"));
}

TEST(PressureTrend, TheSettingsRowDrivesTheLine)
{
    // A fall of 4 in 24 hours: no line at the default 5 hPa, one at 3.
    const std::vector<std::pair<std::int64_t, double>> four{
        {24 * kHour, 1017}, {3 * kHour, 1014}, {10 * kMinute, 1013}};
    Harness h(home_with(at_hour(12), history(at_hour(12), four)));
    home_test::enter_home(h);
    EXPECT_TRUE(settled_card(h)->alert.empty());
    for (const auto& [choice, line] : {std::pair{1, "Pressure falling fast: \u22124 hPa in 24 h"}, std::pair{2, ""}}) {
        close_current_screen(h.rt(), ScreenId::rm_settings);
        ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_settings"; }, 60));
        h.step(70);
        // The alert row of the card under the delete button lists Off, 3, 5 and 8: 3, then 5.
        h.tap(0.5 * h.rt().width() + 100, 800 + 255);
        h.step();
        auto* list = h.rt().first<SettingsChoiceList>();
        ASSERT_NE(list, nullptr);
        h.tap(list->x + 100, list->row_middle(choice));
        close_current_screen(h.rt(), ScreenId::rm_main);
        ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 60));
        MainCardInfo* card = settled_card(h);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->alert, line) << h.state().prefs.pressure_alert;
    }
}

// --- the forecast ----------------------------------------------------------------------------

TEST(PressureTrend, TheForecastsComingFallMakesTheLine)
{
    const DateTime now = at_hour(12);
    Harness h(home_with(now, ""));
    home_test::enter_home(h);
    answer_home_chain(h, 1013);
    // The keeper asks for the forecast on its own once the place's lookup found it.
    ASSERT_TRUE(h.step_until([&] { return h.pending(forecast_test::kForecast).has_value(); },
                             PressureKeeper::kCheckFrames + 5));
    // From 11:00 every 3 hours; lowest, 1004, at 02:00 tomorrow: 8.33 below now's 1012.33.
    const std::int64_t t = utc_seconds(now);
    ASSERT_TRUE(h.answer(forecast_test::kForecast, 200,
                         forecast_with(t - kHour, {1013, 1011, 1009, 1007, 1005, 1004, 1006, 1009, 1012, 1015})));
    h.step(2);
    MainCardInfo* card = settled_card(h);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->alert, "Pressure will fall 8 hPa by 02:00 tomorrow");
    // One sample tells no 3-hour change: no arrow.
    ASSERT_NE(h.rt().first<MainIconBarometer>(), nullptr);
    EXPECT_EQ(h.rt().first<MainIconBarometer>()->arrow, weather::PressureArrow::none);
    h.render_png("pressure_forecast_fall_day");
    // The forecast is kept for a restart.
    IniFile ini(h.savefile_path());
    EXPECT_EQ(ini.read_number("Pressure History", "Forecast Time", 0), static_cast<double>(t));
}

TEST(PressureTrend, TheForecastIsFetchedEveryThreeHoursWhileHomeShows)
{
    // Half a minute a frame: a day in 2,880 frames, checked twice an hour.
    HarnessOptions o = home_with(at_hour(0), "");
    o.advance_clock_seconds_per_frame = 30;
    o.draw = false;
    Harness h(o);
    home_test::enter_home(h);
    answer_home_chain(h, 1013);
    const std::int64_t start = h.rt().clock().unix_now();
    // Until a minute before the day is over.
    for (int i = 0; i < 3000 && h.rt().clock().unix_now() < start + 24 * kHour - kMinute; ++i)
        h.step();
    EXPECT_EQ(forecast_test::requests_to(h, forecast_test::kForecast), 8);
}

TEST(PressureTrend, AnOpenPanelsForecastCountsAsTheLatest)
{
    Harness h(home_with(at_hour(12), ""));
    forecast_test::settle_home(h);
    forecast_test::tap_tab(h, forecast_test::Tab::hourly);
    forecast_test::answer_next_home_search(h);
    ASSERT_TRUE(h.step_until([&] { return h.pending(forecast_test::kForecast).has_value(); }, 30));
    ASSERT_TRUE(h.answer(forecast_test::kForecast, 200, forecast_with(utc_seconds(at_hour(11)), {1013, 1000, 990})));
    h.step(PressureKeeper::kCheckFrames * 3);
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->history().forecast.fetched, utc_seconds(at_hour(12)));
    EXPECT_EQ(forecast_test::requests_to(h, forecast_test::kForecast), 1); // the panel's only
}

// --- the diary ------------------------------------------------------------------------------

const std::array<std::string, 5> kNamed = {"Knees", "Back", "Headache", "Hayfever", "Unspecified"};

std::string diary_savefile(const DateTime& now, const std::string& extra)
{
    // The home place and the titles; yesterday's Brighton pressure 24 h back.
    return home_test::returning_savefile(home_test::kGoodDay) + "[Symptoms]\n" +
           [] {
               std::string s;
               for (int k = 0; k < 5; ++k)
                   s += "Symptom Title " + std::to_string(k) + "=\"" + kNamed[k] + "\"\n";
               return s;
           }() +
           extra + history(now, {{24 * kHour, 1014.5}});
}

// From the home screen through the tracker to today's entry, the named slots set, Continue.
void continue_with_levels(Harness& h)
{
    close_current_screen(h.rt(), ScreenId::rm_symptoms);
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_symptoms"; }, 60));
    ASSERT_NO_FATAL_FAILURE(symptoms_test::enter_todays_from_tracker(h));
    for (int k = 0; k < 4; ++k)
        h.tap(symptoms_test::kBarLeft + 400, symptoms_test::bar_mid(k)); // Moderate
    h.tap(symptoms_test::kContinueX, symptoms_test::kButtonsY);
    h.step(45);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms");
}

std::optional<storage::DiaryWeather> stored_weather(const Harness& h, const DateTime& day)
{
    const IniFile ini(h.savefile_path());
    return storage::diary_weather_read(ini, storage::day_section(day));
}

TEST(PressureDiary, ContinueKeepsTheWeatherOfAnAnswerOfTheLastHour)
{
    const DateTime now = at_hour(12);
    Harness h({.time = now, .savefile = diary_savefile(now, "")});
    home_test::enter_home(h);
    answer_home_chain(h, 1008);
    const std::int64_t answered = h.rt().clock().unix_now();
    h.clock().advance_seconds(50 * kMinute); // still within the hour at Continue
    ASSERT_NO_FATAL_FAILURE(continue_with_levels(h));

    const auto w = stored_weather(h, now);
    ASSERT_TRUE(w.has_value()) << h.savefile();
    EXPECT_EQ(w->place, kBrighton);
    EXPECT_EQ(w->time, answered);
    EXPECT_EQ(w->condition, 500);           // light rain
    EXPECT_DOUBLE_EQ(w->temperature, 9.55); // 282.55 K
    EXPECT_DOUBLE_EQ(w->pressure, 1008);
    EXPECT_DOUBLE_EQ(w->humidity, 87);
    ASSERT_TRUE(w->pressure_change_24h.has_value());
    EXPECT_DOUBLE_EQ(*w->pressure_change_24h, -6.5);
    // The levels are there as before.
    EXPECT_EQ(symptoms_test::stored_level(h, storage::day_section(now), 0), 2);
}

TEST(PressureDiary, WithoutARecentAnswerTheWeatherComesWithTheNextOneThatDay)
{
    const DateTime now = at_hour(12);
    Harness h({.time = now, .savefile = diary_savefile(now, "")});
    home_test::enter_home(h);
    answer_home_chain(h, 1008);
    h.clock().advance_seconds(61 * kMinute); // the answer is more than an hour old
    ASSERT_NO_FATAL_FAILURE(continue_with_levels(h));
    EXPECT_TRUE(symptoms_test::section_stored(h, storage::day_section(now)));
    EXPECT_FALSE(stored_weather(h, now).has_value());
    {
        const IniFile ini(h.savefile_path());
        EXPECT_FALSE(ini.has_key(storage::day_section(now), "Weather Pressure"));
    }

    // Back home, the next good answer writes it, with its own time.
    close_current_screen(h.rt(), ScreenId::rm_main);
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 60));
    answer_home_chain(h, 1004);
    const auto w = stored_weather(h, now);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->time, h.rt().clock().unix_now());
    EXPECT_DOUBLE_EQ(w->pressure, 1004);
    // Yesterday's sample lies 25 h before this answer, within 90 minutes of 24 h.
    EXPECT_EQ(w->pressure_change_24h, 1004 - 1014.5);
    EXPECT_EQ(symptoms_test::stored_level(h, storage::day_section(now), 0), 2);
}

TEST(PressureDiary, AnAnswerWithNoDiaryEntryThatDayWritesNoSection)
{
    const DateTime now = at_hour(12);
    Harness h({.time = now, .savefile = diary_savefile(now, "")});
    home_test::enter_home(h);
    answer_home_chain(h, 1008);
    EXPECT_FALSE(symptoms_test::section_stored(h, storage::day_section(now)));
}

// --- the graph ------------------------------------------------------------------------------

TEST(PressureGraph, TheDaysChangesAsAThinLineWithGapsOnItsOwnScale)
{
    for (const auto& [name, hour] : {std::pair{"pressure_graph_day", 12}, std::pair{"pressure_graph_night", 22}}) {
        const DateTime now = at_hour(hour);
        // Pain at the top every day, clear of the pressure line; changes of +6 on days 0-2 and
        // 4-6 (day 3 has weather but no change), -12 on day 5.
        std::string f = "[General]\nHaveUsed=\"true\"\n" + preferences("5", true);
        const std::optional<double> change[] = {6, 6, 6, std::nullopt, 6, -12, 6};
        for (int d = 0; d < 7; ++d) {
            f += "[" + storage::day_section(now.plus_days(-d)) + "]\n";
            for (int k = 0; k < 5; ++k)
                f += "Symptom Pain " + std::to_string(k) + "=4\n";
            f += "Weather Time=" + std::to_string(utc_seconds(now) - d * 24 * kHour) + "\n";
            for (const char* key : {"Temperature", "Pressure", "Humidity", "Wind Speed", "Clouds"})
                f += std::string("Weather ") + key + "=\"10\"\n";
            f += "Weather Condition=800\nWeather Place=\"" + std::string(kBrighton) + "\"\n";
            if (change[d]) f += "Weather Pressure Change 24h=\"" + std::to_string(*change[d]) + "\"\n";
        }
        Harness h({.time = now, .savefile = f});
        ASSERT_NO_FATAL_FAILURE(symptoms_test::enter_tracker(h));
        auto* graph = h.rt().first<SymptomsGraph>();
        ASSERT_NE(graph, nullptr);
        const std::string png = h.render_png(name);
        const QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        const Color ink = graph->pressure_colour();
        auto mid = [&](int i) { return (graph->point_x(i) + graph->point_x(i + 1)) / 2; };
        const int y6 = static_cast<int>(graph->pressure_y(6));
        EXPECT_NEAR(graph->pressure_y(6), graph->y + 150 + (15 - 6) / 30.0 * 330, 0.01);
        EXPECT_TRUE(test::pixel_near(img, static_cast<int>(mid(0)), y6, ink, 40)) << name;
        EXPECT_TRUE(test::pixel_near(img, static_cast<int>(graph->point_x(5)), static_cast<int>(graph->pressure_y(-12)),
                                     ink, 40))
            << name;
        // Around day 3 the line breaks: nothing of it between days 2 and 4.
        for (const int i : {2, 3})
            EXPECT_FALSE(test::pixel_near(img, static_cast<int>(mid(i)), y6, ink, 40)) << name << " gap " << i;
        // Its scale's marks at the right.
        const auto texts = test::drawn_texts(h.rt());
        for (const char* mark : {"+15", "0", "\u221215", "hPa"})
            EXPECT_TRUE(test::find_text(texts, mark).has_value()) << name << " " << mark;

        // The toggle on the card's upper left: off draws no line, and the setting is stored.
        h.tap(graph->x - 305, graph->y + 45);
        h.step();
        EXPECT_FALSE(h.state().prefs.graph_pressure);
        EXPECT_EQ(graph->graph_duration, "Week"); // the calendar's corner was not touched
        const QImage off(QString::fromStdString(h.render_png(std::string(name) + "_off")));
        EXPECT_FALSE(test::pixel_near(off, static_cast<int>(mid(0)), y6, ink, 40)) << name;
        {
            IniFile ini(h.savefile_path());
            EXPECT_EQ(ini.read_text("Preferences", "Graph Pressure", ""), "false");
        }
        // On again, over 30 days.
        h.tap(graph->x - 305, graph->y + 45);
        h.tap(graph->x + 300, graph->y + 45);
        h.step();
        EXPECT_TRUE(h.state().prefs.graph_pressure);
        EXPECT_EQ(graph->days_to_display, 30);
        const QImage month(QString::fromStdString(h.render_png(std::string(name) + "_30_days")));
        // The wider title keeps clear of the toggle's pill.
        const auto title = test::find_text(test::drawn_texts(h.rt()), "Symptoms (30 Days)");
        ASSERT_TRUE(title.has_value());
        EXPECT_GT(title->box.left, graph->x + SymptomsGraph::kPillCentreX + SymptomsGraph::kPillHalfWidth + 5) << name;
        EXPECT_TRUE(test::pixel_near(month, static_cast<int>(graph->point_x(0)), y6, ink, 40)) << name;
    }
}

// --- the clock ----------------------------------------------------------------------------

// One run with the clock 6 hours ahead saved the home place's last answer 6 hours from
// now: that time is unknown, and neither the offline line, nor the diary's weather, nor
// the pressure samples wait for the clock to catch up with it.
TEST(ClockAhead, AnAnswerTimeLaterThanNowIsUnknownAndHoldsNothingBack)
{
    const DateTime now = at_hour(12);
    const std::int64_t ahead = utc_seconds(now) + 6 * kHour;
    std::string file = home_test::returning_savefile(home_test::kGoodDay, kBrighton, "Brighton", "c", "mph", ahead);
    file += diary_savefile(now, "").substr(home_test::returning_savefile(home_test::kGoodDay).size());
    Harness h({.time = now, .savefile = file});
    home_test::enter_home(h);
    ASSERT_EQ(h.state().location_table[0].location_updated, ahead);
    auto header_line = [&h] {
        h.step(MainLocation::kFreshFrames);
        const auto* header = h.rt().first<MainLocation>();
        return header ? header->freshness : std::string("<no header>");
    };
    EXPECT_EQ(header_line(), "Updated at an unknown time");
    h.render_png("home_updated_unknown_day");

    for (const auto& r : h.http().pending()) h.http().fail(r.id);
    EXPECT_EQ(header_line(), "Offline: showing the weather from an unknown time");

    answer_home_chain(h, 1008);
    EXPECT_EQ(h.state().location_table[0].location_updated, utc_seconds(now)) << "the answer's own time";
    EXPECT_EQ(header_line(), "");
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    ASSERT_FALSE(keeper->history().service.empty());
    EXPECT_EQ(keeper->history().service.back(), (weather::PressureSample{utc_seconds(now), 1008}));

    ASSERT_NO_FATAL_FAILURE(continue_with_levels(h));
    const auto w = stored_weather(h, now);
    ASSERT_TRUE(w.has_value()) << h.savefile();
    EXPECT_DOUBLE_EQ(w->pressure, 1008);
}

// A day's samples, then one run with the clock a day behind: nothing of them is lost,
// and the samples said to be later than now tell no trend.
TEST(ClockBehind, PressureSamplesLaterThanNowAreKeptNotErased)
{
    const DateTime now = at_hour(12);
    std::vector<std::pair<std::int64_t, double>> day;
    for (int hour = 47; hour >= 0; --hour) day.push_back({hour * kHour, 1000.0 + hour});
    // Written at noon with 48 hourly samples; read with the clock a day behind.
    const DateTime behind = {2026, 6, 14, 12, 0, 0};
    Harness h({.time = behind, .savefile = home_test::returning_savefile(home_test::kGoodDay) + history(now, day)});
    home_test::enter_home(h);
    const auto* keeper = h.rt().first<PressureKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->history().service.size(), 48u);
    // An answer now (a day behind) is a sample among them; the file keeps all 48 others.
    answer_home_chain(h, 1030);
    EXPECT_EQ(keeper->history().service.size(), 48u) << "its hour already had one: replaced";
    const std::string saved = h.savefile();
    for (int hour = 23; hour >= 0; --hour) {
        const std::string sample = std::to_string(utc_seconds(now) - hour * kHour) + " ";
        EXPECT_NE(saved.find(sample), std::string::npos) << "the sample " << hour << " h before noon is kept";
    }
    // The arrow reads the samples up to the clock's now only: 1030 after 1027 three hours before.
    EXPECT_EQ(keeper->arrow(), weather::PressureArrow::rising);
}

} // namespace
} // namespace sky::app
