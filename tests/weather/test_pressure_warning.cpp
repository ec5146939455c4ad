// The rule of a desktop warning: once per fall, again when 3 hPa deeper or a day later,
// and the quiet hours' edges.
#include "weather/pressure_warning.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

constexpr std::int64_t kNow = 1'800'000'000, kHour = 3600;

TEST(PressureWarning, QuietFrom22UntilSeven)
{
    for (int h = 0; h < 24; ++h) EXPECT_EQ(quiet_hour(h), h >= 22 || h < 7) << h;
}

TEST(PressureWarning, DueOncePerFallAgainWhenDeeperOrADayLater)
{
    const PressureWarning told5{kNow - 2 * kHour, 5, kNow + 10 * kHour};
    struct Case {
        const char* what;
        std::optional<PressureOutlook> coming;
        std::optional<double> threshold;
        PressureWarning last;
        bool due;
    };
    const Case cases[] = {
        {"at the threshold, never told", PressureOutlook{-5, kNow + 9 * kHour}, 5, {}, true},
        {"just short of it", PressureOutlook{-4.99, kNow + 9 * kHour}, 5, {}, false},
        {"a rise", PressureOutlook{3, kNow + 9 * kHour}, 3, {}, false},
        {"no outlook", std::nullopt, 3, {}, false},
        {"threshold off", PressureOutlook{-9, kNow + 9 * kHour}, std::nullopt, {}, false},
        {"the same fall", PressureOutlook{-5, kNow + 9 * kHour}, 5, told5, false},
        {"2.99 deeper", PressureOutlook{-7.99, kNow + 9 * kHour}, 5, told5, false},
        {"3 deeper", PressureOutlook{-8, kNow + 9 * kHour}, 5, told5, true},
        {"told a day ago", PressureOutlook{-5, kNow + 9 * kHour}, 5, {kNow - 24 * kHour, 5, kNow + kHour}, true},
        {"told a second less than a day ago", PressureOutlook{-5, kNow + 9 * kHour}, 5,
         {kNow - 24 * kHour + 1, 5, kNow + kHour}, false},
        {"that low has passed", PressureOutlook{-5, kNow + 9 * kHour}, 5, {kNow - 2 * kHour, 5, kNow - 1}, true},
        {"that low is now", PressureOutlook{-5, kNow + 9 * kHour}, 5, {kNow - 2 * kHour, 5, kNow}, false},
        {"told in the future", PressureOutlook{-5, kNow + 9 * kHour}, 5, {kNow + kHour, 5, kNow + 9 * kHour}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(pressure_warning_due(c.coming, c.threshold, c.last, kNow), c.due) << c.what;
}

} // namespace
} // namespace sky::weather
