// The export's table: its escaping, header, rows oldest first and empty cells.

#include "screens/insight/diary_export.h"

#include <gtest/gtest.h>

namespace sky::app::insight {
namespace {

TEST(DiaryCsv, CellsAreEscapedSoASpreadsheetShowsThemAsText)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Knees", "Knees"},
        {"", ""},
        {"Brighton, England, United Kingdom", "\"Brighton, England, United Kingdom\""},
        {"the \"bad\" knee", "\"the \"\"bad\"\" knee\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "\"'\rCR\""},
        {"a=b", "a=b"}, // only a leading sign is a formula
        {"São Paulo", "São Paulo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv_text_cell(c.in), c.out) << c.in;
}

TEST(DiaryCsv, HeaderThenOneRowADayOldestFirstWithEmptyCells)
{
    storage::Diary diary;
    diary.titles = {"Knees", "=cmd", "Headache", "Hayfever", "Undefined"};
    storage::DiaryEntry a;
    a.date = {2026, 3, 1, 12, 0, 0};
    a.level = {2, 0, 4, 0, 0};
    a.weather.temperature = -3.5;
    a.weather.pressure = 1008;
    a.weather.humidity = 81;
    a.weather.wind_speed = 4.1;
    a.weather.clouds = 75;
    a.weather.condition = 500;
    a.weather.place = "Brighton, England, United Kingdom";
    a.weather.pressure_change_24h = -6.2;
    a.weather.pollen[static_cast<std::size_t>(weather::PollenType::birch)] = 0;
    a.weather.pollen[static_cast<std::size_t>(weather::PollenType::grass)] = 162.5;
    a.weather.aqi = 36;
    storage::DiaryEntry b;
    b.date = {2026, 3, 2, 12, 0, 0};
    b.level = {1, 0, 0, 0, 3};
    diary.days = {a, b};
    EXPECT_EQ(diary_csv(diary),
              "date,Knees,'=cmd,Headache,Hayfever,Undefined,temperature_c,pressure_hpa,humidity_pct,wind_ms,"
              "clouds_pct,condition,condition_words,place,pressure_change_24h_hpa,pollen_alder,pollen_birch,"
              "pollen_grass,pollen_mugwort,pollen_olive,pollen_ragweed,european_aqi\r\n"
              "2026-03-01,2,,4,,,-3.5,1008,81,4.1,75,500,light rain,\"Brighton, England, United Kingdom\",-6.2,,0,"
              "162.5,,,,36\r\n"
              "2026-03-02,1,,,,3,,,,,,,,,,,,,,,,\r\n");
}

TEST(DiaryCsv, AnEmptyDiaryIsTheHeaderAlone)
{
    storage::Diary diary;
    diary.titles = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(diary_csv(diary), "date,a,b,c,d,e,temperature_c,pressure_hpa,humidity_pct,wind_ms,clouds_pct,"
                                "condition,condition_words,place,pressure_change_24h_hpa,pollen_alder,pollen_birch,"
                                "pollen_grass,pollen_mugwort,pollen_olive,pollen_ragweed,european_aqi\r\n");
}

} // namespace
} // namespace sky::app::insight
