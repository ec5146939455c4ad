// The forecast tab row and the overlay: which tab is highlighted, which panel a tap opens
// or sends away, the one overlay under them, its close button, the band of the home screen
// it keeps inert, and what leaving the home screen does to all of them.

#include "app/screen_navigation.h"
#include "screens/home/rm_main_controller.h"
#include "screens/locations/locations_add_popup.h"
#include "test_forecast_support.h"

#include "support/drawn_text.h"

#include <gtest/gtest.h>

namespace sky::app {
namespace {

using forecast_test::ReleaseProbe;
using forecast_test::settle_home;
using forecast_test::Tab;
using forecast_test::tap_close;
using forecast_test::tap_tab;
using test::Harness;

std::vector<int> selected(Harness& h)
{
    std::vector<int> out;
    for (const char* label : {MainTabMain::kRadar, MainTabMain::kHourly, MainTabMain::kDaily}) {
        MainTabMain* tab = main_tab(h.rt(), label);
        out.push_back(tab ? tab->selected : -1);
    }
    return out;
}

const std::vector<int> kNone{0, 0, 0}, kRadar{1, 0, 0}, kHourly{0, 1, 0}, kDaily{0, 0, 1};

TEST(ForecastTabs, HomeScreenOpensWithThreeTabsNoneHighlighted)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    EXPECT_EQ(selected(h), kNone);
    const double w = h.rt().width(), top = 0.045 * h.rt().height() + 105;
    MainTabMain* hourly = main_tab(h.rt(), MainTabMain::kHourly);
    ASSERT_NE(hourly, nullptr);
    EXPECT_DOUBLE_EQ(hourly->x, 0.5 * w);
    EXPECT_NEAR(hourly->y, top, 1e-6);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 0);
}

TEST(ForecastTabs, HourlyOpensItsPanelAndTheOverlayAndBringsTheLookupForward)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    auto* home = h.rt().first<RmMainController>();
    ASSERT_NE(home, nullptr);
    tap_tab(h, Tab::hourly);
    EXPECT_EQ(selected(h), kHourly);
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 1);
    EXPECT_EQ(h.rt().count<TabDailyController>(), 0);
    ASSERT_EQ(h.rt().count<TabOverlayBackground>(), 1);
    EXPECT_EQ(home->timer[RmMainController::kRefresh], 5);

    // It rises from below the screen to (15, 300); the overlay fades in to 0.97.
    auto* panel = h.rt().first<TabHourlyController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->y, h.rt().height());
    h.step(70);
    EXPECT_DOUBLE_EQ(panel->x, 15);
    EXPECT_DOUBLE_EQ(panel->y, 300);
    ASSERT_NE(h.rt().first<TabOverlayBackground>(), nullptr);
    EXPECT_DOUBLE_EQ(h.rt().first<TabOverlayBackground>()->alpha, 0.97);
}

TEST(ForecastTabs, DailyWhileHourlyIsOpenSwapsPanelsUnderTheSameOverlay)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    h.step(70);
    TabOverlayBackground* overlay = h.rt().first<TabOverlayBackground>();
    ASSERT_NE(overlay, nullptr);
    const int overlay_id = overlay->id();

    tap_tab(h, Tab::daily);
    EXPECT_EQ(selected(h), kDaily);
    ASSERT_EQ(h.rt().count<TabDailyController>(), 1);
    auto* daily = h.rt().first<TabDailyController>();
    ASSERT_NE(daily, nullptr);
    EXPECT_GT(daily->x, h.rt().width()); // comes in from the right
    h.step(5);
    ASSERT_EQ(h.rt().count<TabOverlayBackground>(), 1);
    EXPECT_EQ(h.rt().first<TabOverlayBackground>()->id(), overlay_id);
    EXPECT_DOUBLE_EQ(overlay->alpha, 0.97); // no second fade-in
    h.step(45);                             // the hourly panel has slid down and gone
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 0);
    h.step(20);
    EXPECT_DOUBLE_EQ(daily->x, 15);
    EXPECT_DOUBLE_EQ(daily->y, 300);

    // And back: HOURLY sends the daily panel out to the right.
    tap_tab(h, Tab::hourly);
    h.step(50);
    EXPECT_EQ(h.rt().count<TabDailyController>(), 0);
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 1);
    ASSERT_NE(h.rt().first<TabOverlayBackground>(), nullptr);
    EXPECT_EQ(h.rt().first<TabOverlayBackground>()->id(), overlay_id);
}

TEST(ForecastTabs, TappingTheOpenPanelsTabAgainOpensNoSecondPanel)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    h.step(10);
    tap_tab(h, Tab::hourly);
    h.step(10);
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 1);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 1);
}

