// The notice banner: a posted text is shown once, in turn, then goes.

#include "app/notice_banner.h"
#include "harness/harness.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

const char* kReturning = "[General]\nHaveUsed=\"true\"\n";

TEST(NoticeBanner, ShowsEachTextOnceAndInTurn)
{
    Harness h({.savefile = kReturning});
    h.step(3);
    ASSERT_TRUE(h.rt().exists<app::NoticeBanner>());
    auto& n = h.state().notices;
    n.post("First");
    n.post("First"); // queued already
    n.post("Second");
    h.step(1);
    EXPECT_EQ(n.showing, "First");
    n.post("First"); // on screen already
    EXPECT_EQ(n.pending.size(), 1u);
    h.step(app::NoticeBanner::kShowFrames);
    EXPECT_EQ(n.showing, "Second");
    h.step(app::NoticeBanner::kShowFrames);
    EXPECT_TRUE(n.showing.empty());
    EXPECT_TRUE(n.pending.empty());
}

TEST(NoticeBanner, OutlivesAScreenChangeAndDrawsUnderTheHomeTabs)
{
    Harness h({.savefile = kReturning});
    h.step(3);
    h.state().notices.post(app::kNoticeSaveFailed);
    h.step(100); // the returning user passes on to the home screen meanwhile
    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(h.state().notices.showing, app::kNoticeSaveFailed);
    h.render_png("notice_banner");
    const QImage& img = h.drawn();
    // On the home screen the banner's dark pill sits under the tab row, centred.
    auto* banner = h.rt().first<app::NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    const app::NoticeBanner::Box box = banner->shown_box();
    EXPECT_NEAR((box.left + box.right) / 2, h.rt().width() / 2, 1);
    EXPECT_DOUBLE_EQ(box.top, 0.045 * h.rt().height() + app::NoticeBanner::kUnderTabs);
    const double s = img.width() / h.rt().width();
    const QColor c = img.pixelColor(img.width() / 2, int((box.top + 10) * s));
    EXPECT_LT(c.red() + c.green() + c.blue(), 3 * 90);
}

} // namespace
} // namespace sky::test
