// An outage as the user meets it: a 5xx said as the service's own trouble (no answer still
// says it cannot be reached), a banner that stays eight seconds or until tapped and never
// lies over the home header's controls or the tab row, and the freshness line under the
// tab row, clear of the pills and of the backdrop moving behind it.

#include "app/notice_banner.h"
#include "screens/forecast/main_tab_main.h"
#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/main_location.h"
#include "screens/route/button_travel_refresh.h"
#include "support/drawn_text.h"
#include "test_forecast_support.h"
#include "test_route_support.h"
#include "weather/service_notices.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using forecast_test::kHomeSearch;
using forecast_test::ReleaseProbe;
using test::Harness;

struct Rect {
    double left, top, right, bottom;
};

bool overlap(const Rect& a, const NoticeBanner::Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The home screen settled, then its weather answered by a failing service.
void home_weather_fails(Harness& h, int status)
{
    home_test::enter_home(h);
    h.step(70);
    ASSERT_TRUE(h.step_until([&] { return h.pending(kHomeSearch).has_value(); }, 120));
    ASSERT_TRUE(h.answer(kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    ASSERT_TRUE(h.step_until([&] { return h.pending("weather?id=2654710").has_value(); }, 20));
    if (status == 0) {
        for (const auto& r : h.http().pending())
            if (r.url.find("weather?id=2654710") != std::string::npos) h.http().fail(r.id);
    } else {
        ASSERT_TRUE(h.answer("weather?id=2654710", status, "{\"cod\":" + std::to_string(status) + "}"));
    }
    h.step(2);
}

TEST(Outage, A503SaysTheServiceIsHavingProblemsAndNoAnswerThatItCannotBeReached)
{
    {
        Harness h(home_test::returning(home_test::kNormalDay));
        home_weather_fails(h, 503);
        EXPECT_EQ(h.state().notices.showing, "The weather service is having problems. Try again later.");
        EXPECT_TRUE(test::find_text(test::drawn_texts(h.rt()), weather::kNoticeWeatherTrouble).has_value());
    }
    {
        Harness h(home_test::returning(home_test::kNormalDay));
        home_weather_fails(h, 0);
        EXPECT_EQ(h.state().notices.showing, weather::kNoticeWeatherUnreachable);
    }
}

TEST(Outage, TheBannerStaysEightSecondsOrUntilTappedAndTheTapGoesNoFurther)
{
    Harness h(home_test::returning(home_test::kNormalDay));
    home_weather_fails(h, 503);
    Notices& n = h.state().notices;
    ASSERT_FALSE(n.showing.empty());
    h.step(7 * 60);
    EXPECT_FALSE(n.showing.empty()) << "gone before eight seconds";
    h.step(60);
    EXPECT_TRUE(n.showing.empty());

    n.post("Something to say");
    h.step(30);
    auto* banner = h.rt().first<NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    const NoticeBanner::Box b = banner->shown_box();
    ASSERT_GT(b.bottom, b.top);
    std::vector<std::pair<double, double>> reached;
    h.rt().create<ReleaseProbe>("Middle", 0, 0, reached);
    h.step();
    h.tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    EXPECT_TRUE(n.showing.empty());
    EXPECT_TRUE(reached.empty()) << "the tap on the banner reached the screen";
    // Beside it, taps reach the screen as ever.
    n.post("Something else");
    h.step(30);
    h.tap(540, 1500);
    EXPECT_FALSE(n.showing.empty());
    EXPECT_EQ(reached.size(), 1u);
}

// At a phone's proportion and a taller one, by day and at night, with one line and with two.
TEST(Outage, TheBannerNeverCoversTheHeadersControlsOrTheTabRow)
{
    for (const double height : {1920.0, 2340.0}) {
        for (const int hour : {12, 22}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(height)) + " at " + std::to_string(hour));
            test::HarnessOptions o = home_test::returning(home_test::kNormalDay, {2026, 6, 15, hour, 0, 0});
            o.height = height;
            Harness h(o);
            home_weather_fails(h, 503);
            h.step(20);
            auto* banner = h.rt().first<NoticeBanner>();
            auto* header = h.rt().first<MainLocation>();
            auto* refresh = h.rt().first<ButtonMainpageRefresh>();
            ASSERT_TRUE(banner && header && refresh);
            const double r = ButtonMainpageRefresh::radius_for(h.rt());
            std::vector<Rect> controls = {
                {header->x - header->ww - MainLocation::kEditReach, header->y - 10, header->x + header->ww,
                 header->y + header->hh + 10},
                {refresh->x - r, refresh->y - r, refresh->x + r, refresh->y + r},
            };
            for (const MainTabMain* tab : h.rt().all_of<MainTabMain>())
                controls.push_back({tab->x - tab->half_width, tab->y - MainTabMain::kHitPadY, tab->x + tab->half_width,
                                    tab->y + tab->height + MainTabMain::kHitPadY});
            for (const std::string& text :
                 {std::string(weather::kNoticeWeatherTrouble),
                  std::string(weather::kNoticeCityUnreachable) + " " + weather::kNoticeCityUnreachable}) {
                const NoticeBanner::Box b = banner->box_for(text);
                for (const Rect& c : controls)
                    EXPECT_FALSE(overlap(c, b)) << text;
                EXPECT_GT(b.left, 0);
                EXPECT_LT(b.right, h.rt().width());
            }
            if (height == 1920) h.render_png(hour == 12 ? "outage_banner_day" : "outage_banner_night");
        }
    }
}

// Elsewhere the banner stays at the top, clear of the corner where the route planner's
// refresh button stands.
TEST(Outage, OnTheRoutePlannerTheBannerKeepsClearOfTheRefreshButton)
{
    Harness h({.time = {2026, 6, 15, 12, 0, 0}, .savefile = route_test::kReturning});
    route_test::enter_route(h);
    h.state().notices.post(std::string(weather::kNoticeCityUnreachable) + " " + weather::kNoticeCityUnreachable);
    h.step(30);
    auto* banner = h.rt().first<NoticeBanner>();
    auto* refresh = h.rt().first<ButtonTravelRefresh>();
    ASSERT_TRUE(banner && refresh);
    const NoticeBanner::Box b = banner->shown_box();
    ASSERT_GT(b.bottom, b.top);
    EXPECT_FALSE(overlap({refresh->x - refresh->radius, refresh->y - refresh->radius, refresh->x + refresh->radius,
                          refresh->y + refresh->radius},
                         b));
    h.render_png("outage_banner_route");
}

// The line ("Updated 40 min ago") lies under the tab row and above the weather icon's ring, and the
// backdrop's moving picture (the stars' twinkle, the sun's rays) does not show through it.
TEST(Outage, TheFreshnessLineKeepsClearOfThePillsAndTheMovingBackdrop)
{
    for (const int hour : {12, 22}) {
        SCOPED_TRACE(hour);
        const DateTime now{2026, 6, 15, hour, 0, 0};
        Harness h({.time = now,
                   .savefile = home_test::returning_savefile(home_test::kNormalDay, home_test::kBrighton, "Brighton",
                                                             "c", "mph", FixedClock(now).unix_now() - 40 * 60)});
        home_test::enter_home(h);
        h.step(70 + MainLocation::kFreshFrames);
        auto* header = h.rt().first<MainLocation>();
        ASSERT_NE(header, nullptr);
        ASSERT_FALSE(header->freshness.empty());
        const auto line = test::find_text(test::drawn_texts(h.rt()), header->freshness);
        ASSERT_TRUE(line.has_value());
        for (const MainTabMain* tab : h.rt().all_of<MainTabMain>())
            EXPECT_GT(line->box.top, tab->y + tab->height + MainTabMain::kPadY) << tab->txt;
        const double ring_top = 0.265 * h.rt().height() + 20 - 225;
        EXPECT_LT(line->box.bottom, ring_top);

        // Two pictures some frames apart: the backdrop moved, the line's box did not.
        const QImage a = h.painted_whole();
        h.step(37);
        const QImage b = h.painted_whole();
        const double s = a.width() / h.rt().width();
        int moved_behind = 0, moved_elsewhere = 0;
        for (int y = static_cast<int>(line->box.top * s); y < static_cast<int>(line->box.bottom * s); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const bool inside = x > line->box.left * s && x < line->box.right * s;
                if (a.pixel(x, y) != b.pixel(x, y)) ++(inside ? moved_behind : moved_elsewhere);
            }
        }
        EXPECT_EQ(moved_behind, 0);
        EXPECT_GT(moved_elsewhere, 0) << "the backdrop did not move: nothing was shown";
        h.render_png(hour == 12 ? "outage_freshness_day" : "outage_freshness_night");
    }
}

} // namespace
} // namespace sky::app
