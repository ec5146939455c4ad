#include "app/notice_banner.h"

#include "platform/canvas.h"

#include <algorithm>

namespace sky::app {

namespace {
constexpr double kTop = 40;        // px below the top edge, above every screen's title
constexpr double kMargin = 60;     // px kept free left and right
constexpr double kPadding = 28;    // px around the text
constexpr double kPoints = 20;
} // namespace

void NoticeBanner::on_create() { persistent = true; }

void NoticeBanner::on_update()
{
    Notices& n = st().notices;
    if (!n.showing.empty() && ++age_ >= kShowFrames) n.showing.clear();
    if (n.showing.empty() && !n.pending.empty()) {
        n.showing = std::move(n.pending.front());
        n.pending.pop_front();
        age_ = 0;
    }
}

void NoticeBanner::on_draw(Canvas& canvas)
{
    const std::string& text = st().notices.showing;
    if (text.empty()) return;
    const double fade = std::min({1.0, (age_ + 1) / double(kFadeFrames), (kShowFrames - age_) / double(kFadeFrames)});
    const double wrap = canvas.width() - 2 * (kMargin + kPadding);
    const double h = rt().measure().text_height(text, kPoints, false, wrap);
    const double w = std::min(wrap, rt().measure().text_width(text, kPoints, false));
    const double cx = canvas.width() / 2;
    canvas.round_rect(cx - w / 2 - kPadding, kTop, cx + w / 2 + kPadding, kTop + h + 2 * kPadding, 30,
                      Color(38, 50, 56), 0.92 * fade);
    TextStyle style;
    style.points = kPoints;
    style.color = Color::white();
    style.opacity = fade;
    style.halign = HAlign::center;
    style.wrap_width = wrap;
    canvas.text(cx, kTop + kPadding, text, style);
}

void ensure_notice_banner(Runtime& rt)
{
    if (!rt.exists<NoticeBanner>()) rt.create<NoticeBanner>(app_of(rt).state.layers.LAYER_debug, 0, 0);
}

} // namespace sky::app
