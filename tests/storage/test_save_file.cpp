/*
 * Checks the storage functions by round trip: a test puts text or an AppState into the save file,
 * loads it again and compares values, often looking at the raw bytes as well. The fixture supplies
 * a private directory, a way to write the file by hand and a loader that builds a fresh state.
 * Saves and loads meet only in the file, so a value that comes back has really been written and
 * parsed. Some tests cover damaged input and failing writes, where the old content has to survive.
 */
#include "platform/ini_file.h"
#include "storage/save_file.h"
#include "storage/storage_test_support.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace st = sky::storage;
using sky::DateTime;
using sky::app::AppState;
using sky::test::slurp;
using sky::test::spit;

namespace {

// gtest builds a new fixture for each test, so no test sees another's file. The members initialise
// in the order declared, and each needs the one before it: directory, data path, file path.
// Reordering them would build a path from an unset string.
struct SaveFileTest : ::testing::Test {
    QTemporaryDir tmp;
    // Only the path is formed here; the subdirectory does not exist until something creates it, so
    // a test can start as a first run does.
    std::string data = tmp.filePath("data").toStdString();
    std::string file = st::savefile_path(data);

    void write(const std::string& text)
    {
        // The data directory may not exist yet, and writing the file would not create it. On later
        // calls in the same test mkpath finds it there and changes nothing.
        QDir().mkpath(QString::fromStdString(data));
        spit(file, text);
    }
    AppState loaded()
    {
        // A fresh state for each load: what it holds afterwards comes from the file or from
        // defaults, not from an earlier step of the test. Preferences and symptoms are not loaded
        // here; their tests call those loaders themselves.
        AppState s;
        st::ini_locations_load(data, s);
        st::ini_travel_load(data, s);
        return s;
    }
};

TEST_F(SaveFileTest, FirstRunWithoutAFileGivesTheDefaults)
{
    const AppState s = loaded();
    EXPECT_EQ(s.mainscreen_emptystate_show, 1);
    EXPECT_EQ(s.temperature_units, "c");
    EXPECT_EQ(s.windspeed_units, "mph");
    EXPECT_EQ(s.location_home, 0);
    // The count is the index of the last slot in use, not the number of slots: slot 0 is there
    // even at 0, and a count of 2 means slots 0, 1 and 2.
    EXPECT_EQ(s.locations_count, 0);
    EXPECT_EQ(s.location_table[0].location_name, "Brighton, England, United Kingdom");
    EXPECT_EQ(s.location_table[0].location_shortname, "Brighton");
    EXPECT_EQ(s.location_table[0].location_temperature, 0);
    EXPECT_EQ(s.location_table[0].location_rain, 0);
    // The route keeps its marks and readings as text, while the place table above holds numbers,
    // hence "0" here and 0 there.
    EXPECT_EQ(s.travel.travel_home, "0");
    EXPECT_EQ(s.travel.home.name, "");
    EXPECT_EQ(s.travel.home.temperature, "0");
    EXPECT_EQ(s.travel.stopover[0].shortname, "");
    EXPECT_EQ(s.travel.travel_locations_count, 0);
    // Loading only reads: it must not leave a file behind on a first run.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(SaveFileTest, AnyHaveUsedTextButFalseEndsTheFirstUse)
{
    // Each pair is the file's text and the flag expected from it. A missing key counts as first
    // use, and so does the text false; a bare 0 does not, because the value is compared as text
    // and not as a truth value.
    const std::pair<const char*, int> cases[] = {
        {"", 1}, {"[General]\nHaveUsed=\"false\"\n", 1}, {"[General]\nHaveUsed=\"true\"\n", 0},
        {"[General]\nHaveUsed=\"yes\"\n", 0}, {"[General]\nHaveUsed=0\n", 0}, {"[General]\nHaveUsed=\"\"\n", 0},
    };
    for (const auto& [text, flag] : cases) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_EQ(loaded().mainscreen_emptystate_show, flag);
    }
}

TEST_F(SaveFileTest, MissingSlotKeysReadAsDefaultsAndTextFlagsAsNumbers)
{
    // Slot 1 is left out altogether though the count of 2 covers it, and numbers appear both
    // quoted and bare, since both forms have to be read.
    write("[Location]\nLocations Count=2\nLocation Home=2\n"
          "Location Name 0=\"Hove, England, United Kingdom\"\nLocation Shortname 0=\"Hove\"\n"
          "Location Temperature 0=\"12.50\"\nLocation Rain 0=\"1\"\nLocation Mist 0=1\n"
          "Location Name 2=\"London, England, United Kingdom\"\nLocation Shortname 2=\"London\"\n"
          "Location Pressure 2=\"1013\"\nLocation Snow 2=\"0\"\n");
    AppState s;
    // Old text in the slot shows that the loader overwrites it with the default instead of
    // skipping a missing key. The fixture's loaded() starts from a fresh state and could not show
    // this, so the loader is called directly.
    s.location_table[1].location_name = "left over";
    st::ini_locations_load(data, s);
    const auto& t = s.location_table;
    EXPECT_EQ(s.locations_count, 2);
    EXPECT_EQ(s.location_home, 2);
    EXPECT_EQ(t[0].location_shortname, "Hove");
    EXPECT_EQ(t[0].location_temperature, 12.5);
    EXPECT_EQ(t[0].location_rain, 1);
    EXPECT_EQ(t[0].location_mist, 1);
    EXPECT_EQ(t[1].location_name, "Brighton, England, United Kingdom");
    EXPECT_EQ(t[1].location_shortname, "Brighton");
    EXPECT_EQ(t[2].location_name, "London, England, United Kingdom");
    EXPECT_EQ(t[2].location_pressure, 1013);
    EXPECT_EQ(t[2].location_snow, 0);
}

TEST_F(SaveFileTest, PlacesSurviveASaveAndALoad)
{
    AppState s;
    s.locations_count = 1;
    s.location_home = 1;
    s.temperature_units = "f";
    s.windspeed_units = "kph";
    auto& t = s.location_table;
    // The hyphens and commas in the name have to come back unchanged; the comma separates town,
    // region and country inside one value.
    t[1].location_name = "Saint-Jean-de-Luz, Nouvelle-Aquitaine, France";
    t[1].location_shortname = "Saint-Jean-de-Luz";
    t[1].location_temperature = 12.5;
    t[1].location_pressure = 1013;
    // 12.5 and -0.25 are exact in binary and fit in two decimals, so the reloaded values can be
    // compared with plain equality.
    t[1].location_wind_speed = -0.25;
    t[1].location_thunderstorm = 1;
    t[1].location_updated = 1733184000; // the last good answer, Unix seconds
    // Slot 5 lies beyond the count of 1, so the save must leave it out; the search for its key
    // below checks that.
    t[5].location_name = "not in use";
    ASSERT_TRUE(st::ini_locations_save(data, s));

    const std::string text = slurp(file);
    // Readings are written as quoted text with two decimals, flags as bare whole numbers.
    EXPECT_NE(text.find("Location Temperature 1=\"12.50\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Location Thunderstorm 1=1\n"), std::string::npos);
    EXPECT_EQ(text.find("Location Name 5"), std::string::npos);

    const AppState r = loaded();
    // A file without the key reads as 1, so a 0 here shows that saving places also records that
    // the app has been used.
    EXPECT_EQ(r.mainscreen_emptystate_show, 0);
    EXPECT_EQ(r.temperature_units, "f");
    EXPECT_EQ(r.windspeed_units, "kph");
    EXPECT_EQ(r.locations_count, 1);
    EXPECT_EQ(r.location_home, 1);
    EXPECT_EQ(r.location_table[1].location_name, t[1].location_name);
    EXPECT_EQ(r.location_table[1].location_shortname, t[1].location_shortname);
    EXPECT_EQ(r.location_table[1].location_temperature, 12.5);
    EXPECT_EQ(r.location_table[1].location_wind_speed, -0.25);
    EXPECT_EQ(r.location_table[1].location_thunderstorm, 1);
    EXPECT_EQ(r.location_table[1].location_updated, 1733184000);
    EXPECT_EQ(r.location_table[0].location_updated, 0); // never: no real weather yet
}

TEST_F(SaveFileTest, AnUpdateTimeThatIsNoCountOfSecondsReadsAsNever)
{
    // Four unusable values, one for each way to fail: too large, negative, a fraction and not a
    // number. Slot 4 holds a good one, which shows that the loader does not simply zero every
    // time. The count of 4 brings all five slots into use.
    write("[Location]\nLocations Count=4\nLocation Updated 0=1e300\nLocation Updated 1=-5\n"
          "Location Updated 2=12.5\nLocation Updated 3=\"soon\"\nLocation Updated 4=1733184000\n");
    const AppState r = loaded();
    for (int n = 0; n < 4; ++n) EXPECT_EQ(r.location_table[n].location_updated, 0) << n;
    EXPECT_EQ(r.location_table[4].location_updated, 1733184000);
}

// The save of real use is a few KB, smaller than any write buffer: a full disk must still
// be noticed before the old file is replaced.
TEST_F(SaveFileTest, FullDiskSaveOfAFewKilobytesFailsAndKeepsTheOldFile)
{
    AppState s;
    s.locations_count = 4;
    for (int n = 0; n <= 4; ++n) {
        s.location_table[n].location_name = "Saint-Jean-de-Luz " + std::to_string(n) + ", Nouvelle-Aquitaine, France";
        s.location_table[n].location_temperature = 12.5 + n;
    }
    s.travel.home.name = "Hove, England, United Kingdom";
    ASSERT_TRUE(st::ini_locations_save(data, s));
    ASSERT_TRUE(st::ini_travel_save(data, s));
    ASSERT_TRUE(st::symptom_rename(data, s, 1, "Knees"));
    const std::string old = slurp(file);
    // The size has to stay in this range for the test to mean anything: far above the 16 bytes
    // allowed below, yet small enough to sit in a write buffer, where the error shows only when
    // the buffer is flushed.
    ASSERT_GT(old.size(), 2000u);
    ASSERT_LT(old.size(), 8000u);

    const DateTime today{2026, 6, 15};
    // One entry for each kind of save, as a name for the failure message and a function that
    // changes the state it is given and then saves it.
    const std::pair<const char*, std::function<bool(AppState&)>> saves[] = {
        {"places", [&](AppState& a) { a.location_table[2].location_shortname = "Biarritz"; return st::ini_locations_save(data, a); }},
        {"route", [&](AppState& a) { a.travel.destination.name = "Lewes"; return st::ini_travel_save(data, a); }},
        {"have used", [&](AppState& a) { return st::ini_have_used_save(data, a); }},
        {"home slot", [&](AppState& a) { a.location_table[0].location_pressure = 990; return st::ini_home_slot_save(data, a); }},
        {"new slot", [&](AppState& a) { a.location_table[4].location_pressure = 990; return st::ini_new_slot_save(data, a); }},
        {"units", [&](AppState& a) { a.temperature_units = "f"; return st::ini_units_save(data, a); }},
        {"route removed", [&](AppState& a) { return st::ini_travel_remove(data, a); }},
        {"delete all", [&](AppState& a) { return st::ini_delete_all(data, a); }},
        {"levels", [&](AppState& a) { return st::symptoms_save_today(data, a, {1, 2, 3, 4, 0}, today); }},
        {"rename", [&](AppState& a) { return st::symptom_rename(data, a, 2, "Hands"); }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        // Each save works on its own copy, so a change made by one entry does not reach the next,
        // and s still matches the file on disk.
        AppState a = s;
        // Starts as true so that only a false returned by the save itself can pass the check
        // below.
        bool saved = true;
        {
            // The limit holds for the whole process, so it lives in an inner block that ends
            // before the checks: files or logs written by the test itself would fail under it too.
            sky::test::FileSizeLimit full(16); // bytes: no save fits
            // Without the limit the save would succeed and overwrite the old file, so the test
            // stops here instead of reporting a misleading failure.
            ASSERT_TRUE(full.ok());
            saved = save(a);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(slurp(file), old);
        EXPECT_EQ(QDir(QString::fromStdString(data)).entryList(QDir::Files).size(), 1) << "no temporary file left";
    }
    // Room again: the next save goes through.
    s.location_table[2].location_shortname = "Biarritz";
    // The guard's destructor has put the old limit back. This save shows that ten failed ones left
    // nothing behind that blocks the next.
    ASSERT_TRUE(st::ini_locations_save(data, s));
    EXPECT_EQ(loaded().location_table[2].location_shortname, "Biarritz");
}

TEST_F(SaveFileTest, RouteKeepsItsPointsButItsChosenMarksReadBackAsZero)
{
    AppState s;
    auto& t = s.travel;
    t.travel_home = "Brighton";
    // Values go in by position: name, short name, temperature and pressure first, and rain as the
    // first of the flags. A member added in the middle of the struct would shift everything after
    // it.
    t.home = {"Brighton, England, United Kingdom", "Brighton", "12.50", "1013", "40", "80", "3.10", 1, 0, 0, 0, 0};
    t.travel_destination = "London";
    t.destination.name = "London, England, United Kingdom";
    t.travel_locations_count = 1;
    t.stopover[1].shortname = "Crawley";
    t.stopover[1].mist = 1;
    ASSERT_TRUE(st::ini_travel_save(data, s));
    // The file itself does hold the name. It is the loader that reads this key as a number, and
    // "Brighton" is none, so the state below gets "0".
    EXPECT_EQ(sky::IniFile(file).read_text("Travel", "Location Home", ""), "Brighton");

    const AppState r = loaded();
    EXPECT_EQ(r.travel.travel_home, "0");
    EXPECT_EQ(r.travel.travel_destination, "0");
    EXPECT_EQ(r.travel.home.name, t.home.name);
    EXPECT_EQ(r.travel.home.temperature, "12.50");
    EXPECT_EQ(r.travel.home.rain, 1);
    EXPECT_EQ(r.travel.destination.name, t.destination.name);
    EXPECT_EQ(r.travel.travel_locations_count, 1);
    EXPECT_EQ(r.travel.stopover[1].shortname, "Crawley");
    EXPECT_EQ(r.travel.stopover[1].mist, 1);

    ASSERT_TRUE(st::ini_travel_remove(data, s));
    EXPECT_EQ(loaded().travel.home.name, "");
}

// Values read as numbers and saved again must not drift from save to save.
TEST_F(SaveFileTest, NumbersKeepTheirValueOverRepeatedSaves)
{
    // Stored text and the number it stands for. 0.004 would turn into 0.00 if marks were cut to
    // two decimals, 1e64 is far beyond any integer type, and a name counts as 0.
    const std::pair<const char*, double> route[] = {{"0.004", 0.004}, {"1e64", 1e64}, {"-12.345", -12.345},
                                                     {"7", 7}, {"Brighton", 0}};
    for (const auto& [stored, number] : route) {
        SCOPED_TRACE(stored);
        // One mark is quoted and the other bare, so both ways of storing a number go through the
        // same rounds.
        write(std::string("[Travel]\nLocation Home=\"") + stored + "\"\nLocation Destination=" + stored + "\n");
        // Each round loads what the round before saved. A rounding error small enough to pass once
        // would add up or show in the second or third.
        for (int round = 0; round < 3; ++round) {
            const AppState s = loaded();
            EXPECT_EQ(std::stod(s.travel.travel_home), number);
            EXPECT_EQ(std::stod(s.travel.travel_destination), number);
            ASSERT_TRUE(st::ini_travel_save(data, s));
            sky::IniFile ini(file);
            // The fallback of -1 is none of the expected numbers, so a missing key cannot pass for
            // a stored value, not even for 0.
            EXPECT_EQ(ini.read_number("Travel", "Location Home", -1), number);
            EXPECT_EQ(ini.read_number("Travel", "Location Destination", -1), number);
        }
    }

    // The place table keeps its two decimals; whole values of any size stay whole.
    AppState s;
    s.location_table[0].location_temperature = 1e64;
    // Close to the largest double: written out in full it has 309 digits before the point, and
    // none of them may be lost.
    s.location_table[0].location_pressure = -1.7e308;
    // With two decimals 0.004 is written as 0.00, so 0 is the expected result from the first round
    // on, unlike the route's marks above.
    s.location_table[0].location_humidity = 0.004;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(st::ini_locations_save(data, s));
        s = loaded();
        EXPECT_EQ(s.location_table[0].location_temperature, 1e64);
        EXPECT_EQ(s.location_table[0].location_pressure, -1.7e308);
        EXPECT_EQ(s.location_table[0].location_humidity, 0);
    }
}

// A well-formed file: only headers, key=value lines and blanks; no section twice.
void expect_well_formed(const std::string& text)
{
    // Accepts a header, or a key followed by a quoted value with backslash escapes or by the
    // characters of a bare number; the final question mark lets a blank line through. A key may
    // not start with a bracket, a semicolon or a hash. A carriage return at the end of a line does
    // not match, so the file must use plain newlines.
    static const std::regex line_re(R"(^(\[[^\]\n]+\]|[^=\[;#\n][^=\n]*=("([^"\\]|\\.)*"|[-+0-9.e]+))?$)");
    std::istringstream in(text);
    std::set<std::string> sections;
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_TRUE(std::regex_match(line, line_re)) << line.substr(0, 80);
        if (!line.empty() && line[0] == '[') {
            // insert() reports false in second when the header is already in the set, which is how
            // a repeated section is found.
            EXPECT_TRUE(sections.insert(line).second) << line;
        }
    }
}

TEST_F(SaveFileTest, HostileFileLoadsClampedAndTheNextSaveIsWellFormed)
{
    // Many faults in one file: a byte order mark before the first header, mixed line endings,
    // counts far too large, a 10 MiB line of control bytes, a line without a key, the same section
    // three times and a slot past the end of the table.
    const std::string hostile = "\xEF\xBB\xBF[Location]\r\nLocations Count=1000000\r\nLocation Home=-5\r\n"
                                "Location Name 3=\"Hove, England\"\r\n" + std::string(10 << 20, '\x01') + "\r\n"
                                "garbage without equals\r\n[Travel]\nLocations Count=1000000\n"
                                "[Location]\nLocation Shortname 3=\"Hove\"\nLocation Temperature 49=\"hot\"\n"
                                "Location Name 50=\"beyond\"\n[Location]\nLocation Name 3=\"Hove, England, UK\"\n";
    write(hostile);
    AppState s = loaded();
    // The table's last index is 49, so a million is cut down to that. This count stands only under
    // the first header, so it also shows that the byte order mark did not hide the section.
    EXPECT_EQ(s.locations_count, 49);
    EXPECT_EQ(s.location_home, 0);
    // The repeated sections are read as one: the later of the two names wins, while the short name
    // comes from the section in between.
    EXPECT_EQ(s.location_table[3].location_name, "Hove, England, UK");
    EXPECT_EQ(s.location_table[3].location_shortname, "Hove");
    EXPECT_EQ(s.location_table[49].location_temperature, 0);
    EXPECT_EQ(s.travel.travel_locations_count, 29);

    ASSERT_TRUE(st::ini_locations_save(data, s));
    std::string text = slurp(file);
    // The lines it could not read come back as they stood; the rest is in the app's form.
    for (const std::string& stray : {std::string(10 << 20, '\x01') + "\r\n", std::string("garbage without equals\r\n")}) {
        // The unreadable lines are found with their own line endings and cut out, because they
        // would not pass the well-formed check that follows.
        const auto at = text.find(stray);
        ASSERT_NE(at, std::string::npos) << stray.substr(0, 30);
        text.erase(at, stray.size());
    }
    // Far below the input's 10 MiB: what remains is at most fifty slots and a few other keys, not
    // a million entries.
    EXPECT_LT(text.size(), 64u * 1024);
    expect_well_formed(text);
    const AppState r = loaded();
    EXPECT_EQ(r.locations_count, 49);
    EXPECT_EQ(r.location_table[3].location_name, "Hove, England, UK");

    // A count that is out of range for an integer, such as 1e300, becomes 0, while the million
    // above was cut to 49. A fraction is truncated, so 2.9 gives 2, and a quoted number is read
    // like a bare one.
    const std::pair<const char*, int> counts[] = {{"-1", 0}, {"1e300", 0}, {"2.9", 2}, {"\"3\"", 3}};
    for (const auto& [count, expected] : counts) {
        SCOPED_TRACE(count);
        write(std::string("[Location]\nLocation Home=7\nLocations Count=") + count + "\n");
        const AppState c = loaded();
        EXPECT_EQ(c.locations_count, expected);
        // Home slot 7 lies above each of these counts, and a home beyond the last slot in use
        // falls back to slot 0.
        EXPECT_EQ(c.location_home, 0);
    }
}

// A stray byte in one line (a NUL in a place's name) loses nothing: the name reads as its
// default, as a missing one would, and every later save, unrelated or not, writes the line
// back as it was.
TEST_F(SaveFileTest, ALineItCannotReadSurvivesEverySave)
{
    // The length is given because the text contains a NUL, at which a string built from the bare
    // literal would end. The 32 bytes are 20 up to and including "Par", the NUL, 10 for the rest
    // of the name and the closing quote.
    const std::string stray("Location Name 1=\"Par\0is, France\"", 32);
    write("[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=1\nLocation Home=0\n"
          "Location Name 0=\"Oslo, Oslo, Norway\"\n" + stray + "\nLocation Shortname 1=\"Paris\"\n");
    AppState s = loaded();
    EXPECT_EQ(s.location_table[1].location_name, "Brighton, England, United Kingdom");
    EXPECT_EQ(s.location_table[1].location_shortname, "Paris");
    s.temperature_units = "f";
    ASSERT_TRUE(st::ini_units_save(data, s));
    EXPECT_NE(slurp(file).find(stray + "\n"), std::string::npos);
    // The units save above had nothing to do with places. This one writes slot 1 itself, whose
    // name is the unreadable line, and still has to keep that line.
    ASSERT_TRUE(st::ini_locations_save(data, s));
    EXPECT_NE(slurp(file).find(stray + "\n"), std::string::npos);
    const AppState r = loaded();
    EXPECT_EQ(r.location_table[1].location_shortname, "Paris");
    EXPECT_EQ(r.temperature_units, "f");
}

TEST_F(SaveFileTest, SingleKeyWrites)
{
    AppState s;
    // Set to 1 first so that the save's own change to the state in memory can be seen, besides the
    // one in the file.
    s.mainscreen_emptystate_show = 1;
    ASSERT_TRUE(st::ini_have_used_save(data, s));
    EXPECT_EQ(s.mainscreen_emptystate_show, 0);
    EXPECT_EQ(loaded().mainscreen_emptystate_show, 0);

    // The home slot goes in as text, flags included, and still reads back as numbers.
    s.location_home = 0;
    s.location_table[0].location_name = "Hove, England, United Kingdom";
    s.location_table[0].location_temperature = 7.25;
    s.location_table[0].location_snow = 1;
    ASSERT_TRUE(st::ini_home_slot_save(data, s));
    EXPECT_NE(slurp(file).find("Location Snow 0=\"1\"\n"), std::string::npos) << slurp(file);
    EXPECT_EQ(loaded().location_table[0].location_snow, 1);
    EXPECT_EQ(loaded().location_table[0].location_temperature, 7.25);

    // The count chooses the slot that is written, here slot 1. Its name is not part of this save,
    // which is why the name key stays absent below.
    s.locations_count = 1;
    s.location_table[1].location_shortname = "Lewes";
    s.location_table[1].location_pressure = 998;
    ASSERT_TRUE(st::ini_new_slot_save(data, s));
    sky::IniFile ini(file);
    EXPECT_EQ(ini.read_text("Location", "Location Shortname 1", ""), "Lewes");
    EXPECT_EQ(ini.read_text("Location", "Location Pressure 1", ""), "998");
    EXPECT_FALSE(ini.has_key("Location", "Location Name 1"));

    // The slots run from 0 to 49, so 50 is the first index past the end and the save has to refuse
    // it.
    s.location_home = 50;
    EXPECT_FALSE(st::ini_home_slot_save(data, s));
}

TEST_F(SaveFileTest, DeleteAllKeepsUnitsAndDaySections)
{
    AppState s;
    const DateTime today{2024, 2, 14};
    s.temperature_units = "f";
    // These four saves create the sections that are to disappear; without them the checks for
    // missing sections would pass on an empty file.
    ASSERT_TRUE(st::ini_locations_save(data, s));
    ASSERT_TRUE(st::ini_travel_save(data, s));
    ASSERT_TRUE(st::symptom_rename(data, s, 2, "Migraine, left side"));
    ASSERT_TRUE(st::symptoms_save_today(data, s, {1, 2, 3, 4, 0}, today.plus_days(-1)));

    ASSERT_TRUE(st::ini_delete_all(data, s));
    const AppState r = loaded();
    // The key for first use went with its section, so the app starts again as new.
    EXPECT_EQ(r.mainscreen_emptystate_show, 1);
    EXPECT_EQ(r.temperature_units, "f");
    sky::IniFile ini(file);
    for (const char* gone : {"General", "Location", "Symptoms", "Travel"}) EXPECT_FALSE(ini.section_exists(gone)) << gone;
    // 14 February is day 45 of the year (31 + 14), so the levels saved for the day before are in
    // day 44.
    EXPECT_TRUE(ini.section_exists("Year: 2024 Day: 44"));
}

TEST_F(SaveFileTest, PreferencesReadBackAndStrayValuesReadAsDefaults)
{
    AppState s;
    EXPECT_FALSE(s.prefs.reduced_motion);
    EXPECT_EQ(s.prefs.pressure_alert, "5");
    s.prefs.reduced_motion = true;
    s.prefs.pressure_alert = "off";
    s.prefs.graph_pressure = true;
    ASSERT_TRUE(st::ini_preferences_save(data, s));
    ASSERT_TRUE(st::ini_delete_all(data, s)); // settings, not data: they stay

    // Loaded into a new state, so the values cannot be left over from the one that was saved.
    AppState r;
    st::ini_preferences_load(data, r);
    EXPECT_TRUE(r.prefs.reduced_motion);
    EXPECT_EQ(r.prefs.pressure_alert, "off");
    EXPECT_TRUE(r.prefs.graph_pressure);

    // Each value is close to a valid one but not accepted: another word for true, a threshold
    // outside the choices and a bare 1. Each falls back to its own default without affecting the
    // others.
    write("[Preferences]\nReduced Motion=\"yes\"\nPressure Alert=\"4\"\nGraph Pressure=1\n");
    AppState d;
    st::ini_preferences_load(data, d);
    EXPECT_FALSE(d.prefs.reduced_motion);
    EXPECT_EQ(d.prefs.pressure_alert, "5");
    EXPECT_FALSE(d.prefs.graph_pressure);
}

TEST_F(SaveFileTest, SymptomLevelsByDayAcrossNewYear)
{
    EXPECT_EQ(st::day_section(DateTime{2024, 2, 14}), "Year: 2024 Day: 45");
    // 2024 is a leap year, so its last day is number 366.
    EXPECT_EQ(st::day_section(DateTime{2024, 12, 31}), "Year: 2024 Day: 366");

    AppState s;
    const DateTime jan2{2025, 1, 2, 9, 30, 0};
    ASSERT_TRUE(st::symptoms_save_today(data, s, {1, 2, 3, 4, 0}, jan2));
    ASSERT_TRUE(st::symptoms_save_today(data, s, {4, 4, 4, 4, 4}, DateTime{2024, 12, 31}));
    // From 2 January back to 31 December is 2 days, and 28 more lead to 3 December, day 338. That
    // is the last day inside the 30-day reach; 2 December, day 337, is just outside.
    ASSERT_TRUE(st::symptoms_save_today(data, s, {3, 3, 3, 3, 3}, DateTime{2024, 12, 3})); // 30 days back
    ASSERT_TRUE(st::symptoms_save_today(data, s, {2, 2, 2, 2, 2}, DateTime{2024, 12, 2})); // 31 days back
    // Appended by hand to get levels off the scale into the file. Day 365 is 30 December, three
    // days before jan2.
    write(slurp(file) + "[Year: 2024 Day: 365]\nSymptom Pain 0=9\nSymptom Pain 1=1.5\nSymptom Pain 2=-7\n"
                        "Symptom Pain 3=1e300\n");

    AppState r;
    st::symptoms_load(data, r, jan2);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(r.symptoms.symptom_title[k], "Undefined");
    const auto& p = r.symptoms.symptom_pain_day;
    // The first index is the symptom slot and the second the number of days back: slot 1 today is
    // 2, and slot 3 two days back is 31 December.
    EXPECT_EQ(p[1][0], 2);
    EXPECT_EQ(p[3][2], 4); // 31 December
    // Anything but a level 0 to 4 is nothing recorded: off the scale, a fraction, below it.
    EXPECT_EQ(p[0][3], 0);
    EXPECT_EQ(p[1][3], 0);
    EXPECT_EQ(p[2][3], 0);
    EXPECT_EQ(p[3][3], 0);
    EXPECT_EQ(p[0][1], 0); // 1 January: no section

    // Deleting slot 0 zeroes today and the 30 days before, creating no section.
    ASSERT_TRUE(st::symptom_delete(data, r, 0, jan2));
    EXPECT_EQ(r.symptoms.symptom_title[0], "Undefined");
    EXPECT_EQ(r.symptoms.symptom_pain_day[0][2], 0);
    sky::IniFile ini(file);
    // Day 338 is 30 days back and is zeroed, day 337 keeps its 2, and slot 1 on day 366 keeps its
    // 4: the deletion stops at the right day and touches one slot only.
    EXPECT_EQ(ini.read_number("Year: 2024 Day: 338", "Symptom Pain 0", -1), 0);
    EXPECT_EQ(ini.read_number("Year: 2024 Day: 337", "Symptom Pain 0", -1), 2);
    EXPECT_EQ(ini.read_number("Year: 2024 Day: 366", "Symptom Pain 1", -1), 4);
    EXPECT_FALSE(ini.section_exists("Year: 2025 Day: 1"));
    EXPECT_EQ(ini.read_text("Symptoms", "Symptom Title 0", ""), "Undefined");
}

} // namespace
