#include "screens/forecast/tab_overlay_background.h"

#include "app/notice_banner.h"
#include "platform/canvas.h"
#include "screens/forecast/main_tab_main.h"
#include "screens/forecast/tab_daily_controller.h"
#include "screens/forecast/tab_hourly_controller.h"

namespace sky::app {

void TabOverlayBackground::on_create()
{
    alpha = 0;
    rt().tween(*this, alpha, kShownAlpha, kFadeInSeconds, Ease::soft);
}

void TabOverlayBackground::on_begin_update()
{
    if (die == 1) {
        if (!fading_out_) {
            fading_out_ = true;
            rt().tween(*this, alpha, 0, kFadeOutSeconds, Ease::soft);
        } else if (alpha <= kGoneAlpha) {
            remove();
        }
        return; // closing: the screen beneath is live again
    }

    Input& in = input();
    if (!in.released()) return;
    const double w = rt().width(), h = rt().height();
    const double cx = w - kCloseRight, half = kCloseSide / 2;
    if (mouse_check_area(cx - half, kCloseY - half, cx + half, kCloseY + half)) {
        close_all();
        in.consume_release(); // the square reaches over the refresh button's corner
        return;
    }
    if (!(in.y() > kBandTop && in.y() < h - kBandBottom && in.x() < w - kBandRight)) return;
    // The tab row stays live above the band, but the pills reach down into it (their tap
    // areas end some 245 px down on a 1920 px screen, 267 on a 2400 px one): a release on
    // a tab is the tab's.
    for (const MainTabMain* tab : rt().all_of<MainTabMain>())
        if (tab->under_pointer()) return;
    in.consume_release();
}

void TabOverlayBackground::close_all()
{
    for (MainTabMain* tab : rt().all_of<MainTabMain>()) tab->selected = 0;
    for (TabHourlyController* p : rt().all_of<TabHourlyController>()) p->die = 1;
    for (TabDailyController* p : rt().all_of<TabDailyController>()) p->die = 1;
    die = 1;
}

void TabOverlayBackground::on_draw(Canvas& canvas)
{
    const bool night = st().timeofday == 1;
    const double w = rt().width();
    canvas.rect(0, 0, w, rt().height(), night ? st().pal.col_bg_nighttime : Color::white(), alpha);
    SpriteStyle look;
    look.opacity = alpha;
    canvas.sprite(night ? kCloseIconNight : kCloseIcon, 0, w - kCloseRight, kCloseY, look);
}

TabOverlayBackground& tab_overlay_ensure(Runtime& rt)
{
    for (TabOverlayBackground* o : rt.all_of<TabOverlayBackground>())
        if (!o->closing()) return *o;
    return rt.create<TabOverlayBackground>("MiddlePlus", 0, 0);
}

bool TabOverlayBackground::describe(Accessible& out) const
{
    if (die == 1 || alpha < 0.5) return false;
    const double cx = rt().width() - kCloseRight, half = kCloseSide / 2;
    out = access_element(AccessRole::button, "Close forecast", cx - half, kCloseY - half, cx + half, kCloseY + half);
    out.escape_rank = kEscapePanel;
    out.modal = true;
    return true;
}

bool TabOverlayBackground::access_keeps(const Widget& other) const
{
    return dynamic_cast<const MainTabMain*>(&other) || dynamic_cast<const TabHourlyController*>(&other) ||
           dynamic_cast<const TabDailyController*>(&other) || dynamic_cast<const NoticeBanner*>(&other);
}

} // namespace sky::app
