// The whole diary as the insight and the export read it: any save file reads without a
// fault, its days sections of the file in date order, one each, every level 0 to 4, every
// weather value a finite number; read in slices it is the same diary.
#include "fuzz_files.h"
#include "platform/ini_file.h"
#include "storage/diary.h"
#include "storage/save_file.h"

#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace st = sky::storage;

using sky::fuzz::check;
using sky::fuzz::data_dir;
using sky::fuzz::quiet;

bool finite_or_none(const std::optional<double>& v) { return !v || std::isfinite(*v); }

int order(const sky::DateTime& d) { return d.year * 1000 + d.day_of_year(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qInstallMessageHandler(quiet);
    const std::string path = st::savefile_path(data_dir());
    sky::fuzz::write_input(path, data, size);
    const st::Diary diary = st::diary_load(data_dir());
    const sky::IniFile ini(path);
    for (std::size_t i = 0; i < diary.days.size(); ++i) {
        const st::DiaryEntry& d = diary.days[i];
        check(ini.section_exists(st::day_section(d.date)), "a day is a section of the file");
        if (i > 0) check(order(diary.days[i - 1].date) < order(d.date), "days in date order, one each");
        for (const int level : d.level)
            check(level >= 0 && level <= 4, "level in range");
        const st::DayWeather& w = d.weather;
        check(finite_or_none(w.temperature) && finite_or_none(w.pressure) && finite_or_none(w.humidity) &&
                  finite_or_none(w.wind_speed) && finite_or_none(w.clouds) && finite_or_none(w.condition) &&
                  finite_or_none(w.time) && finite_or_none(w.pressure_change_24h),
              "weather values finite");
    }

    // In slices of one section, as a screen reads it over frames.
    st::DiaryReader reader(data_dir());
    for (std::size_t n = 0; n < 100000 && !reader.step(1); ++n) {}
    check(reader.done(), "the reader ends");
    const st::Diary sliced = reader.take();
    check(sliced.titles == diary.titles && sliced.days.size() == diary.days.size(), "sliced alike");
    for (std::size_t i = 0; i < diary.days.size(); ++i)
        check(sliced.days[i].date == diary.days[i].date && sliced.days[i].level == diary.days[i].level,
              "sliced days alike");
    return 0;
}
