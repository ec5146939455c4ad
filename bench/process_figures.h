#pragma once
// What a process costs, read from the kernel: CPU time, resident memory and wake-ups,
// shared by the window benchmarks so that the app and the floor are measured alike.

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <time.h>

namespace sky::bench {

// A memory figure of /proc/self/status (its field name with the colon), in MB.
inline double status_mb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

inline double resident_mb() { return status_mb("VmRSS:"); }
inline double peak_resident_mb() { return status_mb("VmHWM:"); }

// User and system time of every thread, in seconds.
inline double cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Times any thread of the process went to sleep and was woken again (its voluntary
// context switches), summed over the threads alive now: Qt's event thread counts too.
inline long long wakeups()
{
    long long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream status(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atoll(line.c_str() + 24);
    }
    closedir(tasks);
    return total;
}

// Nanoseconds on the clock every process of the machine shares.
inline long long monotonic_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace sky::bench