// Back to HOURLY while the hourly panel is still sliding away: a fresh panel comes up
// rather than the highlighted tab showing nothing.
TEST(ForecastTabs, BackToAPanelStillSlidingAwayBringsAFreshOne)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    h.step(70);
    tap_tab(h, Tab::daily);
    h.step(5);
    tap_tab(h, Tab::hourly);
    h.step(80);
    EXPECT_EQ(selected(h), kHourly);
    EXPECT_EQ(h.rt().count<TabDailyController>(), 0);
    ASSERT_EQ(h.rt().count<TabHourlyController>(), 1);
    EXPECT_DOUBLE_EQ(h.rt().first<TabHourlyController>()->y, 300);
}

// A panel opened while the overlay fades out lies on a fresh overlay, not on one that is
// about to vanish from under it.
TEST(ForecastTabs, APanelOpenedWhileTheOverlayFadesOutGetsAFreshOne)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::daily);
    h.step(70);
    tap_close(h);
    h.step(5);
    tap_tab(h, Tab::hourly);
    h.step(70);
    ASSERT_EQ(h.rt().count<TabOverlayBackground>(), 1);
    EXPECT_DOUBLE_EQ(h.rt().first<TabOverlayBackground>()->alpha, 0.97);
    EXPECT_EQ(h.rt().first<TabOverlayBackground>()->die, 0);
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 1);
    EXPECT_EQ(h.rt().count<TabDailyController>(), 0);
}

TEST(ForecastTabs, RadarOnlyHighlightsItselfAndLeavesThePanelOpen)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::radar);
    EXPECT_EQ(selected(h), kRadar);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 0);
    ASSERT_NE(h.rt().first<RmMainController>(), nullptr);
    EXPECT_GT(h.rt().first<RmMainController>()->timer[RmMainController::kRefresh], 5); // not brought forward

    tap_tab(h, Tab::daily);
    h.step(70);
    tap_tab(h, Tab::radar); // the tab row stays live above the overlay
    h.step(60);
    EXPECT_EQ(selected(h), kRadar);
    EXPECT_EQ(h.rt().count<TabDailyController>(), 1);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 1);
}

TEST(ForecastTabs, CloseButtonClosesPanelAndOverlayAndClearsTheTabs)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::daily);
    h.step(70);
    tap_close(h);
    EXPECT_EQ(selected(h), kNone);
    auto* panel = h.rt().first<TabDailyController>();
    auto* overlay = h.rt().first<TabOverlayBackground>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(panel->die, 1);
    EXPECT_EQ(overlay->die, 1);
    h.step(50); // 0.7 s out, then removal
    EXPECT_EQ(h.rt().count<TabDailyController>(), 0);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 0);
    EXPECT_EQ(h.rt().screen(), "rm_main"); // the refresh button beside it was not hit
    EXPECT_EQ(h.rt().pending_screen(), "");
}

TEST(ForecastTabs, RadarIsNeverDrawnPressedWhileHourlyAndDailyAre)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    const Palette& pal = h.state().pal;
    // The fill of the pill drawn under a tab's label.
    const auto pill = [&h](const char* label) {
        const MainTabMain* tab = main_tab(h.rt(), label);
        Color c;
        for (const ShapeOp& s : test::drawn_shapes(h.rt()))
            if (tab && s.shape == ShapeOp::Shape::round_rect && s.x1 < tab->x && s.x2 > tab->x && s.y1 < tab->y + 10 &&
                s.y2 > tab->y + 10)
                c = s.color;
        return c;
    };
    tap_tab(h, Tab::radar);
    EXPECT_EQ(selected(h), kRadar); // highlighted, as its tap asks
    EXPECT_TRUE(pill(MainTabMain::kRadar).same_as(pal.col_base)) << "but it opens nothing, so it does not look pressed";
    tap_tab(h, Tab::hourly);
    h.step();
    EXPECT_TRUE(pill(MainTabMain::kHourly).same_as(pal.col_base_dark));
    EXPECT_TRUE(pill(MainTabMain::kRadar).same_as(pal.col_base));
}

TEST(ForecastTabs, TheHourlyHeadersChevronFoldsThePanelAway)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    h.step(80);
    const TabHourlyController* panel = h.rt().first<TabHourlyController>();
    ASSERT_NE(panel, nullptr);
    // The chevron is drawn 60 px in from the panel's right edge on its header's middle line.
    const double cx = panel->x + panel->ww() - 60, cy = panel->y + 30;
    h.tap(cx + 30, cy + 25);
    EXPECT_EQ(panel->die, 1);
    EXPECT_EQ(selected(h), kNone);
    ASSERT_NE(h.rt().first<TabOverlayBackground>(), nullptr);
    EXPECT_EQ(h.rt().first<TabOverlayBackground>()->die, 1);
    h.step(50);
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 0);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 0);
    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.rt().pending_screen(), "");
    // Elsewhere on the header nothing closes.
    tap_tab(h, Tab::hourly);
    h.step(80);
    panel = h.rt().first<TabHourlyController>();
    ASSERT_NE(panel, nullptr);
    h.tap(panel->x + panel->ww() - 200, panel->y + 30);
    EXPECT_EQ(panel->die, 0);
}

