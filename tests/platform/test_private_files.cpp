// Private files: a folder only its owner enters, files only its owner reads whatever the
// umask, a symlink at a name replaced rather than written through, and all or nothing.

#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {
namespace {

int mode_of(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

std::string read(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

TEST(PrivateFiles, FolderAndFilesAreTheOwnersAloneWhateverTheUmask)
{
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString() + "/Documents/Skyease";
    const mode_t old = ::umask(0277); // would leave a new file read-only
    std::string error;
    const bool made = make_private_dir(dir, error);
    const bool written = made && write_private_files({{dir + "/a.csv", "1,2\r\n"}, {dir + "/b.png", "png"}}, error);
    ::umask(old);
    ASSERT_TRUE(made) << error;
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(mode_of(dir), 0700);
    EXPECT_EQ(mode_of(dir + "/a.csv"), 0600);
    EXPECT_EQ(mode_of(dir + "/b.png"), 0600);
    EXPECT_EQ(read(dir + "/a.csv"), "1,2\r\n");
    // An existing folder that others could enter is closed.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_TRUE(make_private_dir(dir, error)) << error;
    EXPECT_EQ(mode_of(dir), 0700);
}

TEST(PrivateFiles, ASymlinkAtTheNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    const std::string other = dir + "/someone_elses.txt";
    QFile f(QString::fromStdString(other));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    ASSERT_EQ(::symlink(other.c_str(), (dir + "/export.csv").c_str()), 0);
    std::string error;
    ASSERT_TRUE(write_private_files({{dir + "/export.csv", "new"}}, error)) << error;
    EXPECT_EQ(read(other), "keep me");
    EXPECT_EQ(read(dir + "/export.csv"), "new");
    EXPECT_EQ(mode_of(dir + "/export.csv"), 0600); // a plain file now
}

TEST(PrivateFiles, OneNameThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    QFile f(QString::fromStdString(dir + "/a.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    QDir().mkpath(QString::fromStdString(dir + "/b.png")); // a folder where the picture goes
    std::string error;
    EXPECT_FALSE(write_private_files({{dir + "/a.csv", "new"}, {dir + "/b.png", "png"}}, error));
    EXPECT_NE(error.find("b.png"), std::string::npos) << error;
    EXPECT_EQ(read(dir + "/a.csv"), "old");
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files).size(), 1) << "no temporaries left";

    // A folder that cannot be made: a file stands at its name.
    EXPECT_FALSE(make_private_dir(dir + "/a.csv", error));
    EXPECT_FALSE(make_private_dir("", error));
}

} // namespace
} // namespace sky
