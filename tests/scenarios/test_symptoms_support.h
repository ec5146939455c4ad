#pragma once
// Shared by the symptom tracker's tests: a diary in the save file, the way onto the tracker
// and today's entry, and where the screens put things (px on the 1080 x 1920 canvas).

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "platform/ini_file.h"
#include "storage/save_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace sky::app::symptoms_test {

using test::Harness;

inline const std::array<std::string, 5> kStartTitles = {"Joint Pain", "Rheumatism", "Headache", "Hayfever",
                                                        "Unspecified"};

// Today's entry: bar k's left edge and top; a tap at left + w sets the width w.
inline constexpr double kBarLeft = (1080 - 750) / 2.0;
inline double bar_top(int k) { return 240 + 240 * k; }
inline double bar_mid(int k) { return bar_top(k) + 75; }
inline constexpr double kButtonsY = 1920 - 285;
inline constexpr double kCancelX = 270, kContinueX = 810;

// The tracker: the graph's plot, the button to today's entry, the list and its rows.
inline constexpr double kPlotLeft = 540 - 320, kPlotRight = 540 + 320, kPlotBottom = 150 + 480;
inline constexpr double kButtTodaysY = 750;
inline constexpr double kListTop = 1920 - 945;
inline double row_mid(int k, double offset = 0) { return kListTop + 150 + 150 * k + 57 + offset; }
inline constexpr double kRowLeftPart = 400, kRowRightPart = 820; // x, either side of 540 + 210

// A save file: a returning user, the titles (none: no "Symptoms" section) and day sections.
struct Diary {
    std::map<int, std::array<int, 5>> days; // days before `today` -> five levels
};

inline std::string savefile_with(const DateTime& today, const Diary& diary, const std::array<std::string, 5>* titles)
{
    std::string f = "[General]\nHaveUsed=\"true\"\n";
    if (titles) {
        f += "[Symptoms]\n";
        for (int k = 0; k < 5; ++k)
            f += "Symptom Title " + std::to_string(k) + "=\"" + (*titles)[k] + "\"\n";
    }
    for (const auto& [d, levels] : diary.days) {
        f += "[" + storage::day_section(today.plus_days(-d)) + "]\n";
        for (int k = 0; k < 5; ++k)
            f += "Symptom Pain " + std::to_string(k) + "=" + std::to_string(levels[k]) + "\n";
    }
    return f;
}

inline double stored_level(const Harness& h, const std::string& section, int k)
{
    IniFile ini(h.savefile_path());
    return ini.read_number(section, "Symptom Pain " + std::to_string(k), -1);
}

inline bool section_stored(const Harness& h, const std::string& section)
{
    IniFile ini(h.savefile_path());
    return ini.section_exists(section);
}

// From the home screen of a returning user into the tracker, everything slid in.
inline void enter_tracker(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    close_current_screen(h.rt(), ScreenId::rm_symptoms);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms");
    h.step(120);
}

// From the tracker just entered, through its button to today's entry, the bars in place.
inline void enter_todays_from_tracker(Harness& h)
{
    h.step(120);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms");
    h.tap(540, kButtTodaysY);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms_todays");
    h.step(180);
}

inline void enter_todays(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    ASSERT_NO_FATAL_FAILURE(enter_todays_from_tracker(h));
}

// A vertical drag at x from y0 to y1, one 10 px step a frame.
inline void drag(Harness& h, double x, double y0, double y1)
{
    h.press(x, y0);
    h.step();
    const int steps = std::max(1, static_cast<int>(std::abs(y1 - y0) / 10));
    for (int i = 1; i <= steps; ++i) {
        h.move(x, y0 + (y1 - y0) * i / steps);
        h.step();
    }
    h.release(x, y1);
    h.step();
}

} // namespace sky::app::symptoms_test
