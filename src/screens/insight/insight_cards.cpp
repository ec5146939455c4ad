#include "screens/insight/insight_cards.h"

#include "app/symptom_look.h"
#include "screens/insight/insight_words.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

namespace {

using insight::Factor;
using insight::FactorFigures;
using insight::Verdict;

constexpr double kPad = 40;           // px: text inset from the card's edges
constexpr double kCardGap = 36;       // px between cards
constexpr double kHeaderHeight = 100; // px: a card's title band
constexpr double kCardRadius = 40;
constexpr double kPillHeight = 46;

struct Look {
    Color ink, text, faint, divider;
    Color clear_fill, clear_text, possible_fill, possible_text, none_fill, none_text;
};

Look look_of(const Palette& pal, bool night)
{
    if (night)
        return {Color::white(), Color::white(),          Color(190, 210, 228), Color(255, 255, 255), pal.col_base_light,
                Color::white(), pal.col_yellow_moderate, pal.col_text,         Color(70, 105, 140),  Color::white()};
    return {pal.col_base_dark,    pal.col_text,   Color(96, 110, 120),     pal.col_divider,
            pal.col_base_dark,    Color::white(), pal.col_yellow_moderate, pal.col_text,
            Color(226, 234, 238), pal.col_text};
}

} // namespace

void InsightCards::on_create()
{
    const AppState& s = st();
    work_ = std::make_unique<insight::InsightWork>(rt().data_dir(), insight::fall_threshold_of(s.prefs.pressure_alert));
}

void InsightCards::on_update()
{
    if (!work_->done()) work_->step(insight::kFrameBudget);
    if (work_->revision() != laid_revision_ || st().timeofday != laid_timeofday_) lay_out();

    const double window = rt().height() - kFooter - kListTop;
    scroll.scroll_yy_min = std::min(0.0, window - content_height_);
    scroll.scroll_yy = std::clamp(scroll.scroll_yy, scroll.scroll_yy_min, 0.0);
    const Input& in = input();
    const bool in_window = in.y() > kListTop && in.y() < rt().height() - kFooter;
    scroll.follow_drag(in, in_window);
}

void InsightCards::lay_out()
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    const Look lk = look_of(s.pal, night);
    const TextMeasure& m = rt().measure();
    laid_revision_ = work_->revision();
    laid_timeofday_ = s.timeofday;
    items_.clear();

    const double left = kCardLeft, right = kCardRight, text_left = left + kPad, wrap = right - left - 2 * kPad;
    auto text = [&](double x, double y, const std::string& t, TextStyle style) {
        const double h = style.wrap_width > 0 ? m.text_height(t, style.points, style.bold, style.wrap_width)
                                              : m.text_height(t, style.points, style.bold);
        items_.push_back({Item::Kind::text, x, y, x, y + h, style.color, 1, t, style});
        return h;
    };
    auto body = [&](double points, Color c) { return TextStyle{.points = points, .color = c, .wrap_width = wrap}; };

    double y = 0;
    if (!work_->loaded()) {
        TextStyle st{.points = 26, .color = lk.ink, .halign = HAlign::center};
        y += text(kCanvasWidth / 2, 40, insight::kWorkingItOut, st) + 80;
    } else if (work_->tracked().empty()) {
        const double top = y;
        y += 40;
        y += text(text_left, y, "No symptom is tracked yet. Name one on the tracker and enter its levels.",
                  body(24, lk.text));
        y += 40;
        items_.insert(items_.begin(), {Item::Kind::card, left, top, right, y, s.pal.col_card_base});
        y += kCardGap;
    }
    const auto& symptoms = work_->symptoms();
    const auto& tracked = work_->tracked();
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        const int slot = tracked[i];
        const insight::SymptomFigures* figures = i < symptoms.size() ? &symptoms[i] : nullptr;
        const std::size_t card_at = items_.size();
        const double top = y;
        // Title band: the slot's colour, its title and its counted days.
        items_.push_back({Item::Kind::disc, left + 52, top + kHeaderHeight / 2, left + 52, top + kHeaderHeight / 2,
                          symptom_slot_color(s.pal, slot), 0.9});
        if (figures) {
            TextStyle days{.points = 22, .color = lk.faint, .halign = HAlign::right, .valign = VAlign::middle};
            text(right - kPad, top + kHeaderHeight / 2, insight::days_words(figures->sample().days), days);
        }
        TextStyle title{.points = 30, .bold = true, .color = lk.ink, .valign = VAlign::middle};
        const std::string fitted =
            symptom_fitted_text(m, work_->diary().titles[static_cast<std::size_t>(slot)], right - left - 300, title);
        text(left + 86, top + kHeaderHeight / 2, fitted, title);
        y = top + kHeaderHeight;
        items_.push_back({Item::Kind::line, left + kPad, y, right - kPad, y, lk.divider, night ? 0.15 : 1});

        if (!figures || (figures->enough_days() && !figures->done())) {
            TextStyle st{.points = 26, .color = lk.faint, .halign = HAlign::center};
            y += 36;
            y += text((left + right) / 2, y, insight::kWorkingItOut, st);
            y += 36;
            y += 8;
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(card_at),
                          {Item::Kind::card, left, top, right, y, s.pal.col_card_base});
            y += kCardGap;
            continue;
        }
        const insight::SymptomFigures& sf = *figures;
        const insight::SymptomSample& sample = sf.sample();
        if (!sf.enough_days()) {
            y += 28;
            y += text(text_left, y, insight::days_needed_words(sample.days), body(24, lk.text));
            y += 32;
        } else if (const auto level = insight::same_level_throughout(sample)) {
            y += 28;
            y += text(text_left, y, insight::same_level_words(sample.title, *level, sample.days), body(24, lk.text));
            y += 32;
        } else {
            for (int f = 0; f < insight::kFactorCount; ++f) {
                const auto factor = static_cast<Factor>(f);
                const FactorFigures& fig = sf.factor(factor);
                if (f > 0)
                    items_.push_back({Item::Kind::line, text_left, y, right - kPad, y, lk.divider, night ? 0.1 : 0.6});
                y += 24;
                TextStyle name{.points = 26, .bold = true, .color = lk.ink, .valign = VAlign::middle};
                text(text_left, y + kPillHeight / 2, insight::factor_name(factor), name);
                // The verdict as a pill at the right.
                const std::string words = insight::verdict_words(fig.verdict);
                const double pw = m.text_width(words, 20, true) + 36;
                Color fill = lk.none_fill, ink = lk.none_text;
                if (fig.verdict == Verdict::clear_link) fill = lk.clear_fill, ink = lk.clear_text;
                if (fig.verdict == Verdict::possible_link) fill = lk.possible_fill, ink = lk.possible_text;
                items_.push_back({Item::Kind::pill, right - kPad - pw, y, right - kPad, y + kPillHeight, fill});
                TextStyle pill{
                    .points = 20, .bold = true, .color = ink, .halign = HAlign::center, .valign = VAlign::middle};
                text(right - kPad - pw / 2, y + kPillHeight / 2, words, pill);
                y += kPillHeight + 10;
                y += text(text_left, y, insight::effect_words(factor, fig, sample.title, sf.fall_threshold()),
                          body(23, lk.text));
                const std::string figures = insight::figures_words(fig);
                if (!figures.empty()) {
                    y += 8;
                    y += text(text_left, y, figures, body(19, lk.faint));
                }
                y += 22;
            }
        }
        y += 8;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(card_at),
                      {Item::Kind::card, left, top, right, y, s.pal.col_card_base});
        y += kCardGap;
    }
    if (work_->loaded()) {
        TextStyle st{.points = 20, .color = night ? Color::white() : lk.text, .wrap_width = right - left - 20};
        y += text(left + 10, y, insight::kVerdictsExplained, st);
        y += 40;
    }
    content_height_ = y;
}

