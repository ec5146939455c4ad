#include "app/notice_banner.h"

#include "platform/canvas.h"

#include <algorithm>

namespace sky::app {

namespace {
constexpr double kMargin = 60;  // px kept free at the left (and at the right on home)
constexpr double kPadding = 28; // px around the text
constexpr double kPoints = 20;
} // namespace

void NoticeBanner::on_create() { persistent = true; }

NoticeBanner::Box NoticeBanner::box_for(const std::string& text) const
{
    const double w = rt().width();
    const bool home = on_screen(rt(), ScreenId::rm_main) && st().mainscreen_emptystate_show != 1;
    const double left = kMargin, right = home ? w - kMargin : w - kRightClear;
    const double top = home ? 0.045 * rt().height() + kUnderTabs : kTop;
    const double wrap = right - left - 2 * kPadding;
    const double text_h = rt().measure().text_height(text, kPoints, false, wrap);
    const double text_w = std::min(wrap, rt().measure().text_width(text, kPoints, false));
    const double cx = (left + right) / 2;
    return {cx - text_w / 2 - kPadding, top, cx + text_w / 2 + kPadding, top + text_h + 2 * kPadding};
}

void NoticeBanner::on_begin_update()
{
    // A tap on the pill puts it away; the screen beneath does not see that tap.
    Notices& n = st().notices;
    if (n.showing.empty() || !input().released()) return;
    if (input().x() <= box_.left || input().x() >= box_.right || input().y() <= box_.top || input().y() >= box_.bottom)
        return;
    input().consume_release();
    n.showing.clear();
    box_ = {};
    mark_changed();
}

void NoticeBanner::on_update()
{
    Notices& n = st().notices;
    const std::string before = n.showing;
    if (!n.showing.empty() && ++age_ >= kShowFrames) n.showing.clear();
    if (n.showing.empty() && !n.pending.empty()) {
        n.showing = std::move(n.pending.front());
        n.pending.pop_front();
        age_ = 0;
    }
    if (n.showing != before) mark_changed();
    if (n.showing.empty()) {
        box_ = {};
        return;
    }
    // Laid out here, not while drawing, so that a tap meets the pill as it is now; it
    // fades in and out by its frames on screen, each a change.
    box_ = box_for(n.showing);
    mark_changed();
}

void NoticeBanner::on_draw(Canvas& canvas)
{
    const std::string& text = st().notices.showing;
    if (text.empty() || box_.right <= box_.left) return;
    const double fade = std::min({1.0, (age_ + 1) / double(kFadeFrames), (kShowFrames - age_) / double(kFadeFrames)});
    canvas.round_rect(box_.left, box_.top, box_.right, box_.bottom, 30, Color(38, 50, 56), 0.92 * fade);
    TextStyle style;
    style.points = kPoints;
    style.color = Color::white();
    style.opacity = fade;
    style.halign = HAlign::center;
    style.wrap_width = box_.right - box_.left - 2 * kPadding;
    canvas.text((box_.left + box_.right) / 2, box_.top + kPadding, text, style);
}

void ensure_notice_banner(Runtime& rt)
{
    if (!rt.exists<NoticeBanner>()) rt.create<NoticeBanner>(app_of(rt).state.layers.LAYER_debug, 0, 0);
}

bool NoticeBanner::describe(Accessible& out) const
{
    const std::string& text = st().notices.showing;
    if (text.empty() || box_.bottom <= box_.top) return false;
    out.role = AccessRole::static_text;
    out.name = text;
    out.alert = true;
    out.x1 = box_.left;
    out.y1 = box_.top;
    out.x2 = box_.right;
    out.y2 = box_.bottom;
    return true;
}

} // namespace sky::app
