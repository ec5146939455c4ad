// The pressure history in the save file: what is saved loads back; lines a reader can't
// take are dropped and the rest kept; the older sections and their readers are untouched by it;
// Delete all data keeps it.

#include "platform/ini_file.h"
#include "storage/diary_weather.h"
#include "storage/pressure_history_file.h"
#include "storage/save_file.h"
#include "storage/storage_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace st = sky::storage;
using sky::DateTime;
using sky::utc_seconds;
using sky::app::AppState;
using sky::test::slurp;
using sky::test::spit;
using sky::weather::PressureHistory;
using sky::weather::PressureSeries;

namespace {

// A run whose save file was read at start.
const AppState kReadable;

constexpr std::int64_t kHour = 3600;
const std::int64_t kNow = utc_seconds({2026, 6, 15, 12, 0, 0});

struct PressureFileTest : ::testing::Test {
    QTemporaryDir tmp;
    std::string data = tmp.filePath("data").toStdString();
    std::string file = st::savefile_path(data);
    void SetUp() override { QDir().mkpath(QString::fromStdString(data)); }
};

PressureHistory a_history()
{
    PressureHistory h;
    h.place = "Brighton, England, United Kingdom";
    h.service = {{kNow - 25 * kHour, 1013.25}, {kNow - 3 * kHour, 1009}, {kNow, 1004.5}};
    h.forecast.fetched = kNow - kHour;
    h.forecast.utc_offset = 3600;
    h.forecast.steps = {{kNow + kHour, 1003}, {kNow + 4 * kHour, 998}};
    h.barometer = {{kNow - 2 * kHour, 1001.12}, {kNow - 10, 1000.5}};
    return h;
}

TEST_F(PressureFileTest, WhatIsSavedLoadsBack)
{
    const PressureHistory h = a_history();
    ASSERT_TRUE(st::pressure_history_save(data, kReadable, h));
    ASSERT_TRUE(st::barometer_history_save(data, kReadable, h.barometer));
    const PressureHistory r = st::pressure_history_load(data, kReadable, kNow);
    EXPECT_EQ(r.place, h.place);
    EXPECT_EQ(r.service, h.service);
    EXPECT_EQ(r.forecast.fetched, h.forecast.fetched);
    EXPECT_EQ(r.forecast.utc_offset, h.forecast.utc_offset);
    EXPECT_EQ(r.forecast.steps, h.forecast.steps);
    EXPECT_EQ(r.barometer, h.barometer);
    // The lines as documented: time, a space, hPa.
    const std::string text = slurp(file);
    EXPECT_NE(text.find("[Pressure History]"), std::string::npos);
    EXPECT_NE(text.find("Sample 0=\"" + std::to_string(kNow - 25 * kHour) + " 1013.25\""), std::string::npos) << text;
    EXPECT_NE(text.find("[Barometer History]"), std::string::npos);
    // A shorter series saved later leaves no stale lines behind.
    PressureHistory shorter = h;
    shorter.service.resize(1);
    ASSERT_TRUE(st::pressure_history_save(data, kReadable, shorter));
    EXPECT_EQ(st::pressure_history_load(data, kReadable, kNow).service, shorter.service);
}

TEST_F(PressureFileTest, LinesAReaderCannotTakeAreDroppedTheRestKept)
{
    std::ostringstream f;
    f << "[Pressure History]\nPlace=\"Brighton, England, United Kingdom\"\n"
      << "Sample 0=\"" << kNow - 5 * kHour << " 1010\"\n"
      << "Sample 1=\"not a sample\"\n"
      << "Sample 2=\"" << kNow + 2 * kHour << " 1009\"\n"      // later than now: kept
      << "Sample 3=\"" << kNow - 8 * 24 * kHour << " 1008\"\n" // older than 7 days
      << "Sample 4=\"" << kNow - 2 * kHour << " 1007 hPa\"\n"  // more than two numbers
      << "Sample 5=\"" << kNow - 1 * kHour << " 1006\"\n"
      << "Sample 6=\"" << kNow - 3 * kHour << " nan\"\n"
      << "Sample 9=\"" << kNow << " 1005\"\n" // numbering with a hole
      << "Forecast Time=1e300\nForecast 0=\"" << kNow + kHour << " 1000\"\n"
      << "[Barometer History]\nSample 0=\"" << kNow - kHour << " 0\"\nSample 1=\"" << kNow << " 990.5\"\n";
    spit(file, f.str());
    const PressureHistory r = st::pressure_history_load(data, kReadable, kNow);
    EXPECT_EQ(r.service,
              (PressureSeries{{kNow - 5 * kHour, 1010}, {kNow - kHour, 1006}, {kNow, 1005}, {kNow + 2 * kHour, 1009}}));
    EXPECT_EQ(r.forecast.fetched, 0); // no time it could have come at: no forecast
    EXPECT_TRUE(r.forecast.steps.empty());
    EXPECT_EQ(r.barometer, (PressureSeries{{kNow, 990.5}}));
}

// A save file as the app wrote it before the pressure history: every section it had then
// (the places, the route, the symptom titles) and a day section.
std::string old_file()
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    AppState s;
    s.locations_count = 1;
    s.location_table[1].location_name = "Paris, Île-de-France, France";
    s.location_table[1].location_temperature = 21.5;
    s.travel.travel_home = "Brighton";
    s.travel.home.name = "Brighton, England, United Kingdom";
    EXPECT_TRUE(st::ini_locations_save(d, s));
    EXPECT_TRUE(st::ini_travel_save(d, s));
    EXPECT_TRUE(st::symptom_rename(d, s, 0, "Knee"));
    EXPECT_TRUE(st::symptoms_save_today(d, s, {2, 0, 1, 0, 0}, {2026, 6, 14, 9, 0, 0}));
    return slurp(st::savefile_path(d));
}

