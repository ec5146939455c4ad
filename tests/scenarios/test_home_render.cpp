// Pictures of the home screen by day and at night for each day type, and of the empty
// first-use screen, written to the test output folder for a look by eye.

#include "test_home_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::returning;
using home_test::SlotWeather;
using test::Harness;

struct Shot {
    const char* name;
    SlotWeather weather;
    int hour;
};

TEST(HomeRender, DayAndNightForEachDayType)
{
    const Shot shots[] = {
        {"home_day_good", home_test::kGoodDay, 12},     {"home_day_normal", home_test::kNormalDay, 12},
        {"home_day_tricky", home_test::kTrickyDay, 12}, {"home_night_good", home_test::kGoodDay, 22},
        {"home_night_normal", home_test::kNormalDay, 22}, {"home_night_tricky", home_test::kTrickyDay, 22},
    };
    for (const Shot& s : shots) {
        Harness h(returning(s.weather, {2026, 6, 15, s.hour, 0, 0}));
        enter_home(h);
        h.step(150); // everything in place, assessed twice, the backdrop blended
        const std::string path = h.render_png(s.name);
        EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 0) << s.name;
    }
}

TEST(HomeRender, EmptyStateByDayAndAtNight)
{
    for (const auto& [name, hour] : {std::pair{"home_empty_day", 12}, std::pair{"home_empty_night", 22}}) {
        Harness h({.time = {2026, 6, 15, hour, 0, 0}});
        h.step(6);
        h.tap(540, 960);
        enter_home(h);
        h.step(60);
        const std::string path = h.render_png(name);
        EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 0) << name;
    }
}

} // namespace
} // namespace sky::app
