// The include check on a tiny tree of its own: a good tree passes, and each kind of bad
// include, a file of no row and a build that disagrees with the table are named.
#include "include_check.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::include_check {
namespace {

constexpr const char* kTable = R"(# lowest first
base     lib_base     base :
data     lib_data     data : base
screen_a lib_a        screens/a : data
screen_b lib_b        screens/b : data
data     lib_data     base/odd.* : base   # a file of a folder moved up a row
root     lib_root     root.cpp : screen_a screen_b
)";

class FakeTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        src_ = dir_.path().toStdString();
        write("layers.txt", kTable);
        write("base/types.h", "#pragma once\n#include <string>\n");
        write("base/odd.h", "#pragma once\n#include \"data/model.h\"\n");
        write("data/model.h", "#pragma once\n#include \"base/types.h\"\n");
        write("screens/a/a.cpp", "#include \"data/model.h\"\n#include \"base/types.h\"\n");
        write("screens/b/b.cpp", "#include \"data/model.h\"\n");
        write("root.cpp", "#include \"screens/a/a.cpp\"\n#include \"screens/b/b.cpp\"\n");
    }
    void write(const std::string& path, const std::string& text)
    {
        const std::filesystem::path p = src_ / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::vector<std::string> findings() const
    {
        std::vector<std::string> out;
        for (const Finding& f : check_tree(src_, read_table(kTable)).findings) out.push_back(to_string(f));
        return out;
    }

    QTemporaryDir dir_;
    std::filesystem::path src_;
};

TEST_F(FakeTree, AGoodTreePasses)
{
    const TreeReport r = check_tree(src_, read_table(kTable));
    EXPECT_TRUE(r.findings.empty()) << to_string(r.findings.front());
    EXPECT_EQ(r.files, 6);
    EXPECT_EQ(r.includes, 7);
}

TEST_F(FakeTree, BadIncludesAreNamedByFileAndLine)
{
    struct Case {
        const char* file;
        const char* text;
        const char* finding;
    };
    const Case cases[] = {
        {"base/types.h", "#pragma once\n\n#include \"data/model.h\"\n",
         "src/base/types.h:3: #include \"data/model.h\" runs up from base to data (base may include base)"},
        {"screens/a/a.cpp", "  #  include \"screens/b/b.cpp\" // a sibling\n",
         "src/screens/a/a.cpp:1: #include \"screens/b/b.cpp\" runs across from screen_a to screen_b (screen_a may "
         "include base data screen_a)"},
        {"data/model.h", "#include \"screens/a/a.cpp\"\n",
         "src/data/model.h:1: #include \"screens/a/a.cpp\" runs up from data to screen_a (data may include base "
         "data)"},
        {"screens/b/b.cpp", "#include \"base/gone.h\"\n", "src/screens/b/b.cpp:1: #include \"base/gone.h\" is no file "
                                                           "under src/"},
    };
    for (const Case& c : cases) {
        SetUp();
        write(c.file, c.text);
        EXPECT_EQ(findings(), std::vector<std::string>{c.finding}) << c.file;
    }
}

TEST_F(FakeTree, AFileOfNoRowIsNamed)
{
    write("stray/loose.cpp", "#include \"base/types.h\"\n");
    EXPECT_EQ(findings(), std::vector<std::string>{"src/stray/loose.cpp: belongs to no row of src/layers.txt"});
}

TEST(LayerTable, APatternClaimsBeforeAFolderAndADeeperFolderBeforeAShallower)
{
    const Table t = read_table("a la x :\nb lb x/y : a\nc lc x/*.h : b\n");
    ASSERT_TRUE(t.errors.empty());
    EXPECT_EQ(row_of(t, "x/f.cpp"), "a");
    EXPECT_EQ(row_of(t, "x/f.h"), "c");
    EXPECT_EQ(row_of(t, "x/y/f.cpp"), "b");
    EXPECT_EQ(row_of(t, "x/y/f.h"), "b"); // '*' stays within one name
    EXPECT_EQ(row_of(t, "xy/f.cpp"), "");
    EXPECT_EQ(reachable(t, "c"), (std::set<std::string>{"a", "b", "c"}));
}

TEST(LayerTable, RowsMayLinkOnlyRowsAboveThemInTheTable)
{
    const Table t = read_table("a la x : b\nb lb y : a\nc lc z\nb lother w : a\n");
    EXPECT_EQ(t.errors, (std::vector<std::string>{
                            "layers.txt:1: a links b, which is no row above it",
                            "layers.txt:3: a row is \"name library source... : link...\"",
                            "layers.txt:4: b again, with another library or other links",
                        }));
}

TEST(BuildRecord, AgreesOnlyWhenTheLibrariesLinkWhatTheTableSays)
{
    const Table t = read_table(kTable);
    const std::vector<std::string> files{"base/types.h", "base/odd.h", "root.cpp"};
    const std::string same = "file base/types.h base\nfile base/odd.h data\nfile root.cpp root\n"
                             "links base lib_base Qt6::Core\nlinks data lib_data lib_base\n"
                             "links screen_a lib_a lib_data\nlinks screen_b lib_b lib_data\n"
                             "links root lib_root lib_a lib_b\n";
    EXPECT_TRUE(check_built(t, same, files).empty());

    std::string extra = same;
    extra.replace(extra.find("lib_a lib_data"), 14, "lib_a lib_data lib_b"); // a screen linking its sibling
    std::vector<std::string> found;
    for (const Finding& f : check_built(t, extra, files)) found.push_back(to_string(f));
    EXPECT_EQ(found, std::vector<std::string>{"src/layers.txt: the build's lib_a links the rows data screen_b; the "
                                              "table says lib_a links data"});

    std::string moved = same;
    moved.replace(moved.find("base/odd.h data"), 15, "base/odd.h base");
    found.clear();
    for (const Finding& f : check_built(t, moved + "", {"base/odd.h", "base/new.h"})) found.push_back(to_string(f));
    EXPECT_EQ(found, (std::vector<std::string>{"src/base/odd.h: the build puts it in base, the table in data",
                                               "src/base/new.h: is not in the build's record (run cmake again)"}));
}

} // namespace
} // namespace sky::include_check