TEST_F(PressureFileTest, AnOldFileIsReadAndWrittenWithoutLoss)
{
    const std::string before = old_file();
    spit(file, before);
    // Nothing to read yet: an empty history.
    const PressureHistory empty = st::pressure_history_load(data, kReadable, kNow);
    EXPECT_TRUE(empty.place.empty());
    EXPECT_TRUE(empty.service.empty());

    AppState was;
    st::ini_locations_load(data, was);
    st::ini_travel_load(data, was);
    st::symptoms_load(data, was, {2026, 6, 15, 12, 0, 0});

    ASSERT_TRUE(st::pressure_history_save(data, kReadable, a_history()));
    ASSERT_TRUE(st::barometer_history_save(data, kReadable, a_history().barometer));
    st::DiaryWeather w;
    w.place = "Brighton, England, United Kingdom";
    w.time = kNow;
    w.condition = 800;
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, {2026, 6, 14, 9, 0, 0}, w));

    // Every line of the old file is still there, in its section, and the old readers
    // read the same.
    const std::string after = slurp(file);
    std::istringstream lines(before);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(after.find(line), std::string::npos) << line;
    AppState now;
    st::ini_locations_load(data, now);
    st::ini_travel_load(data, now);
    st::symptoms_load(data, now, {2026, 6, 15, 12, 0, 0});
    EXPECT_EQ(now.location_table.rows, was.location_table.rows);
    EXPECT_EQ(now.travel.home.name, was.travel.home.name);
    EXPECT_EQ(now.symptoms.symptom_title, was.symptoms.symptom_title);
    EXPECT_EQ(now.symptoms.symptom_pain_day, was.symptoms.symptom_pain_day);
    EXPECT_EQ(now.symptoms.symptom_pain_day[0][1], 2);
}

TEST_F(PressureFileTest, DeleteAllDataKeepsThePressureHistory)
{
    AppState s;
    ASSERT_TRUE(st::ini_locations_save(data, s));
    ASSERT_TRUE(st::pressure_history_save(data, kReadable, a_history()));
    ASSERT_TRUE(st::barometer_history_save(data, kReadable, a_history().barometer));
    ASSERT_TRUE(st::ini_delete_all(data, s));
    const PressureHistory r = st::pressure_history_load(data, kReadable, kNow);
    EXPECT_EQ(r.service, a_history().service);
    EXPECT_EQ(r.barometer, a_history().barometer);
}

// A save file that could not be read at start is neither read nor written by the history
// and the diary's weather, as by every other part of the save file.
TEST_F(PressureFileTest, ASaveFileUnreadableAtStartIsLeftAlone)
{
    ASSERT_TRUE(st::pressure_history_save(data, kReadable, a_history()));
    const std::string before = slurp(st::savefile_path(data));
    AppState blocked;
    blocked.save_file_unreadable = "savefile.ini has more than 100000 entries";
    EXPECT_TRUE(st::pressure_history_save(data, blocked, PressureHistory{}));
    EXPECT_TRUE(st::barometer_history_save(data, blocked, PressureSeries{}));
    st::DiaryWeather w;
    w.time = kNow;
    EXPECT_TRUE(st::diary_weather_save(data, blocked, {2026, 6, 14, 9, 0, 0}, w));
    EXPECT_EQ(slurp(st::savefile_path(data)), before);
    EXPECT_TRUE(st::pressure_history_load(data, blocked, kNow).service.empty());
    EXPECT_EQ(st::pressure_history_load(data, kReadable, kNow).service, a_history().service);
}

} // namespace
