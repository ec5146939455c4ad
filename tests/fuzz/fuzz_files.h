#pragma once
// For the file targets: a data folder of the run's own, Qt's lines silenced (the reader
// warns about every odd line) and a check that stops the run on a broken promise.

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace sky::fuzz {

// A folder of its own, removed when the fuzzer exits (kept for the whole run, never
// freed); on tmpfs when there is one, since every save syncs the file to disk.
inline const std::string& data_dir()
{
    static const std::string* dir = [] {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            auto* d = new std::string(std::string(base) + "/sky-fuzz-XXXXXX");
            if (mkdtemp(d->data())) {
                std::atexit([] { std::filesystem::remove_all(data_dir()); });
                return d;
            }
            delete d;
        }
        std::abort();
    }();
    return *dir;
}

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The fuzzer's input as the whole file at `path`.
inline void write_input(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(static_cast<bool>(out), "writing the input");
}

} // namespace sky::fuzz
