#include "app/slot_freshness.h"

#include "app/core/app_context.h"
#include "app/location_search_controller.h"
#include "weather/slot_freshness.h"

namespace sky::app {

weather::Freshness slot_freshness(Runtime& rt, int slot, bool local_times)
{
    const LocationSearchController* c = LocationSearchController::find(rt);
    return weather::slot_freshness(app_of(rt).state.location_table, slot, rt.clock(), c ? &c->lookups().outcomes : nullptr,
                                   local_times);
}

} // namespace sky::app
