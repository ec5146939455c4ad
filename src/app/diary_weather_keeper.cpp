#include "app/diary_weather_keeper.h"

#include "app/air_quality_keeper.h"
#include "app/core/app_context.h"
#include "app/save_notice.h"
#include "storage/save_file.h"
#include "weather/pollen_outlook.h"
#include "weather/pressure_trend.h"

namespace sky::app {

std::optional<storage::DiaryWeather> home_diary_weather(Runtime& rt, const weather::PressureHistory& history)
{
    const AppState& s = app_of(rt).state;
    const int h = s.location_home;
    if (!in_location_table(h)) return std::nullopt;
    const auto& t = s.location_table;
    const std::int64_t now = rt.clock().unix_now(), at = t[h].location_updated;
    if (at <= 0 || at > now || now - at > kDiaryRecentAnswerSeconds) return std::nullopt;
    if (t[h].location_condition == 0) return std::nullopt; // values loaded from the file, not an answer of this run
    storage::DiaryWeather w;
    w.temperature = t[h].location_temperature;
    w.pressure = t[h].location_pressure;
    w.humidity = t[h].location_humidity;
    w.wind_speed = t[h].location_wind_speed;
    w.clouds = t[h].location_clouds;
    w.condition = t[h].location_condition;
    w.place = t[h].location_name;
    w.time = at;
    w.pressure_change_24h = history.change(w.place, now, weather::kTrendDaySeconds);
    if (const auto* air = rt.first<AirQualityKeeper>())
        if (const weather::AirQualityReport* r = air->report_for(w.place)) w.air = weather::today_maxima(*r, now);
    return w;
}

void diary_weather_fill_today(Runtime& rt, const weather::PressureHistory& history)
{
    const auto w = home_diary_weather(rt, history);
    if (!w) return;
    AppState& s = app_of(rt).state;
    const DateTime today = rt.clock().now();
    const storage::DiaryDay day = storage::diary_day(rt.data_dir(), s, today);
    // Only a day whose entry is stored and still waits for its weather.
    if (!day.exists || day.has_weather) return;
    notice_if_not_saved(s, storage::diary_weather_save(rt.data_dir(), s, today, *w));
}

} // namespace sky::app
