// Private files: a folder only its owner enters, files only its owner reads whatever the
// umask, missing parents the owner can go on into, a link to the user's own folder
// followed, a symlink at a file's name replaced rather than written through, and all or
// nothing.

#include "platform/private_file.h"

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

// Missing parents (a new user's ~/Documents) take the umask for others but always let
// their owner in: a umask without the owner's write bit must not leave the next level
// impossible to make.
TEST(PrivateFiles, MissingParentsAreMadeSoTheirOwnerCanGoOn)
{
    struct Case {
        mode_t umask, parent;
    };
    for (const Case c : {Case{0022, 0755}, Case{0077, 0700}, Case{0277, 0700}, Case{0227, 0750}, Case{0, 0755}}) {
        QTemporaryDir tmp;
        const std::string home = tmp.path().toStdString();
        const std::string dir = home + "/new/Documents/Skyease";
        const mode_t old = ::umask(c.umask);
        std::string error;
        const bool made = make_private_dir(dir, error);
        ::umask(old);
        ASSERT_TRUE(made) << "umask " << std::oct << c.umask << ": " << error;
        EXPECT_EQ(mode_of(home + "/new"), static_cast<int>(c.parent)) << "umask " << std::oct << c.umask;
        EXPECT_EQ(mode_of(home + "/new/Documents"), static_cast<int>(c.parent)) << "umask " << std::oct << c.umask;
        EXPECT_EQ(mode_of(dir), 0700) << "umask " << std::oct << c.umask;
    }
    // A parent the user already has keeps its mode.
    QTemporaryDir tmp;
    const std::string docs = tmp.path().toStdString() + "/Documents";
    ASSERT_EQ(::mkdir(docs.c_str(), 0750), 0);
    ASSERT_EQ(::chmod(docs.c_str(), 0750), 0);
    std::string error;
    ASSERT_TRUE(make_private_dir(docs + "/Skyease/", error)) << error;
    EXPECT_EQ(mode_of(docs), 0750);
    EXPECT_EQ(mode_of(docs + "/Skyease"), 0700);
}

// The folder may be a link to a folder elsewhere (the user moved their documents): it is
// followed, its target made private; a link to a file or to nothing is no folder.
TEST(PrivateFiles, AFolderThatIsALinkToTheUsersOwnFolderIsFollowed)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string real = root + "/elsewhere/skyease-exports";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(real)));
    ASSERT_EQ(::chmod(real.c_str(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/Documents")));
    const std::string link = root + "/Documents/Skyease";
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    std::string error;
    ASSERT_TRUE(make_private_dir(link, error)) << error;
    ASSERT_TRUE(write_private_files({{link + "/a.csv", "1,2\r\n"}}, error)) << error;
    EXPECT_EQ(mode_of(real), 0700);
    EXPECT_EQ(read(real + "/a.csv"), "1,2\r\n");
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the user's link stays";

    // A folder reached through a linked parent is made in the parent's target.
    ASSERT_EQ(::symlink((root + "/elsewhere").c_str(), (root + "/Moved").c_str()), 0);
    ASSERT_TRUE(make_private_dir(root + "/Moved/Skyease", error)) << error;
    EXPECT_EQ(mode_of(root + "/elsewhere/Skyease"), 0700);

    QFile file(QString::fromStdString(root + "/a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::symlink((root + "/a-file").c_str(), (root + "/to-file").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/nowhere").c_str(), (root + "/dangling").c_str()), 0);
    EXPECT_FALSE(make_private_dir(root + "/to-file", error));
    EXPECT_FALSE(make_private_dir(root + "/dangling", error));
    EXPECT_NE(error.find("dangling"), std::string::npos) << error;

    // Someone else's folder is not followed (only root can hand a folder to another user).
    if (::geteuid() == 0) {
        const std::string theirs = root + "/theirs";
        ASSERT_EQ(::mkdir(theirs.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(theirs.c_str(), 0777), 0);
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::symlink(theirs.c_str(), (root + "/planted").c_str()), 0);
        EXPECT_FALSE(make_private_dir(root + "/planted", error));
        EXPECT_NE(error.find("not yours"), std::string::npos) << error;
        EXPECT_EQ(mode_of(theirs), 0777) << "left as it was";
    }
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
    EXPECT_FALSE(make_private_dir("/", error)) << "never the root folder";
}

} // namespace
} // namespace sky
