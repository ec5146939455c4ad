#include "screens/home/main_pollen_line.h"

#include "app/air_quality_keeper.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/home/main_card_info.h"
#include "weather/pollen_outlook.h"

#include <algorithm>

namespace sky::app {

namespace {

constexpr double kCardHeight = 315; // the card's face at rest, as its opening places it
constexpr double kCardOutline = 5;

} // namespace

bool MainPollenLine::fits_between(double screen_h, double line_h)
{
    const double gauges_end = 0.45 * screen_h + 285 + kGaugeFoot;
    const double card_top = screen_h - kCardHeight - 0.13 * screen_h - kCardOutline;
    return card_top - gauges_end >= line_h + 2 * kPadY + 2 * kMargin;
}

void MainPollenLine::on_create()
{
    read();
    timer[0] = kReadFrames;
}

void MainPollenLine::on_timer(int index)
{
    if (index != 0) return;
    read();
    timer[0] = kReadFrames;
}

void MainPollenLine::read()
{
    const AppState& s = st();
    text.clear();
    pollen.clear();
    air.clear();
    high = false;
    if (s.mainscreen_emptystate_show == 1 || s.location_home < 0 || s.location_home >= kLocationSlots) return;
    const AirQualityKeeper* keeper = rt().first<AirQualityKeeper>();
    const weather::AirQualityReport* r =
        keeper ? keeper->report_for(s.location_table[s.location_home].location_name) : nullptr;
    if (!r) return;
    const weather::PollenLine line = weather::pollen_line(*r, rt().clock().unix_now());
    text = line.joined();
    pollen = line.pollen;
    air = line.air;
    high = line.high;
}

void MainPollenLine::on_update()
{
    // Rides with the card, in and out.
    if (const MainCardInfo* card = rt().first<MainCardInfo>()) {
        x = card->x;
        y = card->y;
    }
}

void MainPollenLine::on_draw(Canvas& canvas)
{
    const MainCardInfo* card = rt().first<MainCardInfo>();
    if (text.empty() || !card) return;
    const Palette& pal = st().pal;
    const bool night = st().timeofday == 1;
    const TextMeasure& m = rt().measure();
    TextStyle t;
    t.points = kPoints;
    t.bold = high;
    t.halign = HAlign::center;
    t.valign = VAlign::middle;
    // A high day reads as a warning, as the pressure's does.
    t.color = high ? (night ? pal.col_yellow_moderate : pal.col_warning) : (night ? Color::white() : pal.col_base_dark);
    const double line_h = m.text_height("Ag", kPoints, high);
    const double h = rt().height();
    in_card = !fits_between(h, line_h);
    if (!in_card) {
        // Centred in the gap, which the card's y carries along as it slides.
        const double rest_card_top = h - kCardHeight - 0.13 * h - kCardOutline;
        const double gauges_end = 0.45 * h + 285 + kGaugeFoot;
        const double cy = y - card->bb - (rest_card_top - gauges_end) / 2;
        const FittedText fitted = fit_text(m, text, kPoints, high, rt().width() - 2 * kPadX - 40, 0.8);
        const double half_w = m.text_width(fitted.text, kPoints, high) * fitted.scale / 2 + kPadX;
        const double half_h = line_h / 2 + kPadY;
        left = x - half_w, right = x + half_w, top = cy - half_h, bottom = cy + half_h;
        canvas.round_rect(left, top, right, bottom, half_h, pal.col_card_base, 0.92);
        t.scale = fitted.scale;
        canvas.text(x, cy, fitted.text, t);
        return;
    }
    draw_in_card(canvas, *card, t, line_h);
}

void MainPollenLine::draw_in_card(Canvas& canvas, const MainCardInfo& card, TextStyle t, double line_h)
{
    // Under the advice, as the card lays it out: its own last line, or two where the words
    // need them and the face has room below the advice.
    const TextMeasure& m = rt().measure();
    const double width = card.ww - card.body_bb;
    double body_top = y + 120;
    if (!card.alert.empty())
        body_top = std::max(body_top, y + 30 + m.text_height(card.title, MainCardInfo::kTitlePoints, true) +
                                          2 * MainCardInfo::kAlertGap +
                                          m.text_height(card.alert, MainCardInfo::kAlertPoints, true));
    const double body_bottom = body_top + m.text_height(card.body, MainCardInfo::kBodyPoints, false, width);
    const double last = y + card.hh - 12; // the lowest text's bottom
    const bool two = !pollen.empty() && !air.empty() && m.text_width(text, kPoints, high) > width &&
                     last - 2 * line_h >= body_bottom + 4;
    const std::string lines[2] = {two ? pollen : text, two ? air : std::string()};
    const int n = two ? 2 : 1;
    left = x - width / 2, right = x + width / 2, top = last - n * line_h, bottom = last;
    const Color plain = st().timeofday == 1 ? Color::white() : st().pal.col_base_dark;
    for (int i = 0; i < n; ++i) {
        if (i == 1) { // the air quality: no warning of its own
            t.bold = false;
            t.color = plain;
        }
        const FittedText fitted = fit_text(m, lines[i], kPoints, t.bold, width, 0.75);
        t.scale = fitted.scale;
        canvas.text(x, top + (i + 0.5) * line_h, fitted.text, t);
    }
}

bool MainPollenLine::describe(Accessible& out) const
{
    if (text.empty() || bottom <= top) return false;
    out.role = AccessRole::static_text;
    out.name = text;
    out.x1 = left;
    out.y1 = top;
    out.x2 = right;
    out.y2 = bottom;
    return true;
}

} // namespace sky::app
