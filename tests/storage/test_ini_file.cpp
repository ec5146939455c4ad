#include "platform/ini_file.h"
#include "platform/service_config.h"
#include "storage/storage_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using sky::IniFile;
using sky::test::slurp;
using sky::test::spit;

namespace {

struct IniTest : ::testing::Test {
    QTemporaryDir dir;
    std::string path = dir.filePath("data/test.ini").toStdString();
};

TEST_F(IniTest, TextsAndNumbersSurviveAWriteAndARead)
{
    const std::string texts[] = {"Brighton, England, United Kingdom", "  two  blanks  ", "", "say \"hi\"",
                                 "back\\slash", "line\nbreak", "semi; colon # hash = sign"};
    const double numbers[] = {0, 1, -3, 12.5, 0.1, 1e20, 123456789012.0, -0.0001};
    {
        IniFile ini(path); // the data directory does not exist yet
        for (std::size_t i = 0; i < std::size(texts); ++i) ini.write_text("Text", "Key " + std::to_string(i), texts[i]);
        for (std::size_t i = 0; i < std::size(numbers); ++i) ini.write_number("Number", "Key " + std::to_string(i), numbers[i]);
        ini.write_text("Gone", "Key", "x");
        ini.remove_section("Gone");
        EXPECT_TRUE(ini.close());
    }
    const std::string file = slurp(path);
    EXPECT_NE(file.find("[Text]\nKey 0=\"Brighton, England, United Kingdom\"\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Key 1=1\nKey 2=-3\nKey 3=12.5\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("Gone"), std::string::npos);

    IniFile ini(path);
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(ini.read_text("Text", "Key " + std::to_string(i), "?"), texts[i]);
    for (std::size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(ini.read_number("Number", "Key " + std::to_string(i), 99), numbers[i]);
    EXPECT_FALSE(ini.section_exists("Gone"));
}

TEST_F(IniTest, MissingFileReadsDefaultsAndIsNotCreatedByReading)
{
    {
        IniFile ini(path);
        EXPECT_EQ(ini.read_text("General", "HaveUsed", "false"), "false");
        EXPECT_EQ(ini.read_number("Location", "Locations Count", 7), 7);
        EXPECT_FALSE(ini.has_key("General", "HaveUsed"));
        EXPECT_FALSE(ini.section_exists("General"));
        ini.remove_section("General");
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string text;   // expected read_text with default "DEF"
    double number;      // expected read_number with default -1
};

TEST_F(IniTest, ReadsWhatOtherWritersProduce)
{
    const ReadCase cases[] = {
        {"crlf", "[A]\r\nK=\"v, w\"\r\n", "A", "K", "v, w", -1},
        {"bom", "\xEF\xBB\xBF[A]\nK=3\n", "A", "K", "3", 3},
        {"comments", "; c\n# c\n[A]\n; K=1\nK=2\n", "A", "K", "2", 2},
        {"blanks around =", "[ A ]\n  Key Name  =  \"x y\"  \n", "A", "Key Name", "x y", -1},
        {"unquoted text", "[A]\nK=Brighton, England\n", "A", "K", "Brighton, England", -1},
        {"inline comment", "[A]\nK=2 ; two\n", "A", "K", "2", 2},
        {"quoted number", "[A]\nK=\"1\"\n", "A", "K", "1", 1},
        {"text in a number key", "[A]\nK=Brighton\n", "A", "K", "Brighton", -1},
        {"number with trailing text", "[A]\nK=1.5abc\n", "A", "K", "1.5abc", -1},
        {"nan is no number", "[A]\nK=nan\n", "A", "K", "nan", -1},
        {"last duplicate key wins", "[A]\nK=1\nK=2\n", "A", "K", "2", 2},
        {"repeated section merged", "[A]\nK=1\n[B]\nX=0\n[A]\nL=2\n", "A", "L", "2", 2},
        {"garbage lines skipped", "[A]\nnonsense\n[broken\nK=4\n", "A", "K", "DEF", -1},
        {"keys outside a section", "K=1\n[A]\n", "A", "K", "DEF", -1},
        {"not INI at all", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "A", "K", "DEF", -1},
        {"case matters", "[a]\nk=1\n", "A", "K", "DEF", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spit(dir.filePath("case.ini").toStdString(), c.file);
        IniFile ini(dir.filePath("case.ini").toStdString());
        EXPECT_EQ(ini.read_text(c.section, c.key, "DEF"), c.text);
        EXPECT_EQ(ini.read_number(c.section, c.key, -1), c.number);
    }
}

TEST_F(IniTest, HugeGarbageLineIsSkippedAndTheRestRead)
{
    const std::string p = dir.filePath("big.ini").toStdString();
    spit(p, "[A]\nK=1\n" + std::string(10 << 20, 'x') + "\nL=2\n");
    IniFile ini(p);
    EXPECT_EQ(ini.read_number("A", "K", 0), 1);
    EXPECT_EQ(ini.read_number("A", "L", 0), 2);
}

// Lines the reader cannot take read as missing, and every save writes them back byte for
// byte where they stood: a stray byte in one line must not lose that line at the next,
// unrelated save. A broken header ends its section; what follows it stays after the keys.
TEST_F(IniTest, LinesItCannotReadAreWrittenBackByteForByte)
{
    const std::string strays[] = {
        std::string("Name 1=\"Par\0is\"", 15), // a NUL byte
        "Name 2=\"Caf\xE9\"",                  // Latin-1, not UTF-8
        "Name 3=\"\xC0\xAF\"",                 // an overlong form
        "Name 4=\"\xED\xA0\x80\"",             // a surrogate
        "Name 5=\"\xE2\x82\"",                 // cut short
        "; a comment\r",
        "no equals here",
        "=no key",
        "Name 6=" + std::string(2 << 20, 'y'), // over the line limit
    };
    const std::string before = "Outside=1\n";
    const std::string broken = "[broken\nInside=\"lost\"\n";
    std::string file = before + "[A]\nName 0=\"Oslo\"\n";
    for (const std::string& line : strays) file += line + "\n";
    file += "K=1\n" + broken + "[B]\nX=2\n";
    spit(dir.filePath("stray.ini").toStdString(), file);
    const std::string p = dir.filePath("stray.ini").toStdString();

    {
        IniFile ini(p);
        EXPECT_EQ(ini.read_text("A", "Name 0", "DEF"), "Oslo");
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(ini.read_text("A", "Name " + std::to_string(n), "DEF"), "DEF") << n;
        EXPECT_EQ(ini.read_number("A", "K", -1), 1);
        EXPECT_FALSE(ini.has_key("B", "Inside"));
        EXPECT_FALSE(ini.has_key("A", "Inside"));
        ini.write_text("A", "Name 1", "Paris");
        ini.write_number("B", "Y", 4);
        ASSERT_TRUE(ini.close());
    }
    const std::string once = slurp(p);
    EXPECT_EQ(once.rfind(before, 0), 0u) << "a line before the first section stays first";
    std::size_t from = 0;
    for (const std::string& line : strays) {
        const auto at = once.find(line + "\n", from);
        ASSERT_NE(at, std::string::npos) << line.substr(0, 20);
        from = at + line.size();
    }
    const auto tail = once.find(broken);
    ASSERT_NE(tail, std::string::npos);
    EXPECT_LT(once.find("Name 1=\"Paris\"\n"), tail) << "a key written later is read back";
    {
        IniFile ini(p);
        EXPECT_EQ(ini.read_text("A", "Name 1", "DEF"), "Paris");
        EXPECT_EQ(ini.read_number("B", "Y", -1), 4);
        EXPECT_FALSE(ini.has_key("B", "Inside"));
        ini.write_number("B", "Z", 5);
        ASSERT_TRUE(ini.close());
    }
    const std::string twice = slurp(p);
    EXPECT_EQ(twice.substr(0, tail + broken.size()), once.substr(0, tail + broken.size())) << "nothing moves";

    // A section removed takes its own lines with it; those after a broken header in it stay.
    {
        IniFile ini(p);
        ini.remove_section("A");
        ASSERT_TRUE(ini.close());
    }
    const std::string removed = slurp(p);
    EXPECT_EQ(removed.find("no equals here"), std::string::npos);
    EXPECT_EQ(removed.rfind(before + broken + "[B]\n", 0), 0u) << removed.substr(0, 200);
}

TEST_F(IniTest, AKeyRemovedLeavesTheLinesAroundTheOthersWhereTheyStood)
{
    QDir().mkpath(dir.filePath("data"));
    spit(path, "[A]\nFirst=1\nSecond=2\n; about third\nThird=3\n");
    {
        IniFile ini(path);
        ini.remove_key("A", "First");
        ASSERT_TRUE(ini.close());
    }
    EXPECT_EQ(slurp(path), "[A]\nSecond=2\n; about third\nThird=3\n");
}

mode_t mode_of(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// A pain diary is for its user alone: the file 0600 and a folder the save makes 0700,
// whatever the umask; an older, more open file is tightened by the next save. A save file
// the user made a symlink stays one, its target replaced.
TEST_F(IniTest, WrittenForTheUserAloneWhateverTheUmask)
{
    const mode_t old_umask = ::umask(0);
    {
        IniFile ini(path); // the folder does not exist yet
        ini.write_number("A", "K", 1);
        EXPECT_TRUE(ini.close());
    }
    ::umask(old_umask);
    EXPECT_EQ(mode_of(path) & 0777, 0600u);
    EXPECT_EQ(mode_of(dir.filePath("data").toStdString()) & 0777, 0700u);

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    {
        IniFile ini(path);
        ini.write_number("A", "K", 2);
        EXPECT_TRUE(ini.close());
    }
    EXPECT_EQ(mode_of(path) & 0777, 0600u);

    const std::string target = dir.filePath("synced.ini").toStdString();
    const std::string link = dir.filePath("data/linked.ini").toStdString();
    spit(target, "[A]\nK=3\n");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    {
        IniFile ini(link);
        EXPECT_EQ(ini.read_number("A", "K", 0), 3);
        ini.write_number("A", "K", 4);
        EXPECT_TRUE(ini.close());
    }
    EXPECT_TRUE(S_ISLNK(mode_of(link)));
    EXPECT_EQ(slurp(target), "[A]\nK=4\n");
    EXPECT_EQ(mode_of(target) & 0777, 0600u);
}

TEST_F(IniTest, FailedWriteKeepsTheOldFileAndReportsFalse)
{
    QDir().mkpath(dir.filePath("data"));
    spit(path, "[A]\nK=\"old\"\n");

    // A full disk, as root too: the file size limit makes the write fail part way.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    bool closed = true;
    {
        IniFile ini(path);
        ini.write_text("A", "K", std::string(64 * 1024, 'n'));
        rlimit small = old;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        closed = ini.close();
        setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(slurp(path), "[A]\nK=\"old\"\n");
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files).size(), 1) << "no temporary file left";

    // A target that cannot be a file at all.
    const std::string folder = dir.filePath("folder.ini").toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    IniFile ini(folder);
    ini.write_number("A", "K", 1);
    EXPECT_FALSE(ini.close());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
}

// A file the app could not read whole is never replaced: a FIFO (which must not block the
// start either), and files cut short by the size, section or key limits.
TEST_F(IniTest, FileNotReadWholeIsNeverOverwritten)
{
    const std::string fifo = dir.filePath("fifo.ini").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto opened = std::async(std::launch::async, [&] {
        IniFile ini(fifo); // must return at once, though nobody writes the other end
        const std::string read = ini.read_text("General", "HaveUsed", "false");
        ini.write_text("General", "HaveUsed", "true");
        return std::make_pair(read, ini.close());
    });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "opening a FIFO blocks";
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); // lets the reader go
        opened.wait();
        if (writer >= 0) close(writer);
    }
    const auto [read, closed] = opened.get();
    EXPECT_EQ(read, "false");
    EXPECT_FALSE(closed);
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    std::string sections, keys = "[A]\n", big = "[A]\nK=1\n";
    for (int i = 0; i <= 40000; ++i) sections += "[S " + std::to_string(i) + "]\n";
    for (int i = 0; i <= 100000; ++i) keys += "K " + std::to_string(i) + "=1\n";
    const std::string line(512 * 1024, 'x');
    while (big.size() <= (std::size_t(32) << 20)) big += line + "\n";
    big += "[B]\nK=2\n";
    const std::pair<const char*, const std::string*> cases[] = {{"sections", &sections}, {"keys", &keys}, {"size", &big}};
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string p = dir.filePath("cut.ini").toStdString();
        spit(p, *text);
        IniFile ini(p);
        EXPECT_TRUE(ini.section_exists(name == std::string("sections") ? "S 0" : "A")) << "read as far as it goes";
        ini.write_number("A", "New", 1);
        EXPECT_FALSE(ini.close());
        EXPECT_EQ(slurp(p).size(), text->size());
    }
}

TEST(ServiceConfig, ReadsTheServicesSectionAndLeavesMissingKeysEmpty)
{
    QTemporaryDir dir;
    const auto none = sky::ServiceConfig::load(dir.path().toStdString());
    EXPECT_TRUE(none.weather_base_url.empty());
    EXPECT_TRUE(none.weather_key.empty());

    spit(dir.filePath("services.ini").toStdString(),
         "[services]\nweather_base_url = http://127.0.0.1:8080/data/2.5\ncity_base_url=\"http://127.0.0.1:8081/api\"\n"
         "weather_key=abc123\ngeoip_base_url=http://127.0.0.1:8082\n");
    const auto c = sky::ServiceConfig::load(dir.path().toStdString());
    EXPECT_EQ(c.weather_base_url, "http://127.0.0.1:8080/data/2.5");
    EXPECT_EQ(c.city_base_url, "http://127.0.0.1:8081/api");
    EXPECT_EQ(c.weather_key, "abc123");
    EXPECT_EQ(c.geoip_base_url, "http://127.0.0.1:8082");
    EXPECT_TRUE(c.weather_icon_base_url.empty());
    EXPECT_TRUE(c.geoip_key.empty());
}

} // namespace
