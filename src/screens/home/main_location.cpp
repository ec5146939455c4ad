#include "screens/home/main_location.h"

#include "app/slot_freshness.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/rm_main_controller.h"

#include <algorithm>

namespace sky::app {

void MainLocation::on_create()
{
    const int h = st().location_home;
    if (h >= 0 && h < kLocationSlots) text = st().location_table[h].location_shortname;
    find_freshness();
    measure();
}

void MainLocation::find_freshness()
{
    const std::string line = weather::freshness_line(slot_freshness(rt(), st().location_home));
    if (line != freshness) mark_changed();
    freshness = line;
    timer[0] = kFreshFrames;
}

void MainLocation::on_timer(int index)
{
    if (index == 0) find_freshness();
}

void MainLocation::measure()
{
    // The pill (and so the tap area) follows the name as soon as it changes, drawn or not.
    const double limit = max_text_width();
    if (measured_ && text == measured_text_ && limit == measured_limit_) return;
    const TextMeasure& m = rt().measure();
    shown_ = fit_text(m, text, kPoints, false, limit, kMinScale);
    ww = m.text_width(shown_.text, kPoints, false) * shown_.scale / 2 + kPadding;
    hh = m.text_height(text, kPoints, false);
    measured_text_ = text;
    measured_limit_ = limit;
    measured_ = true;
    mark_changed();
}

void MainLocation::on_update()
{
    measure();
    if (!input().released()) return;
    // The area takes in the edit icon left of the pill.
    if (mouse_check_area(x - ww - kEditReach, y - 10, x + ww, y + hh + 10) == 0) return;
    open_add_location_popup(rt());
}

double MainLocation::max_text_width() const
{
    // The tap area (edit icon included) must stay on screen and clear of the refresh
    // button's circle, or a tap meant for refreshing would open the picker.
    const double right = rt().width() - ButtonMainpageRefresh::kInsetRight - ButtonMainpageRefresh::radius_for(rt()) - kGap;
    const double half = std::min(x - kEditReach, right - x);
    return 2 * (half - kPadding);
}

void MainLocation::on_draw(Canvas& canvas)
{
    const TextMeasure& m = rt().measure();
    const FittedText& shown = shown_;
    canvas.round_rect(x - ww, y - 10, x + ww, y + hh + 10, 30, st().pal.col_screen_title);
    TextStyle t;
    t.points = kPoints;
    t.color = Color::white();
    t.halign = HAlign::center;
    t.scale = shown.scale;
    // A shrunk name stays centred in the pill's height.
    canvas.text(x, y + hh * (1 - shown.scale) / 2, shown.text, t);
    canvas.sprite(kEditIcon, 0, x - ww - 60, y - 10, SpriteStyle{});
    if (!freshness.empty()) {
        const bool night = st().timeofday == 1;
        const double half = m.text_width(freshness, kFreshPoints, false) / 2 + kFreshPadX;
        const double line_h = m.text_height(freshness, kFreshPoints, false);
        const double top = y + kFreshTop;
        // The veil hides what moves behind the words, in the sky's own colours.
        canvas.round_rect(x - half, top - kFreshPadY, x + half, top + line_h + kFreshPadY, kFreshCorner,
                          night ? st().pal.col_bg_nighttime : Color::white());
        TextStyle f;
        f.points = kFreshPoints;
        f.color = night ? Color::white() : st().pal.col_screen_title;
        f.halign = HAlign::center;
        canvas.text(x, top, freshness, f);
    }
}

void MainLocation::describe_all(std::vector<Accessible>& out) const
{
    out.push_back(access_element(AccessRole::button, "Change place: " + text, x - ww - kEditReach, y - 10, x + ww,
                                 y + hh + 10));
    if (freshness.empty()) return;
    Accessible line;
    line.role = AccessRole::static_text;
    line.name = freshness;
    const double half = rt().measure().text_width(freshness, kFreshPoints, false) / 2 + kFreshPadX;
    line.x1 = x - half;
    line.x2 = x + half;
    line.y1 = y + kFreshTop - kFreshPadY;
    line.y2 = y + kFreshTop + rt().measure().text_height(freshness, kFreshPoints, false) + kFreshPadY;
    out.push_back(std::move(line));
}

} // namespace sky::app
