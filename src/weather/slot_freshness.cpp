#include "weather/slot_freshness.h"

#include "app/core/app_context.h"
#include "weather/location_search_controller.h"

namespace sky::weather {

Freshness slot_freshness(Runtime& rt, int slot, bool local_times)
{
    if (slot < 0 || slot >= app::kLocationSlots) return {.never = true};
    const app::LocationTable& t = app::app_of(rt).state.location_table;
    const std::int64_t updated = t.location_updated[slot];
    const std::int64_t now = rt.clock().unix_now();
    const LocationSearchController* c = LocationSearchController::find(rt);
    const bool offline = c && c->outcomes.offline(t.location_name[slot], updated, now);
    if (local_times) return freshness_at(rt.clock(), updated, offline);
    Freshness f;
    f.never = updated <= 0;
    f.offline = offline;
    f.unknown = !f.never && updated > now;
    f.age_s = f.never || f.unknown ? 0 : now - updated;
    return f;
}

} // namespace sky::weather
