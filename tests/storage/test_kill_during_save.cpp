// Crash safety: a process saving in a loop is killed at random moments; the save file
// always reads back as one whole state, the last one saved or the one being saved.

#include "crash/generation_state.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using sky::test::generation_in;

TEST(KillDuringSave, EveryKillLeavesTheOldOrTheNewWholeFile)
{
    // On tmpfs when there is one: a kill tests the rename, not the disk's sync time (15 ms
    // a save on ext4 would let too few saves finish between kills).
    QTemporaryDir shm(QStringLiteral("/dev/shm/sky-kill-XXXXXX"));
    QTemporaryDir fallback;
    const QTemporaryDir& tmp = shm.isValid() ? shm : fallback;
    std::string data = tmp.filePath("data").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data)));
    std::mt19937 random(20260615);
    std::uniform_int_distribution<int> delay_us(0, 8000);

    constexpr int kKills = 1000;
    int last = 0;
    int new_states = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        std::string first = std::to_string(last + 1);
        std::string program = SKYEASE_SAVE_LOOP;
        char* argv[] = {program.data(), data.data(), first.data(), nullptr};
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        posix_spawn_file_actions_t fds;
        posix_spawn_file_actions_init(&fds);
        posix_spawn_file_actions_adddup2(&fds, ready[1], 3);
        posix_spawn_file_actions_addclose(&fds, ready[0]);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &fds, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&fds);
        close(ready[1]);
        ASSERT_EQ(spawned, 0);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver must die by the kill";

        const int g = generation_in(data);
        ASSERT_NE(g, -1) << "after kill " << kill << " the file is no whole state";
        ASSERT_GE(g, last) << "after kill " << kill << " an older state came back";
        new_states += g > last ? 1 : 0;
        last = g;
    }
    // Kills landed both before the first save had finished and after some had, and some
    // in the middle of a save, leaving its temporary file behind. How many saves finish
    // between kills depends on the machine's load, so the bound is loose.
    EXPECT_GT(new_states, kKills / 20);
    EXPECT_LT(new_states, kKills);
    EXPECT_GT(QDir(QString::fromStdString(data)).entryList(QDir::Files).size(), 1);
}

} // namespace
