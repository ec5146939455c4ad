#include "app/air_quality_keeper.h"

#include "app/location_search_controller.h"
#include "weather/air_quality_decoder.h"

namespace sky::app {

void AirQualityKeeper::on_create()
{
    persistent = true;
    timer[0] = kCheckFrames;
}

void AirQualityKeeper::on_timer(int index)
{
    if (index != 0) return;
    ask_when_due();
    timer[0] = kCheckFrames;
}

const weather::AirQualityReport* AirQualityKeeper::report_for(const std::string& place) const
{
    return report_.ok && !place.empty() && place == place_ ? &report_ : nullptr;
}

void AirQualityKeeper::ask_when_due()
{
    const AppState& s = st();
    if (!on_screen(rt(), ScreenId::rm_main) || s.mainscreen_emptystate_show == 1 || !in_location_table(s.location_home)) return;
    if (get_ != -1) return; // one at a time; every request ends, at worst timed out
    const std::string& name = s.location_table[s.location_home].location_name;
    if (name.empty()) return;
    const std::int64_t now = rt().clock().unix_now();
    if (name == asked_place_ && asked_ <= now) { // a clock set back asks anew
        const std::int64_t wait = failed_ ? kRetrySeconds : kAskEverySeconds;
        if (now - asked_ < wait) return;
    }
    auto* lookup = app::LocationSearchController::find(rt());
    if (!lookup) return;
    const int id = lookup->air_quality_slot(s.location_home);
    if (id == -1) return; // the lookup has not found the place yet, or it has no coordinates
    get_ = id;
    rt().route_http(id, *this);
    asked_ = now;
    asked_place_ = name;
    failed_ = false;
}

void AirQualityKeeper::on_http(const HttpResponse& r)
{
    if (r.id < 0 || r.id != get_) return;
    get_ = -1;
    weather::AirQualityReport report = weather::air_quality_decode(r.body);
    if (!report.ok) {
        failed_ = true; // what was shown stays
        return;
    }
    report_ = std::move(report);
    place_ = asked_place_;
    ++revision_;
}

void AirQualityKeeper::forget()
{
    report_ = {};
    place_.clear();
    get_ = -1; // an answer still on its way is not taken
    asked_place_.clear();
    asked_ = 0;
    failed_ = false;
    ++revision_;
}

void ensure_air_quality_keeper(Runtime& rt)
{
    if (!rt.exists<AirQualityKeeper>()) rt.create<AirQualityKeeper>(app_of(rt).state.layers.LAYER_debug, 0, 0);
}

} // namespace sky::app