void InsightCards::on_draw(Canvas& canvas)
{
    const double top = kListTop + scroll.scroll_yy, lowest = rt().height() - kFooter;
    const bool night = st().timeofday == 1;
    for (const Item& it : items_) {
        const double y1 = top + it.y1, y2 = top + it.y2;
        if (y2 < kListTop - 60 || y1 > lowest + 60) continue; // out of the window: the bands hide it anyway
        switch (it.kind) {
        case Item::Kind::card:
            canvas.round_rect(x + it.x1, y1 + 6, x + it.x2, y2 + 6, kCardRadius, Color(0, 34, 64), night ? 0.25 : 0.07);
            canvas.round_rect(x + it.x1, y1, x + it.x2, y2, kCardRadius, st().pal.col_card_base);
            break;
        case Item::Kind::line:
            canvas.line(x + it.x1, y1, x + it.x2, y2, it.color, 2, it.opacity);
            break;
        case Item::Kind::disc:
            canvas.circle(x + it.x1, y1, 16, it.color, it.opacity);
            break;
        case Item::Kind::pill:
            canvas.round_rect(x + it.x1, y1, x + it.x2, y2, (it.y2 - it.y1) / 2, it.color);
            break;
        case Item::Kind::text:
            canvas.text(x + it.x1, y1, it.text, it.style);
            break;
        }
    }
}

void InsightCards::describe_all(std::vector<Accessible>& out) const
{
    const double top = kListTop + scroll.scroll_yy, lowest = rt().height() - kFooter;
    const auto join = [](std::string& into, const std::string& words) {
        if (words.empty()) return;
        if (!into.empty()) {
            const char last = into.back();
            into += (last == '.' || last == ':' || last == '!' || last == '?' || into.ends_with("\u2026")) ? " " : ". ";
        }
        into += words;
    };
    const auto emit = [&](std::string name, double y1, double y2) {
        if (name.empty()) return;
        Accessible a = static_text(std::move(name), x + kCardLeft, top + y1, x + kCardRight, top + y2);
        a.scroller = id();
        a.out_of_sight = top + y2 <= kListTop || top + y1 >= lowest; // out of the window
        out.push_back(std::move(a));
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.kind == Item::Kind::text) {
            emit(it.text, it.y1, it.y2);
            continue;
        }
        if (it.kind != Item::Kind::card) continue;
        // The card's texts follow it; read top to bottom, each line left to right.
        std::vector<const Item*> texts;
        std::size_t j = i + 1;
        for (; j < items_.size() && items_[j].kind != Item::Kind::card; ++j) {
            const Item& t = items_[j];
            if (t.kind != Item::Kind::text) continue;
            if (t.y1 >= it.y2) break;
            texts.push_back(&t);
        }
        std::stable_sort(texts.begin(), texts.end(), [](const Item* a, const Item* b) {
            if (std::abs(a->y1 - b->y1) > 1) return a->y1 < b->y1;
            return a->x1 < b->x1;
        });
        std::string name;
        for (const Item* t : texts)
            join(name, t->text);
        emit(std::move(name), it.y1, it.y2);
        i = j - 1;
    }
}

void InsightCards::access_reveal(double y1, double y2)
{
    scroll.reveal(y1, y2, kListTop, rt().height() - kFooter);
}

} // namespace sky::app
