#pragma once
// One run of the background watcher, skyease-watch: read the save file (never writing it),
// take the home place's current pressure as a sample, fetch its forecast when the last one
// is 3 hours old, and when the coming 24-h fall reaches the "Pressure Alert" threshold tell
// it once as a desktop notification. What it keeps goes to its own file (watch.ini).
// Everything outside comes in through WatchDevices, so tests drive a run with their own
// clock, HTTP client and notification server.

#include "platform/clock.h"
#include "platform/desktop_notifier.h"
#include "platform/http_client.h"

#include <functional>
#include <string>
#include <string_view>

namespace sky::watch {

struct WatchPaths {
    std::string data_dir;        // the save file's folder; the watcher's file goes there too
    std::string config_dir;      // the user's services.ini
    std::string config_defaults; // the installed services.ini; empty: none
};

struct WatchDevices {
    const Clock& clock;
    HttpClient& http;
    // Waits until the HTTP client may have something new (the event loop's turn).
    std::function<void()> wait;
    DesktopNotifier& notifier;
    // The app counts as open only when it answers on its socket.
    std::function<bool()> app_open;
};

enum class WatchEnd {
    told,           // a notification was sent
    nothing_due,    // no fall to tell (none, too small, or already told)
    quiet_hours,    // 22:00 to 07:00: nothing told
    alert_off,      // "Pressure Alert" is Off: samples kept, nothing told
    app_open,       // the app is open: it keeps the pressure and tells it on screen
    unreadable,     // the save file (or the watcher's own file) is there but cannot be read
    switched_off,   // "Warn me while closed" is off in the save file: nothing asked
    no_place,       // no home place yet
    place_unknown,  // the city service does not know the home place
    no_service,     // no weather service configured
    service_failed, // an ask failed or was answered with nonsense
    backing_off,    // waiting out a pause after failures: nothing asked
    not_told,       // the notification server did not take it
    not_stored,     // the watcher's file could not be written
};

// The journal's line for each end: what happened, never a key or an address.
std::string_view watch_end_text(WatchEnd e);

WatchEnd watch_run(const WatchPaths& paths, WatchDevices& devices);

// "Brighton: pressure will fall 7 hPa by 18:00 tomorrow": the day card's words after the
// place's name.
std::string watch_body(std::string_view place, std::string_view fall_line);

inline constexpr const char* kWarningSummary = "Pressure falling";
inline constexpr const char* kWarningCategory = "x-skyease.pressure";
inline constexpr int kAnswerWaitTurns = 100000; // turns of the event loop per answer, at most

} // namespace sky::watch
