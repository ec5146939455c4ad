#include "screens/forecast/main_tab_main.h"

#include "app/choreo.h"
#include "app/home_refresh.h"
#include "app/text_contrast.h"
#include "platform/canvas.h"
#include "screens/forecast/tab_daily_controller.h"
#include "screens/forecast/tab_hourly_controller.h"
#include "screens/forecast/tab_overlay_background.h"

namespace sky::app {

namespace {

// The panel of a kind that is up and not on its way out.
template <class Panel> Panel* staying(const Runtime& rt)
{
    for (Panel* p : rt.all_of<Panel>())
        if (p->die == 0) return p;
    return nullptr;
}

// Opens panel Open, sending every panel of kind Other away.
template <class Open, class Other> void switch_to(Runtime& rt, const LayerRef& layer)
{
    for (Other* p : rt.all_of<Other>()) p->die = 1;
    // One on its way out does not count: a tap back within its slide shows a fresh panel.
    if (staying<Open>(rt)) return;
    const Pos at = Open::start_position(rt);
    rt.create<Open>(layer, at.x, at.y);
}

} // namespace

void MainTabMain::on_update()
{
    if (!input().released() || !under_pointer()) return;
    tapped();
}

bool MainTabMain::under_pointer() const
{
    // Before the first draw the rectangle is empty and nothing is hit.
    return mouse_check_area(x - half_width, y - kHitPadY, x + half_width, y + height + kHitPadY) == 1;
}

void MainTabMain::tapped()
{
    Runtime& r = rt();
    const bool hourly = txt == kHourly, daily = txt == kDaily;
    if (hourly || daily) home_refresh_in(r, kRefreshFrames);
    for (MainTabMain* tab : r.all_of<MainTabMain>()) tab->selected = 0;
    selected = 1;
    if (hourly) switch_to<TabHourlyController, TabDailyController>(r, "OverlayTabs");
    if (daily) switch_to<TabDailyController, TabHourlyController>(r, "OverlayTabs");
}

void MainTabMain::on_draw(Canvas& canvas)
{
    half_width = rt().measure().text_width(txt, kPoints, true) / 2 + kPadX;
    height = rt().measure().text_height(txt, kPoints, true);
    const Palette& pal = st().pal;
    // RADAR is highlighted as its tap asks, but no radar view opens: it is not drawn pressed,
    // so that it does not look as if something had happened.
    const bool pressed = selected == 1 && txt != kRadar;
    const Color fill = pressed ? pal.col_base_dark : pal.col_base;
    canvas.round_rect(x - half_width, y - kPadY, x + half_width, y + height + kPadY, kCorner, fill);
    TextStyle t;
    t.points = kPoints;
    t.bold = true;
    t.color = readable_on(fill, Color::white());
    t.halign = HAlign::center;
    canvas.text(x, y, txt, t);
}

MainTabMain* main_tab(const Runtime& rt, std::string_view label)
{
    for (MainTabMain* tab : rt.all_of<MainTabMain>())
        if (tab->txt == label) return tab;
    return nullptr;
}

void main_tabs_enter(Choreo& c)
{
    const double w = c.w(), top = 0.045 * c.h() + 105;
    c.enter<MainTabMain>("Tabs", {0.25 * w, -150}, {0.25 * w, top}, 0.8, MainTabMain::kRadar);
    c.enter<MainTabMain>("Tabs", {0.5 * w, -150}, {0.5 * w, top}, 0.85, MainTabMain::kHourly);
    c.enter<MainTabMain>("Tabs", {0.75 * w, -150}, {0.75 * w, top}, 0.9, MainTabMain::kDaily);
}

void main_tabs_leave(Choreo& c)
{
    const Runtime& rt = c.rt();
    c.move_y(main_tab(rt, MainTabMain::kRadar), -250, 1);
    c.move_y(main_tab(rt, MainTabMain::kHourly), -200, 0.9);
    c.move_y(main_tab(rt, MainTabMain::kDaily), -150, 0.8);
    for (TabHourlyController* p : rt.all_of<TabHourlyController>()) p->die = 1;
    for (TabDailyController* p : rt.all_of<TabDailyController>()) p->die = 1;
    for (TabOverlayBackground* o : rt.all_of<TabOverlayBackground>()) o->die = 1;
}

bool MainTabMain::describe(Accessible& out) const
{
    if (half_width <= 0) return false; // not drawn yet
    out.role = AccessRole::button;
    out.name = txt == kRadar ? "Radar" : txt == kHourly ? "Hourly forecast" : txt == kDaily ? "Daily forecast" : txt;
    out.pressable = true;
    out.pressed = selected == 1;
    out.x1 = x - half_width;
    out.y1 = y - kHitPadY;
    out.x2 = x + half_width;
    out.y2 = y + height + kHitPadY;
    return true;
}

} // namespace sky::app
