#include "weather/lookup_outcomes.h"

#include <algorithm>

namespace sky::weather {

void LookupOutcomes::answered(const std::string& place, bool good, std::int64_t now)
{
    if (!records_.contains(place) && records_.size() >= kMaxPlaces) {
        const auto oldest = std::min_element(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
            return a.second.touched < b.second.touched;
        });
        records_.erase(oldest);
    }
    Record& r = records_[place];
    (good ? r.good : r.failed) = now;
    r.touched = now;
}

bool LookupOutcomes::offline(const std::string& place, std::int64_t last_good, std::int64_t now) const
{
    const auto it = records_.find(place);
    if (it == records_.end()) return false;
    const std::int64_t since = now - kOfflineSeconds;
    // A good answer said to be later than now came while the clock was ahead: it tells
    // nothing about the last ten minutes.
    const auto known = [now](std::int64_t t) { return t <= now ? t : 0; };
    const std::int64_t good = std::max(known(it->second.good), known(last_good));
    return it->second.failed >= since && it->second.failed > 0 && good < since;
}

} // namespace sky::weather
