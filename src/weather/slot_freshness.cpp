#include "weather/slot_freshness.h"

#include "weather/slot_values.h"

namespace sky::weather {

Freshness slot_freshness(const app::LocationTable& t, int slot, const Clock& clock, const LookupOutcomes* outcomes,
                         bool local_times)
{
    if (!app::in_location_table(slot)) return {.never = true};
    const std::int64_t updated = t[slot].location_updated;
    const std::int64_t now = clock.unix_now();
    const bool offline = outcomes && outcomes->offline(t[slot].location_name, updated, now);
    // An older save file holds values without their time: they are shown, so said to be old.
    const bool unknown_time = updated <= 0 && slot_has_weather(t, slot);
    if (local_times) {
        Freshness f = freshness_at(clock, updated, offline);
        f.unknown_time = unknown_time;
        return f;
    }
    Freshness f;
    f.never = updated <= 0;
    f.unknown_time = unknown_time;
    f.offline = offline;
    f.later_than_now = !f.never && updated > now;
    f.age_s = f.never || f.later_than_now ? 0 : now - updated;
    return f;
}

} // namespace sky::weather
