// The whole diary read for the insight and the export: every day section in date order,
// levels as the diary counts them, the weather keys kept beside them.

#include "platform/ini_file.h"
#include "storage/diary.h"
#include "storage/save_file.h"
#include "storage_test_support.h"
#include "weather/weather_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sky::storage {
namespace {

using test::spit;

TEST(Diary, EveryDaySectionInDateOrderAndNothingElse)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    spit(savefile_path(d), "[Year: 2025 Day: 3]\nSymptom Pain 0=1\n"
                           "[General]\nHaveUsed=\"true\"\n"
                           "[Year: 2024 Day: 366]\nSymptom Pain 0=2\n" // 31 December of a leap year
                           "[Year: 2023 Day: 366]\nSymptom Pain 0=3\n" // 2023 had 365 days
                           "[Year: 2024 Day: 045]\nSymptom Pain 0=3\n" // not how a day is written
                           "[Year: 2024 Day: 0]\nSymptom Pain 0=3\n"
                           "[Year: 2024 Day: 45 ]\nSymptom Pain 0=3\n"
                           "[Year: 2024 Day: 45]\nSymptom Pain 0=4\n"
                           "[Pressure History]\nSample 0=\"1\"\n");
    const Diary diary = diary_load(d);
    ASSERT_EQ(diary.days.size(), 3u);
    EXPECT_EQ(diary.days[0].date, (DateTime{2024, 2, 14, 12, 0, 0}));
    EXPECT_EQ(diary.days[1].date, (DateTime{2024, 12, 31, 12, 0, 0}));
    EXPECT_EQ(diary.days[2].date, (DateTime{2025, 1, 3, 12, 0, 0}));
    EXPECT_EQ(diary.days[0].level[0], 4);
    EXPECT_EQ(diary.days[1].level[0], 2);
    EXPECT_EQ(diary.titles[0], "Undefined");
}

TEST(Diary, LevelsCountOnlyAsWholeNumbersOneToFour)
{
    struct Case {
        const char* stored;
        int level;
    };
    const Case cases[] = {{"0", 0}, {"1", 1}, {"4", 4}, {"\"3\"", 3}, {"7", 0}, {"-2", 0}, {"1.5", 0}, {"x", 0}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::string d = dir.path().toStdString();
        spit(savefile_path(d), std::string("[Year: 2026 Day: 10]\nSymptom Pain 2=") + c.stored + "\n");
        const Diary diary = diary_load(d);
        ASSERT_EQ(diary.days.size(), 1u);
        EXPECT_EQ(diary.days[0].level[2], c.level) << c.stored;
        EXPECT_EQ(diary.days[0].level[0], 0) << "a missing key";
    }
}

TEST(Diary, TheWeatherKeptBesideADay)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    spit(savefile_path(d), "[Symptoms]\nSymptom Title 0=\"Knees\"\n"
                           "[Year: 2026 Day: 100]\nSymptom Pain 0=2\n"
                           "Weather Temperature=\"12.50\"\nWeather Pressure=1008\nWeather Humidity=\"81\"\n"
                           "Weather Wind Speed=\"4.10\"\nWeather Clouds=75\nWeather Condition=500\n"
                           "Weather Place=\"Brighton, England, United Kingdom\"\nWeather Time=1775800000\n"
                           "Weather Pressure Change 24h=\"-6.20\"\n"
                           "[Year: 2026 Day: 101]\nSymptom Pain 0=3\n"
                           "Weather Temperature=\"11\"\nWeather Pressure=\"not a number\"\nWeather Humidity=70\n"
                           "Weather Wind Speed=3\n");
    const Diary diary = diary_load(d);
    ASSERT_EQ(diary.days.size(), 2u);
    EXPECT_EQ(diary.titles[0], "Knees");
    const DayWeather& w = diary.days[0].weather;
    EXPECT_TRUE(diary.days[0].has_weather());
    EXPECT_EQ(w.temperature, 12.5);
    EXPECT_EQ(w.pressure, 1008);
    EXPECT_EQ(w.humidity, 81);
    EXPECT_EQ(w.wind_speed, 4.1);
    EXPECT_EQ(w.clouds, 75);
    EXPECT_EQ(w.condition, 500);
    EXPECT_EQ(w.place, "Brighton, England, United Kingdom");
    EXPECT_EQ(w.time, 1775800000);
    EXPECT_EQ(w.pressure_change_24h, -6.2);
    // A value that is no number is not weather; without the pressure the day has none.
    EXPECT_FALSE(diary.days[1].weather.pressure.has_value());
    EXPECT_FALSE(diary.days[1].weather.pressure_change_24h.has_value());
    EXPECT_FALSE(diary.days[1].has_weather());
}

TEST(Diary, TheWeatherInTheFormsTheEntryWritesItAndOnlyWhole)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    const DateTime today{2026, 6, 15, 9, 30, 0};
    {
        // Decimal text for the values, plain numbers for the condition and the time.
        IniFile ini(savefile_path(d));
        const std::string s = day_section(today), y = day_section(today.plus_days(-1));
        for (const std::string& section : {s, y}) {
            ini.write_number(section, "Symptom Pain 0", 3);
            ini.write_text(section, "Weather Temperature", weather::decimal_text(-3.456));
            ini.write_text(section, "Weather Pressure", weather::decimal_text(1013.25));
            ini.write_text(section, "Weather Humidity", weather::decimal_text(81));
            ini.write_text(section, "Weather Wind Speed", weather::decimal_text(4.1));
            ini.write_text(section, "Weather Clouds", weather::decimal_text(75));
            ini.write_number(section, "Weather Condition", 500);
            ini.write_text(section, "Weather Place", "Brighton, England, United Kingdom");
        }
        ini.write_number(s, "Weather Time", 1781515800);
        ini.write_text(s, "Weather Pressure Change 24h", weather::decimal_text(-6.2));
        ASSERT_TRUE(ini.close());
    }
    const Diary diary = diary_load(d);
    ASSERT_EQ(diary.days.size(), 2u);
    const DiaryEntry& kept = diary.days[1];
    EXPECT_EQ(kept.date, (DateTime{2026, 6, 15, 12, 0, 0}));
    EXPECT_TRUE(kept.has_weather());
    EXPECT_EQ(kept.weather.temperature, -3.46);
    EXPECT_EQ(kept.weather.pressure, 1013.25);
    EXPECT_EQ(kept.weather.condition, 500);
    EXPECT_EQ(kept.weather.time, 1781515800);
    EXPECT_EQ(kept.weather.pressure_change_24h, -6.2);
    // Without its "Weather Time" a record was never written whole: no weather that day.
    EXPECT_FALSE(diary.days[0].has_weather());
    EXPECT_EQ(diary.days[0].level[0], 3);
}

TEST(Diary, NoFileIsAnEmptyDiary)
{
    QTemporaryDir dir;
    const Diary diary = diary_load(dir.path().toStdString());
    EXPECT_TRUE(diary.days.empty());
    for (const std::string& t : diary.titles)
        EXPECT_EQ(t, "Undefined");
}

} // namespace
} // namespace sky::storage
