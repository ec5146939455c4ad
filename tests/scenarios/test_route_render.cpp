// Pictures of the route planner: a confirmed route of four stops by day and at night, and
// the plan while it is being put together, written to the test output folder for a look
// by eye, each checked for the layout a user relies on.

#include "test_route_support.h"

#include "support/drawn_text.h"
#include "support/pixels.h"
#include "support/scenario.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using namespace route_test;

QColor at(const QImage& img, double x, double y) { return img.pixelColor(static_cast<int>(x), static_cast<int>(y)); }

// Channels summed: enough to tell a card's face from the backdrop around it.
int brightness(const QColor& c) { return c.red() + c.green() + c.blue(); }

// Four stops, the third with a long name, confirmed and scrolled to.
void confirmed_route(Harness& h)
{
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom", "9.55"));
    TravelPoint storm = point("London, England, United Kingdom", "26.65");
    storm.humidity = "96";
    storm.wind_speed = "11.30";
    storm.rain = storm.thunderstorm = 1;
    choose_destination(h, storm);
    tap_add_stopover(h);
    TravelPoint snow = point("Brighton, New York, United States", "-2.85");
    snow.snow = 1;
    h.state().travel.stopover[0] = snow;
    tap_add_stopover(h);
    h.state().travel.stopover[1] =
        point("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch, Wales, United Kingdom", "18");
    h.step();
    tap_confirm(h);
    h.step(150);
}

TEST(RouteRender, ConfirmedRouteOfFourStopsByDayAndAtNight)
{
    for (const bool night : {false, true}) {
        const std::string tag = night ? "night" : "day";
        SCOPED_TRACE(tag);
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kReturning});
        confirmed_route(h);
        // At night the first stopover's weather has not come: its card says so.
        if (night) h.state().travel.stopover[0].temperature.clear();
        h.step();
        const QImage img(QString::fromStdString(h.render_png("route_four_stops_" + tag)));
        ASSERT_FALSE(img.isNull());
        const double sx = img.width() / 1080.0, sy = img.height() / static_cast<double>(h.rt().height());

        const auto cards = cards_top_down(h);
        ASSERT_EQ(cards.size(), 4u);
        const double backdrop = brightness(at(img, 8 * sx, 10 * sy));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const TravelCardLocation& c = *cards[i];
            const double top = c.y + c.yy_add;
            // Every card is wholly on the screen, its face clear of the screen's foot.
            EXPECT_GE(top, 0) << i;
            EXPECT_LE(top + 300, h.rt().height()) << i;
            // The face (1000 px wide) shows where the card stands, unlike the backdrop.
            const QColor face = at(img, 300 * sx, (top + 250) * sy);
            EXPECT_GT(std::abs(brightness(face) - backdrop), 30) << i;
            if (i + 1 < cards.size()) {
                // The join's dots show in the 75 px gap between this face and the next card.
                const QColor gap = at(img, (c.x + 200) * sx, (top + 338) * sy);
                int dot_rows = 0;
                for (double yy = top + 305; yy < top + 372; yy += 1 / sy)
                    if (std::abs(brightness(at(img, (c.x + 0) * sx, yy * sy)) - brightness(gap)) > 60) ++dot_rows;
                EXPECT_GT(dot_rows, 10) << i;
            }
        }
        // Each card's texts lie within its face, inside the 135 px insets, and apart from
        // each other: the name (the long one cut short) clear of the temperature.
        const auto texts = test::drawn_texts(h.rt());
        for (const TravelCardLocation* c : cards) {
            SCOPED_TRACE(c->location_shortname);
            const double top = c->y + c->yy_add;
            const test::Box face{c->x - c->ww + 134, top, c->x + c->ww - 134, top + 300};
            std::vector<test::DrawnText> mine;
            for (const auto& t : texts)
                if (t.box.top >= top && t.box.top < top + 300 && t.box.left >= c->x - c->ww && !t.text.empty())
                    mine.push_back(t);
            ASSERT_EQ(mine.size(), 3u); // temperature, name, advice
            for (const auto& t : mine) EXPECT_TRUE(t.box.inside(face)) << t.text;
            for (std::size_t a = 0; a < mine.size(); ++a)
                for (std::size_t b = a + 1; b < mine.size(); ++b)
                    EXPECT_FALSE(mine[a].box.overlaps(mine[b].box)) << mine[a].text << " / " << mine[b].text;
        }
        EXPECT_FALSE(test::find_text(texts, cards[2]->location_shortname).has_value()); // cut short

        // The card faces and the joins hanging under every card but the destination's are
        // the variants of the time of day.
        int faces = 0, joins = 0;
        for (const SpriteOp& op : test::drawn_sprites(h.rt())) {
            if (op.name.find("spr_travel_card_location") != 0) continue;
            const bool join = op.name.find("_join") != std::string::npos;
            EXPECT_EQ(op.name, join ? (night ? TravelCardLocation::kJoinNight : TravelCardLocation::kJoin)
                                    : (night ? TravelCardLocation::kImageNight : TravelCardLocation::kImage));
            ++(join ? joins : faces);
        }
        EXPECT_EQ(faces, 4);
        EXPECT_EQ(joins, 3);
    }
}

