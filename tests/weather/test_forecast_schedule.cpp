#include "weather/forecast_schedule.h"

#include <gtest/gtest.h>
#include <string>

namespace sky::weather {
namespace {

TEST(ForecastSchedule, OnceEveryThreeHoursPerHomePlace)
{
    constexpr std::int64_t now = 1'750'000'000, h = 3600;
    struct Case {
        const char* what;
        std::string home;
        ForecastAsk asked;
        std::string kept_place;
        std::int64_t kept_fetched;
        bool due;
    };
    const Case cases[] = {
        {"never asked", "Brighton", {}, "", 0, true},
        {"asked an hour ago", "Brighton", {"Brighton", now - h}, "", 0, false},
        {"asked just under 3 hours ago", "Brighton", {"Brighton", now - 3 * h + 1}, "", 0, false},
        {"asked 3 hours ago", "Brighton", {"Brighton", now - 3 * h}, "", 0, true},
        {"asked for another place", "Brighton", {"London", now - 60}, "London", now - 60, true},
        {"a panel's forecast of this place came later", "Brighton", {"Brighton", now - 4 * h}, "Brighton", now - h,
         false},
        {"the kept forecast is another place's", "Brighton", {"Brighton", now - 4 * h}, "London", now - h, true},
        {"the kept forecast is older than the ask", "Brighton", {"Brighton", now - h}, "Brighton", now - 5 * h, false},
        {"the clock was set back past the ask", "Brighton", {"Brighton", now + h}, "", 0, true},
        {"asked this very second", "Brighton", {"Brighton", now}, "", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(home_forecast_due(c.home, c.asked, c.kept_place, c.kept_fetched, now), c.due) << c.what;
}

TEST(ForecastSchedule, AForecastStandsLessThanThreeHoursAndNeverFromTheFuture)
{
    constexpr std::int64_t now = 1'750'000'000;
    EXPECT_TRUE(forecast_still_fresh(now, now));
    EXPECT_TRUE(forecast_still_fresh(now - kForecastEverySeconds + 1, now));
    EXPECT_FALSE(forecast_still_fresh(now - kForecastEverySeconds, now));
    EXPECT_FALSE(forecast_still_fresh(now + 1, now));
}

} // namespace
} // namespace sky::weather
