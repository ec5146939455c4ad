// The weather kept with a diary day: its keys beside the day's levels, read back whole or
// not at all, and the 24-hour pressure changes the graph draws.

#include "platform/ini_file.h"
#include "storage/diary_weather.h"
#include "storage/save_file.h"
#include "storage/storage_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace st = sky::storage;
using sky::DateTime;
using sky::app::AppState;
using sky::test::slurp;
using sky::test::spit;

namespace {

// A run whose save file was read at start.
const AppState kReadable;

struct DiaryWeatherTest : ::testing::Test {
    QTemporaryDir tmp;
    std::string data = tmp.filePath("data").toStdString();
    std::string file = st::savefile_path(data);
    void SetUp() override { QDir().mkpath(QString::fromStdString(data)); }
};

const DateTime kDay{2024, 2, 14, 9, 30, 0}; // "Year: 2024 Day: 45"

st::DiaryWeather a_record()
{
    st::DiaryWeather w;
    w.temperature = 7.5;
    w.pressure = 1002;
    w.humidity = 87;
    w.wind_speed = 6.2;
    w.clouds = 75;
    w.condition = 501;
    w.place = "Brighton, England, United Kingdom";
    w.time = 1707902400;
    w.pressure_change_24h = -6.5;
    return w;
}

TEST_F(DiaryWeatherTest, TheKeysStandBesideTheLevelsAndReadBack)
{
    AppState s;
    ASSERT_TRUE(st::symptoms_save_today(data, s, {3, 1, 0, 0, 0}, kDay));
    EXPECT_EQ(st::diary_day(data, kReadable, kDay).exists, true);
    EXPECT_EQ(st::diary_day(data, kReadable, kDay).has_weather, false);
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay, a_record()));
    EXPECT_TRUE(st::diary_day(data, kReadable, kDay).has_weather);

    const std::string text = slurp(file);
    for (const char* line :
         {"[Year: 2024 Day: 45]", "Symptom Pain 0=3", "Weather Temperature=\"7.50\"", "Weather Pressure=\"1002\"",
          "Weather Humidity=\"87\"", "Weather Wind Speed=\"6.20\"", "Weather Clouds=\"75\"", "Weather Condition=501",
          "Weather Place=\"Brighton, England, United Kingdom\"", "Weather Time=1707902400",
          "Weather Pressure Change 24h=\"-6.50\""})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    const sky::IniFile ini(file);
    const auto r = st::diary_weather_read(ini, "Year: 2024 Day: 45");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, a_record());
    // The levels are as they were.
    AppState loaded;
    st::symptoms_load(data, loaded, kDay);
    EXPECT_EQ(loaded.symptoms.symptom_pain_day[0][0], 3);
    EXPECT_EQ(loaded.symptoms.symptom_pain_day[1][0], 1);
}

TEST_F(DiaryWeatherTest, AChangeNotKnownAtALaterRecordIsNotLeftBehind)
{
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay, a_record()));
    st::DiaryWeather later = a_record();
    later.pressure_change_24h.reset();
    later.time += 1800;
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay, later));
    EXPECT_EQ(slurp(file).find("Weather Pressure Change 24h"), std::string::npos);
    const sky::IniFile ini(file);
    EXPECT_EQ(st::diary_weather_read(ini, "Year: 2024 Day: 45"), later);
}

TEST_F(DiaryWeatherTest, ARecordWithAValueThatIsNoNumberIsNone)
{
    spit(file, "[Year: 2024 Day: 45]\nSymptom Pain 0=2\nWeather Temperature=\"warm\"\nWeather Pressure=\"1002\"\n"
               "Weather Humidity=\"87\"\nWeather Wind Speed=\"6\"\nWeather Clouds=\"75\"\nWeather Condition=501\n"
               "Weather Place=\"Brighton\"\nWeather Time=1707902400\n"
               "[Year: 2024 Day: 44]\nSymptom Pain 0=2\n");
    const sky::IniFile ini(file);
    EXPECT_FALSE(st::diary_weather_read(ini, "Year: 2024 Day: 45").has_value());
    EXPECT_FALSE(st::diary_weather_read(ini, "Year: 2024 Day: 44").has_value()); // levels only
    EXPECT_FALSE(st::diary_weather_read(ini, "Year: 2024 Day: 43").has_value()); // no section
}

TEST_F(DiaryWeatherTest, TheGraphsChangesByDay)
{
    st::DiaryWeather w = a_record();
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay, w)); // today
    w.pressure_change_24h = 3;
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay.plus_days(-2), w)); // two days before
    w.pressure_change_24h.reset();
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay.plus_days(-3), w)); // weather, no change known
    w.pressure_change_24h = -1;
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay.plus_days(-30), w)); // outside the 30 days
    const auto changes = st::diary_pressure_changes_load(data, kReadable, kDay);
    EXPECT_EQ(changes[0], -6.5);
    EXPECT_EQ(changes[1], std::nullopt);
    EXPECT_EQ(changes[2], 3.0);
    EXPECT_EQ(changes[3], std::nullopt);
    for (int d = 4; d < 30; ++d)
        EXPECT_EQ(changes[d], std::nullopt) << d;
}

} // namespace

namespace {

TEST_F(DiaryWeatherTest, PollenAndAirQualityStandBesideTheWeatherOnlyWhereKnown)
{
    using sky::weather::PollenType;
    st::DiaryWeather w = a_record();
    w.air.pollen[static_cast<std::size_t>(PollenType::grass)] = 162;
    w.air.pollen[static_cast<std::size_t>(PollenType::olive)] = 0; // data, and none in the air
    w.air.pollen[static_cast<std::size_t>(PollenType::birch)] = 3.9;
    w.air.aqi = 36;
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay, w));
    const std::string text = slurp(file);
    for (const char* line : {"Weather Pollen Grass=\"162\"", "Weather Pollen Olive=\"0\"",
                             "Weather Pollen Birch=\"3.90\"", "Weather Air Quality=\"36\""})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // A type the service had no data for is left out, never written as 0.
    for (const char* key : {"Weather Pollen Alder", "Weather Pollen Mugwort", "Weather Pollen Ragweed"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    {
        const sky::IniFile ini(file);
        EXPECT_EQ(st::diary_weather_read(ini, "Year: 2024 Day: 45"), w);
    }

    // A later record without that data leaves no stale count behind.
    st::DiaryWeather later = a_record();
    later.time += 1800;
    ASSERT_TRUE(st::diary_weather_save(data, kReadable, kDay, later));
    EXPECT_EQ(slurp(file).find("Weather Pollen"), std::string::npos);
    EXPECT_EQ(slurp(file).find("Weather Air Quality"), std::string::npos);
}

} // namespace