TEST(RouteRender, AFullPlanSaysSoInPlaceOfTheAddButton)
{
    Harness h({.time = {2026, 6, 15, 22, 0, 0}, .savefile = kReturning});
    enter_route(h);
    TravelPlanCard& card = plan(h);
    for (int i = 0; i < kTravelStopovers; ++i) {
        card.checkpoint_count = i + 1;
        h.state().travel.stopover[i] = point("Stop " + std::to_string(i + 1) + ", Somewhere");
    }
    controller(h).scroll_yy = -(150 + 360 + 105.0 * kTravelStopovers) + 1400;
    h.step(2);
    const QImage img(QString::fromStdString(h.render_png("route_plan_full_night")));
    ASSERT_FALSE(img.isNull());
    const double sx = img.width() / 1080.0, sy = img.height() / static_cast<double>(h.rt().height());
    // Where the add-stopover button's marker would be, the card's face shows.
    const QColor marker = at(img, (540 - 328) * sx, add_row(h) * sy);
    const Color base = h.state().pal.col_card_base;
    EXPECT_LE(std::abs(marker.red() - base.r) + std::abs(marker.green() - base.g) + std::abs(marker.blue() - base.b),
              12);
}

TEST(RouteRender, PlanBeingPutTogether)
{
    for (const bool night : {false, true}) {
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kReturning});
        enter_route(h);
        choose_home(h, point("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch, Wales, United Kingdom"));
        tap_add_stopover(h);
        h.step(2);
        // Every row's text stays in its light field, left of the field's search mark.
        const test::Box field{540 - 265, 0, 540 + 235, h.rt().height()};
        int rows = 0;
        for (const auto& t : test::drawn_texts(h.rt())) {
            if (t.style.points != 28) continue;
            ++rows;
            EXPECT_TRUE(t.box.inside(field)) << t.text;
        }
        EXPECT_EQ(rows, 3);
        const QImage img(QString::fromStdString(h.render_png(std::string("route_plan_") + (night ? "night" : "day"))));
        ASSERT_FALSE(img.isNull());
        // The plan card's face spans x - 390 .. x + 390 below its top at 150.
        const double sx = img.width() / 1080.0, sy = img.height() / static_cast<double>(h.rt().height());
        const QColor face = at(img, (540 - 370) * sx, (150 + 90) * sy);
        const Color base = h.state().pal.col_card_base;
        EXPECT_LE(std::abs(face.red() - base.r) + std::abs(face.green() - base.g) + std::abs(face.blue() - base.b), 12);
    }
}

// Frames are painted only where they changed; while the cards slide in and the screen
// scrolls to them, each frame still looks painted whole.
TEST(RouteRender, FramesPaintedInPartsLookPaintedWhole)
{
    test::HarnessOptions o{.savefile = kReturning};
    o.draw_scale = 0.5;
    Harness h(o);
    enter_route(h);
    choose_home(h, point("Brighton, England, United Kingdom"));
    choose_destination(h, point("London, England, United Kingdom"));
    for (int i = 0; i < 2; ++i) {
        tap_add_stopover(h);
        h.state().travel.stopover[i] = point("Stop " + std::to_string(i) + ", Somewhere");
    }
    h.step();
    tap_confirm(h);
    ASSERT_NO_FATAL_FAILURE(test::expect_drawn_as_painted(h, 150, "route cards entering"));
}

} // namespace
} // namespace sky::app
