// Text that can be read on the home screen's coloured discs and pills: every text a gauge or
// a forecast tab draws is checked against the fill drawn beneath it, in every grade, by day
// and at night, at 4.5 : 1 or more. The discs and pills keep their colours.

#include "app/text_contrast.h"
#include "scenarios/test_home_support.h"
#include "screens/forecast/main_tab_main.h"
#include "screens/home/main_gauge.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace sky::app {
namespace {

using test::Harness;

TEST(Contrast, RatiosAsTheGuidelinesDefineThem)
{
    const struct {
        Color a, b;
        double ratio;
    } table[] = {
        {Color::black(), Color::white(), 21},    {Color::white(), Color::white(), 1},
        {{119, 119, 119}, Color::white(), 4.48}, // the guidelines' own borderline grey
        {{65, 181, 158}, Color::white(), 2.52},  // white on the green disc: too faint
        {{71, 157, 191}, Color::white(), 3.07},  // ... on the tab pill
    };
    for (const auto& row : table)
        EXPECT_NEAR(contrast_ratio(row.a, row.b), row.ratio, 0.01);
    // A dark fill keeps its white text; a light one gets a deep shade of its own hue.
    const Color navy{0, 65, 107};
    EXPECT_TRUE(readable_on(navy, Color::white()).same_as(Color::white()));
    const Color green{65, 181, 158};
    const Color ink = readable_on(green, Color::white());
    EXPECT_GE(contrast_ratio(green, ink), kReadableContrast);
    EXPECT_GT(ink.g, ink.r); // still green
    EXPECT_GT(ink.b, ink.r);
}

struct Drawn {
    std::string what; // the widget's text and the drawn text, for the message
    double ratio;
};

// Every text drawn by a gauge or a tab, with its contrast against the last filled shape the
// same widget drew under the text's centre before it.
std::vector<Drawn> texts_on_fills(Harness& h)
{
    DisplayList list(h.rt().width(), h.rt().height());
    h.rt().draw(list);
    std::map<int, std::string> owners;
    for (const MainGauge* g : h.rt().all_of<MainGauge>())
        owners[g->id()] = g->label;
    for (const MainTabMain* t : h.rt().all_of<MainTabMain>())
        owners[t->id()] = t->txt;
    const TextMeasure& m = h.rt().drawn_measure(); // the ops hold the grown points already
    std::vector<Drawn> out;
    for (const DisplayList::Span& span : list.spans()) {
        const auto owner = owners.find(span.owner);
        if (owner == owners.end()) continue;
        for (std::size_t k = span.first; k < span.first + span.count; ++k) {
            const DrawOp& op = list.ops()[k];
            const auto* t = std::get_if<TextOp>(&op);
            if (!t || t->text.empty()) continue;
            const double w = m.text_width(t->text, t->style.points, t->style.bold) * t->style.scale;
            const double hh = m.text_height(t->text, t->style.points, t->style.bold, 0) * t->style.scale;
            const double cx = t->style.halign == HAlign::left     ? t->x + w / 2
                              : t->style.halign == HAlign::center ? t->x
                                                                  : t->x - w / 2;
            const double cy = t->style.valign == VAlign::top      ? t->y + hh / 2
                              : t->style.valign == VAlign::middle ? t->y
                                                                  : t->y - hh / 2;
            // The last fill under the text's centre among those the widget drew before it.
            const ShapeOp* fill = nullptr;
            for (std::size_t j = span.first; j < k; ++j)
                if (const auto* s = std::get_if<ShapeOp>(&list.ops()[j]); s && !s->outline && s->opacity >= 1) {
                    const bool in = s->shape == ShapeOp::Shape::circle
                                        ? std::hypot(cx - s->x1, cy - s->y1) < s->radius
                                        : cx > s->x1 && cx < s->x2 && cy > s->y1 && cy < s->y2;
                    if (in) fill = s;
                }
            if (!fill) continue;
            out.push_back({owner->second + ": " + t->text, contrast_ratio(fill->color, t->style.color)});
        }
    }
    return out;
}

TEST(Contrast, TextOnTheGaugeDiscsAndTabPillsReadsInEveryGrade)
{
    // Each gauge in each of its grades: red, the middle step (yellow at first, then amber),
    // green; and a place whose weather never came.
    const home_test::SlotWeather cases[] = {
        {30, 1020, 10, 80, 12}, // red all round (pressure HIGH)
        {22, 990, 10, 50, 7},   // the middle step (MED)
        {15, 970, 10, 20, 2},   // green (LOW)
        {1, 1013, 10, 9, 3.1},  // frost: red
    };
    int checked = 0;
    for (const bool night : {false, true})
        for (const auto& w : cases) {
            SCOPED_TRACE(::testing::Message() << (night ? "night " : "day ") << w.temperature << " °C");
            const DateTime t = night ? DateTime{2026, 6, 15, 22, 0, 0} : DateTime{2026, 6, 15, 12, 0, 0};
            Harness h(home_test::returning(w, t));
            home_test::enter_home(h);
            for (const int frames : {5, 150}) { // the first moments (yellow) and settled (amber)
                h.step(frames);
                for (MainTabMain* tab : h.rt().all_of<MainTabMain>()) {
                    // Each tab as it looks pressed and not.
                    for (const int sel : {0, 1}) {
                        tab->selected = sel;
                        for (const Drawn& d : texts_on_fills(h)) {
                            EXPECT_GE(d.ratio, kReadableContrast) << d.what;
                            ++checked;
                        }
                        tab->selected = 0;
                    }
                }
            }
        }
    EXPECT_GT(checked, 100) << "texts were found on their fills";
}

TEST(Contrast, AHomeWhoseWeatherNeverCameShowsReadableDashes)
{
    Harness h(home_test::returning(home_test::kGoodDay, {2026, 6, 15, 12, 0, 0}, false));
    home_test::enter_home(h);
    h.step(150);
    const auto drawn = texts_on_fills(h);
    EXPECT_FALSE(drawn.empty());
    for (const Drawn& d : drawn)
        EXPECT_GE(d.ratio, kReadableContrast) << d.what;
}

TEST(Contrast, TheHomeScreenPictures)
{
    for (const bool night : {false, true}) {
        const DateTime t = night ? DateTime{2026, 6, 15, 22, 0, 0} : DateTime{2026, 6, 15, 12, 0, 0};
        Harness h(home_test::returning(home_test::SlotWeather{22, 990, 10, 50, 7}, t));
        home_test::enter_home(h);
        h.step(150);
        h.render_png(night ? "contrast_home_night" : "contrast_home_day");
        // The discs keep the grade colours: the middle step is amber.
        for (const MainGauge* g : h.rt().all_of<MainGauge>())
            if (g->label == "Humidity") {
                EXPECT_TRUE(g->bg_col.same_as(h.state().pal.col_amber_severe));
            }
    }
}

} // namespace
} // namespace sky::app