TEST(ForecastTabs, TheOverlayKeepsTheBandBeneathInertButNotTheTabStripOrTheEdges)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    std::vector<std::pair<double, double>> reached;
    h.rt().create<ReleaseProbe>("Middle", 0, 0, reached);
    tap_tab(h, Tab::hourly);
    h.step(70);
    reached.clear();

    const double w = h.rt().width(), hh = h.rt().height();
    h.tap(0.325 * w, 0.45 * hh + 30); // the temperature gauge, in the band
    h.tap(100, 241);
    h.tap(w - 241, hh - 301);
    EXPECT_TRUE(reached.empty());

    h.tap(0.5 * w, hh - 150); // bottom 300 px
    h.tap(w - 120, 0.5 * hh); // right-hand 240 px
    EXPECT_EQ(reached.size(), 2u);

    // The tab strip above 240 stays live: a tap there reaches the tabs.
    tap_tab(h, Tab::daily);
    EXPECT_EQ(selected(h), kDaily);
    EXPECT_EQ(h.rt().count<LocationsAddPopup>(), 0);

    // While the overlay fades out, a release in the band reaches the screen again.
    tap_close(h);
    h.step();
    reached.clear();
    h.tap(0.325 * w, 0.45 * hh + 30);
    EXPECT_EQ(reached.size(), 1u);
}

// The pills reach below y = 240, into the band the overlay keeps inert: their lower part
// still belongs to the tabs, on a phone of any height. Where a pill ends comes from its
// layout: its top at 0.045 h + 105, the label's height below it, 5 px more drawn.
TEST(ForecastTabs, APillsLowerEdgeStaysTappableWhileAPanelIsOpen)
{
    for (const double height : {1920.0, 2400.0}) {
        SCOPED_TRACE(height);
        test::HarnessOptions o = forecast_test::home_at(12);
        o.height = height;
        Harness h(o);
        settle_home(h);
        ASSERT_DOUBLE_EQ(h.rt().height(), height);
        std::vector<std::pair<double, double>> reached;
        h.rt().create<ReleaseProbe>("Middle", 0, 0, reached);
        tap_tab(h, Tab::hourly);
        h.step(70);
        ASSERT_EQ(h.rt().count<TabHourlyController>(), 1);

        const double w = h.rt().width(), top = 0.045 * height + 105;
        const struct {
            const char* label;
            double x;
            const std::vector<int>& after;
        } taps[] = {{MainTabMain::kRadar, 0.25 * w, kRadar},
                    {MainTabMain::kDaily, 0.75 * w, kDaily},
                    {MainTabMain::kHourly, 0.5 * w, kHourly}};
        for (const auto& t : taps) {
            SCOPED_TRACE(t.label);
            const double bottom = top + h.rt().measure().text_height(t.label, MainTabMain::kPoints, true) + 5;
            ASSERT_GT(bottom, TabOverlayBackground::kBandTop) << "the pill ends above the band";
            h.tap(t.x, bottom);
            EXPECT_EQ(selected(h), t.after);
        }
        h.step(60);
        EXPECT_EQ(h.rt().count<TabHourlyController>(), 1);
        EXPECT_EQ(h.rt().count<TabDailyController>(), 0);
        EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 1);

        // Just past the tap area, below the pill, the band is inert as before.
        reached.clear();
        const double label = h.rt().measure().text_height(MainTabMain::kHourly, MainTabMain::kPoints, true);
        h.tap(0.5 * w, top + label + 11);
        h.tap(0.5 * w - 150, top + label + 5); // between two pills, as low as their edges
        EXPECT_TRUE(reached.empty());
        EXPECT_EQ(selected(h), kHourly);
    }
}

TEST(ForecastTabs, LeavingTheHomeScreenWithAPanelOpenRemovesPanelAndOverlay)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    h.step(70);
    close_current_screen(h.rt(), ScreenId::rm_locations); // as the menu leaves for the saved places
    h.step();
    auto* panel = h.rt().first<TabHourlyController>();
    auto* overlay = h.rt().first<TabOverlayBackground>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(panel->die, 1);
    EXPECT_EQ(overlay->die, 1);
    h.step();
    EXPECT_GT(panel->y, 300); // on its way down
    h.step(60);
    EXPECT_NE(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 0);
    EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 0);
    EXPECT_EQ(h.rt().count<MainTabMain>(), 0);
}

// Until a tab has been drawn it has no hit rectangle: with nothing drawn, a tap where it
// stands does nothing.
TEST(ForecastTabs, ATabNotYetDrawnIgnoresTaps)
{
    test::HarnessOptions o = forecast_test::home_at(12);
    o.draw = false;
    Harness h(o);
    settle_home(h);
    tap_tab(h, Tab::hourly);
    EXPECT_EQ(selected(h), kNone);
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 0);
}

} // namespace
} // namespace sky::app
