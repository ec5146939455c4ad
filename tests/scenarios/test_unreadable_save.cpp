// A save file that is there but cannot be read (a folder or a FIFO at its path, no read
// permission, more keys than the reader takes): said at start, the home screen's empty
// state in place of the first-use welcome, and the file left as it is for the whole run,
// every save skipped without a "could not save" notice.
#include "app/app.h"
#include "app/screen_navigation.h"
#include "app/splash_logo.h"
#include "harness/harness.h"
#include "model/notices.h"
#include "storage/save_file.h"
#include "support/scenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace sky::app {
namespace {

using test::Harness;

constexpr double kCardX = 540, kTemperatureRowY = 240 + 165; // the settings card's units row

bool queued_or_shown(const Notices& n, const std::string& text)
{
    return n.showing == text || std::find(n.pending.begin(), n.pending.end(), text) != n.pending.end();
}

std::string many_keys()
{
    std::string text = "[General]\nHaveUsed=\"true\"\n[Location]\nLocations Count=2\n[Pile]\n";
    for (int i = 0; i <= 100000; ++i) text += "K " + std::to_string(i) + "=1\n";
    return text;
}

struct Case {
    const char* name;
    std::function<bool(const std::string& path)> make; // false: not possible here
    const char* reason;
};

TEST(UnreadableSaveFile, IsSaidAtStartShownAsTheEmptyHomeAndNeverWritten)
{
    const Case cases[] = {
        {"a folder", [](const std::string& p) { return QDir().mkpath(QString::fromStdString(p)); },
         "savefile.ini is a folder"},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         "savefile.ini is not a plain file"},
        {"more keys than the reader takes",
         [](const std::string& p) {
             QFile f(QString::fromStdString(p));
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray::fromStdString(many_keys())) > 0;
         },
         "savefile.ini has more than 100000 entries"},
        {"no read permission",
         [](const std::string& p) {
             QFile f(QString::fromStdString(p));
             // Root reads any file: the case then says nothing.
             return ::geteuid() != 0 && f.open(QIODevice::WriteOnly) && f.write("[General]\nHaveUsed=\"true\"\n") > 0 &&
                    ::chmod(p.c_str(), 0) == 0;
         },
         "no permission to read savefile.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h({.boot = false});
        const std::string path = h.savefile_path();
        if (!c.make(path)) continue;
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        install(h.rt());
        h.rt().start(kFirstScreen.text());
        h.step(3);

        const std::string said = notice_save_file_unreadable(c.reason);
        EXPECT_TRUE(queued_or_shown(h.state().notices, said)) << h.state().notices.showing;
        EXPECT_EQ(h.rt().screen(), "rm_main") << "no first-use welcome";
        EXPECT_EQ(h.state().mainscreen_emptystate_show, 1);
        EXPECT_FALSE(h.rt().exists<SplashLogo>());

        // Leaving the empty home and switching a unit would both save; neither touches the file.
        ASSERT_NO_FATAL_FAILURE(test::enter_screen(h, 4, 70)); // settings
        h.tap(kCardX, kTemperatureRowY);
        h.step();
        EXPECT_EQ(h.state().temperature_units, "f") << "the switch still works for this run";
        EXPECT_FALSE(queued_or_shown(h.state().notices, kNoticeSaveFailed));

        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(QDir(QString::fromStdString(h.data_dir())).entryList(QDir::Files | QDir::System).size(),
                  QFileInfo(QString::fromStdString(path)).isDir() ? 0 : 1)
            << "no other file written beside it";
        ::chmod(path.c_str(), 0600); // so the harness can clear its folder
    }
}

// A lock in the data folder that cannot be replaced (a folder in its place) is said in
// the window with its path, as an unreadable save file is; the app goes on.
TEST(UnreadableSaveFile, ALockThatCannotBeTakenOverIsSaidWithItsPath)
{
    const std::string reason = "/home/someone/.local/share/skyease/skyease.lock is a folder";
    for (const bool night : {false, true}) {
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0},
                   .savefile = "[General]\nHaveUsed=\"true\"\n",
                   .data_dir_lock_problem = reason});
        h.step(3);
        const std::string said = notice_data_dir_not_lockable(reason);
        EXPECT_NE(said.find(reason), std::string::npos);
        EXPECT_TRUE(queued_or_shown(h.state().notices, said)) << h.state().notices.showing;
        EXPECT_EQ(h.rt().screen(), "rm_main");
        h.step(60);
        EXPECT_EQ(h.state().notices.showing, said);
        h.render_png(night ? "lock_not_taken_night" : "lock_not_taken_day");
    }
}

} // namespace
} // namespace sky::app
