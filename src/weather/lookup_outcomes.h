#pragma once
// How the lookups of each place fared lately, so a screen can tell "every request of the
// last ten minutes failed" (the device is offline, or the service is down) from weather
// that is merely old. Kept in memory only, per place by its full name, for at most
// kMaxPlaces places (the least recently answered are forgotten first).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace sky::weather {

class LookupOutcomes {
  public:
    static constexpr std::int64_t kOfflineSeconds = 10 * 60;
    static constexpr std::size_t kMaxPlaces = 64;

    // An answer in the place's lookup chain arrived at `now` (Unix seconds): good (its
    // weather fetched now and taken) or failed (no answer, an error, nothing decodable).
    void answered(const std::string& place, bool good, std::int64_t now);

    // Every request for the place within the last kOfflineSeconds failed, and there was one:
    // a failure recorded then, and no good answer then, neither recorded here nor
    // `last_good` (the slot's own time of its last good answer, which may be from an
    // earlier run). A good answer later than now is no good answer in that window.
    bool offline(const std::string& place, std::int64_t last_good, std::int64_t now) const;

  private:
    struct Record {
        std::int64_t good = 0, failed = 0; // Unix seconds of the latest of each; 0 none
        std::int64_t touched = 0;
    };
    std::map<std::string, Record> records_;
};

} // namespace sky::weather
