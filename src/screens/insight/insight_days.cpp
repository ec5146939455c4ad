#include "screens/insight/insight_days.h"

#include "weather/pollen_levels.h"

#include <algorithm>

namespace sky::app::insight {

std::optional<double> pollen_level_of(const storage::DayWeather& w)
{
    std::optional<double> top;
    for (int t = 0; t < weather::kPollenTypes; ++t)
        if (const auto& v = w.pollen[static_cast<std::size_t>(t)]) {
            const double level = static_cast<double>(weather::pollen_level(static_cast<weather::PollenType>(t), *v));
            if (!top || level > *top) top = level;
        }
    return top;
}

SymptomSample symptom_sample(const storage::Diary& diary, int slot)
{
    SymptomSample s;
    s.slot = slot;
    if (slot < 0 || slot >= kSymptomSlots) return s;
    s.title = diary.titles[static_cast<std::size_t>(slot)];
    auto add = [&s](Factor f, double value, double level) {
        FactorSample& fs = s.factors[static_cast<std::size_t>(f)];
        fs.values.push_back(value);
        fs.levels.push_back(level);
    };
    for (const storage::DiaryEntry& day : diary.days) {
        const int level = day.level[static_cast<std::size_t>(slot)];
        if (level < 1 || !day.has_weather()) continue;
        ++s.days;
        const storage::DayWeather& w = day.weather;
        if (w.pressure_change_24h) add(Factor::pressure_change, *w.pressure_change_24h, level);
        add(Factor::pressure, *w.pressure, level);
        add(Factor::humidity, *w.humidity, level);
        add(Factor::temperature, *w.temperature, level);
        add(Factor::wind, *w.wind_speed, level);
        // A day without data is left out of its factor, never counted as none.
        if (const auto pollen = pollen_level_of(w)) add(Factor::pollen, *pollen, level);
        if (w.aqi) add(Factor::air_quality, *w.aqi, level);
    }
    return s;
}

std::vector<int> tracked_slots(const storage::Diary& diary)
{
    std::vector<int> out;
    for (int k = 0; k < kSymptomSlots; ++k) {
        const std::string& title = diary.titles[static_cast<std::size_t>(k)];
        if (title == "Undefined") continue;
        const bool recorded = std::any_of(diary.days.begin(), diary.days.end(), [k](const storage::DiaryEntry& d) {
            return d.level[static_cast<std::size_t>(k)] > 0;
        });
        if (title == "Unspecified" && !recorded) continue;
        out.push_back(k);
    }
    return out;
}

} // namespace sky::app::insight
