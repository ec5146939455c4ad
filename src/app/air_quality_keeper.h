#pragma once
// Keeps the home place's air quality and pollen for the whole run: asks for them at most
// once an hour while the home screen shows (at once for a new home place), keeps the
// latest good answer with the place it is for, and keeps it through failed answers, so a
// line once shown never goes blank. The HTTP layer reuses the answer and backs off after
// failures as it does for the weather.

#include "app/core/app_widget.h"
#include "weather/air_quality.h"

#include <cstdint>
#include <string>

namespace sky::app {

class AirQualityKeeper final : public AppWidget {
  public:
    static constexpr std::int64_t kAskEverySeconds = 3600;
    // After a failed answer; the HTTP layer's own pause (5 s doubling to 5 min) holds the
    // network back further.
    static constexpr std::int64_t kRetrySeconds = 60;
    static constexpr int kCheckFrames = 60; // once a second

    void on_create() override;
    void on_timer(int index) override;
    void on_http(const HttpResponse& r) override;

    // The latest good answer for the place of this full name; nullptr while none has come.
    const weather::AirQualityReport* report_for(const std::string& place) const;
    // Changes whenever a new answer is taken.
    int revision() const { return revision_; }

    // Delete all data: the answer and the place it is for are forgotten.
    void forget();

    // Asks now if it is due (the home screen calls this on entry; the timer every second).
    void ask_when_due();

  private:
    weather::AirQualityReport report_;
    std::string place_;       // the place report_ is for
    int get_ = -1;            // the request on its way
    std::string asked_place_; // the place last asked for
    std::int64_t asked_ = 0;  // Unix seconds of that ask
    bool failed_ = false;     // its answer failed
    int revision_ = 0;
};

// Creates the keeper once; later calls do nothing.
void ensure_air_quality_keeper(Runtime& rt);

} // namespace sky::app
