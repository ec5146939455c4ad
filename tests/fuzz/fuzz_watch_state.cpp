// The background watcher's own file: any bytes read without a fault into samples oldest
// first, one an hour, each a pressure (one later than now is kept, as the history keeps
// it); saved and read again they are the same.
#include "fuzz_files.h"
#include "storage/watch_state_file.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

namespace st = sky::storage;
using sky::fuzz::check;
using sky::fuzz::data_dir;

constexpr std::int64_t kNow = 1798970000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qInstallMessageHandler(sky::fuzz::quiet);
    const std::string path = st::watch_state_path(data_dir());
    sky::fuzz::write_input(path, data, size);
    const st::WatchState w = st::watch_state_load(data_dir(), kNow);
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        check(sky::weather::pressure_plausible(w.samples[i].hpa), "a sample is a pressure");
        if (i > 0) check(w.samples[i - 1].time / 3600 < w.samples[i].time / 3600, "one an hour, oldest first");
    }
    check(w.failures >= 0 && w.warned.fall >= 0, "counts and falls in range");
    if (!st::watch_state_save(data_dir(), w)) return 0; // a file the reader refused to overwrite
    const st::WatchState again = st::watch_state_load(data_dir(), kNow);
    check(again.place == w.place && again.samples == w.samples && again.warned == w.warned &&
              again.failures == w.failures && again.retry_at == w.retry_at,
          "read back the same");
    return 0;
}
