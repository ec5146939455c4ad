#pragma once
// The home screen's controller: builds the home screen, keeps the home place fresh through
// the lookup controller and re-assesses its weather on a fixed cadence; on a first use it
// shows the empty state instead, where a tap opens the place picker.

#include "app/core/app_widget.h"
#include "app/home_refresh.h"
#include "app/location_search_controller.h"

namespace sky::app {

class RmMainController final : public AppWidget, public HomeRefresh, public LookupAsker {
public:
    static constexpr const char* kEmptyStateImage = "spr_main_emptystate"; // frame 0 day, 1 night
    // Frame timers: the lookup's signals are acted on by 0, 3 and 4 (which also refreshes).
    static constexpr int kSearchAnswered = 0;
    static constexpr int kInfoAnswered = 3;
    static constexpr int kRefresh = 4;
    static constexpr int kFirstRefreshFrames = 15;
    static constexpr int kRefreshFrames = 90;

    void on_create() override;
    void on_timer(int index) override;
    void on_lookup_signal(weather::LookupSignal s, int frames) override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    bool describe(Accessible& out) const override;
    void refresh_in(int frames) override { timer[kRefresh] = frames; }

    // The assessment of the home slot's values as they stand, applied to the weather icon,
    // the weather picture, the backdrop colour and the day card. A place whose weather
    // never came is not judged: no icon, no picture, and a card saying it has no weather.
    void weather_determine();

    // 1 when the controller was created in the first-use state.
    int emptystate = 0;

private:
    bool home_has_weather() const;
    void search_home();
};

// Opens the place picker (the add-location popup) unless one is open.
void open_add_location_popup(Runtime& rt);

// The home screen's choreographies. The closing one also serves the settings screen.
void roomtransition_main_open(Runtime& rt);
void roomtransition_main_close(Runtime& rt, ScreenId target);

} // namespace sky::app
