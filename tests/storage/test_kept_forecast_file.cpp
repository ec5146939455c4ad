// The home place's kept forecast in the save file: what is saved loads back the same; a
// line no answer could hold is dropped and the rest kept; a forecast from the future or of
// no place reads as none; the other sections stay as they were.

#include "platform/ini_file.h"
#include "storage/kept_forecast_file.h"
#include "storage/save_file.h"
#include "storage/storage_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace st = sky::storage;
using sky::utc_seconds;
using sky::app::AppState;
using sky::test::slurp;
using sky::test::spit;
using sky::weather::KeptForecast;
using sky::weather::weather_report;

namespace {

const AppState kReadable;
const std::int64_t kNow = utc_seconds({2026, 6, 15, 12, 0, 0});

struct KeptForecastFileTest : ::testing::Test {
    QTemporaryDir tmp;
    std::string data = tmp.filePath("data").toStdString();
    std::string file = st::savefile_path(data);
    void SetUp() override { QDir().mkpath(QString::fromStdString(data)); }
};

weather_report step(std::int64_t t, double kelvin, double rain = 0)
{
    weather_report r;
    r.status = 1;
    r.time = t;
    r.time_local = t + 3600;
    r.temp = kelvin;
    r.pressure = 1003.25;
    r.humidity = 71;
    r.wind_speed = 4.1;
    r.clouds = 40;
    r.rain = rain;
    r.drizzle = 1.5;
    return r;
}

KeptForecast a_forecast()
{
    KeptForecast f;
    f.place = "Brighton, England, United Kingdom";
    f.fetched = kNow - 600;
    f.steps = {step(kNow, 290.15), step(kNow + 3 * 3600, 288.4, 0.2)};
    return f;
}

TEST_F(KeptForecastFileTest, WhatIsSavedLoadsBackTheSame)
{
    spit(file, "[General]\nHaveUsed=\"true\"\n");
    ASSERT_TRUE(st::kept_forecast_save(data, kReadable, a_forecast()));
    const KeptForecast back = st::kept_forecast_load(data, kReadable, kNow);
    const KeptForecast f = a_forecast();
    EXPECT_EQ(back.place, f.place);
    EXPECT_EQ(back.fetched, f.fetched);
    ASSERT_EQ(back.steps.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(back.steps[i].ok());
        EXPECT_EQ(back.steps[i].time, f.steps[i].time);
        EXPECT_EQ(back.steps[i].time_local, f.steps[i].time_local);
        EXPECT_EQ(back.steps[i].temp, f.steps[i].temp);
        EXPECT_EQ(back.steps[i].pressure, f.steps[i].pressure);
        EXPECT_EQ(back.steps[i].wind_speed, f.steps[i].wind_speed);
        EXPECT_EQ(back.steps[i].rain, f.steps[i].rain);
        EXPECT_EQ(back.steps[i].drizzle, f.steps[i].drizzle);
    }
    sky::IniFile ini(file);
    EXPECT_EQ(ini.read_text("General", "HaveUsed", ""), "true");
    // Saving what was loaded writes the same bytes.
    const std::string once = slurp(file);
    ASSERT_TRUE(st::kept_forecast_save(data, kReadable, back));
    EXPECT_EQ(slurp(file), once);
}

TEST_F(KeptForecastFileTest, LinesNoAnswerCouldHoldAreDroppedAndTheRestKept)
{
    const std::string t = std::to_string(kNow);
    spit(file, "[Home Forecast]\nPlace=\"Brighton, England, United Kingdom\"\nTime=" + t +
                   "\n"
                   "Step 0=\"" +
                   t +
                   " 0 290 1000 50 3 10 0 0 0 0 0\"\n"
                   "Step 1=\"" +
                   t +
                   " 0 9999 1000 50 3 10 0 0 0 0 0\"\n" // no such temperature
                   "Step 2=\"" +
                   t +
                   " 0 290 1000 50\"\n" // too few numbers
                   "Step 3=\"" +
                   t +
                   " 0 290 1000 50 3 10 0 0 0 0 0 7\"\n" // too many
                   "Step 4=\"" +
                   t +
                   " 99999 290 1000 50 3 10 0 0 0 0 0\"\n" // no such offset
                   "Step 5=\"" +
                   t +
                   " 0 290 1000 50 -3 10 0 0 0 0 0\"\n" // a negative wind
                   "Step 6=\"" +
                   t +
                   " 0 nan 1000 50 3 10 0 0 0 0 0\"\n"
                   "Step 9=\"" +
                   t + " 3600 280 990 60 4 20 1 0 0 0 0\"\n");
    const KeptForecast f = st::kept_forecast_load(data, kReadable, kNow);
    ASSERT_EQ(f.steps.size(), 2u);
    EXPECT_EQ(f.steps[0].temp, 290);
    EXPECT_EQ(f.steps[1].time_local, kNow + 3600);
    EXPECT_EQ(f.steps[1].rain, 1);
}

TEST_F(KeptForecastFileTest, AForecastFromTheFutureOrOfNoPlaceIsNone)
{
    KeptForecast f = a_forecast();
    f.fetched = kNow + 3600;
    ASSERT_TRUE(st::kept_forecast_save(data, kReadable, f));
    EXPECT_TRUE(st::kept_forecast_load(data, kReadable, kNow).steps.empty());
    f = a_forecast();
    f.place.clear();
    ASSERT_TRUE(st::kept_forecast_save(data, kReadable, f));
    EXPECT_TRUE(st::kept_forecast_load(data, kReadable, kNow).steps.empty());
}

} // namespace
