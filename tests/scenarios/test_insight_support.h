#pragma once
// Shared by the insight screen's tests: a diary with the weather kept beside its days, and
// the way from the home screen over the tracker onto the insight screen.

#include "app/screen_navigation.h"
#include "harness/harness.h"
#include "screens/insight/insight_cards.h"
#include "scenarios/test_symptoms_support.h"
#include "storage/save_file.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace sky::app::insight_test {

using test::Harness;

inline const DateTime kToday{2026, 6, 15, 12, 0, 0};
inline constexpr double kInsightButtonY = 880; // the tracker's button, at the centre
inline constexpr double kBackX = 90, kBackY = 100;
inline constexpr double kExportX = 540 - 110; // at h - 125

// `days` days up to today: Joint Pain rising with the humidity, Headache with none of the
// weather, Hayfever at 2 throughout; "Rheumatism" is an empty slot, the fifth unused. The
// 24-h pressure change falls 6 hPa on every fifth day.
inline std::string diary_file(int days, bool weather = true)
{
    std::string f = "[General]\nHaveUsed=\"true\"\n[Symptoms]\nSymptom Title 0=\"Joint Pain\"\n"
                    "Symptom Title 1=\"Undefined\"\nSymptom Title 2=\"Headache\"\nSymptom Title 3=\"Hayfever\"\n"
                    "Symptom Title 4=\"Unspecified\"\n";
    for (int d = 0; d < days; ++d) {
        const int joint = 1 + (d * 7) % 4;
        const int head = 1 + (d * 5 / 3) % 4;
        f += "[" + storage::day_section(kToday.plus_days(-d)) + "]\n";
        f += "Symptom Pain 0=" + std::to_string(joint) + "\nSymptom Pain 1=0\nSymptom Pain 2=" + std::to_string(head) +
             "\nSymptom Pain 3=2\nSymptom Pain 4=0\n";
        if (!weather) continue;
        const int humidity = 40 + 12 * joint + (d * 3) % 9;
        f += "Weather Temperature=\"" + std::to_string(8 + (d * 5) % 13) + ".50\"\n";
        f += "Weather Pressure=\"" + std::to_string(995 + (d * 11) % 31) + "\"\n";
        f += "Weather Humidity=\"" + std::to_string(humidity) + "\"\n";
        f += "Weather Wind Speed=\"" + std::to_string(1 + (d * 3) % 7) + ".10\"\n";
        f += "Weather Clouds=\"" + std::to_string((d * 17) % 100) + "\"\nWeather Condition=\"803\"\n";
        f += "Weather Place=\"Brighton, England, United Kingdom\"\nWeather Time=\"" +
             std::to_string(1781524800 - 86400LL * d) + "\"\n";
        f += "Weather Pressure Change 24h=\"" + std::string(d % 5 == 0 ? "-6.20" : "1.50") + "\"\n";
    }
    return f;
}

// From the home screen over the tracker and its button onto the insight screen, its
// figures worked out (a bounded number of frames).
inline void enter_insight(Harness& h)
{
    ASSERT_NO_FATAL_FAILURE(symptoms_test::enter_tracker(h));
    h.tap(540, kInsightButtonY);
    h.step(40);
    ASSERT_EQ(h.rt().screen(), "rm_insight");
}

inline void finish_work(Harness& h)
{
    ASSERT_TRUE(h.step_until(
        [&h] {
            auto* cards = h.rt().first<InsightCards>();
            return cards && cards->work().done();
        },
        3000));
    h.step(90); // everything slid in
}

// Drags the cards up `swipes` times, each from y 1500 to 500 in ten steps.
inline void swipe_cards_up(Harness& h, int swipes)
{
    for (int i = 0; i < swipes; ++i) {
        h.press(540, 1500);
        h.step();
        for (int s = 1; s <= 10; ++s) {
            h.move(540, 1500 - 100 * s);
            h.step();
        }
        h.release(540, 500);
        h.step();
    }
}

} // namespace sky::app::insight_test
