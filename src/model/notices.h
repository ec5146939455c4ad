#pragma once
// Short messages for the user ("Your diary could not be saved…"), queued by any part of
// the app and shown one at a time by the notice banner. A text already queued or on
// screen is not queued again, so a failure repeated every frame is said once.

#include <deque>
#include <string>

namespace sky::app {

struct Notices {
    std::deque<std::string> pending;
    std::string showing; // the text on screen now; empty when none

    void post(std::string text);
};

inline void Notices::post(std::string text)
{
    if (text.empty() || text == showing) return;
    for (const auto& p : pending)
        if (p == text) return;
    pending.push_back(std::move(text));
}

// Said once a run by the home screen while no weather key is set.
inline constexpr const char* kNoticeAddWeatherKey = "Add your weather key in Settings";

// The one text for a save that failed, so every screen says it alike.
inline constexpr const char* kNoticeSaveFailed = "Could not save your data. Is the storage full?";

// Said at start when the save file is there but cannot be read ("savefile.ini is a folder").
inline std::string notice_save_file_unreadable(const std::string& reason)
{
    return "Your saved data could not be read: " + reason + ". Changes will not be saved.";
}

// Said at start when the data folder's lock cannot be taken over ("/…/skyease.lock is a folder").
inline std::string notice_data_dir_not_lockable(const std::string& reason)
{
    return "Your data folder could not be locked: " + reason + ". Another copy of the app could change your data too.";
}

} // namespace sky::app
