// Pictures of the home screen by day and at night for each day type, and of the empty
// first-use screen, written to the test output folder for a look by eye; and the frames
// drawn while it runs, which must look as if painted whole.

#include "screens/home/button_mainpage_refresh.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_location.h"
#include "screens/locations/locations_add_popup.h"
#include "test_home_support.h"
#include "weather/advice_catalogue.h"

#include "support/drawn_text.h"
#include "support/pixels.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::returning;
using home_test::SlotWeather;
using test::Harness;
using test::largest_difference;

struct Shot {
    const char* name;
    SlotWeather weather;
    int hour;
    const char* title;
};

TEST(HomeRender, DayAndNightForEachDayType)
{
    const Shot shots[] = {
        {"home_day_good", home_test::kGoodDay, 12, "Good Day"},
        {"home_day_normal", home_test::kNormalDay, 12, "Normal Day"},
        {"home_day_tricky", home_test::kTrickyDay, 12, "Tricky Day"},
        {"home_night_good", home_test::kGoodDay, 22, "Normal Night"},
        {"home_night_normal", home_test::kNormalDay, 22, "Normal Night"},
        {"home_night_tricky", home_test::kTrickyDay, 22, "Normal Night"},
    };
    for (const Shot& s : shots) {
        Harness h(returning(s.weather, {2026, 6, 15, s.hour, 0, 0}));
        enter_home(h);
        h.step(150); // everything in place, assessed twice, the backdrop blended
        h.render_png(s.name);
        // The day card says the day type, and its title and advice lie on its face.
        auto* card = h.rt().first<MainCardInfo>();
        ASSERT_NE(card, nullptr) << s.name;
        const auto texts = test::drawn_texts(h.rt());
        const auto title = test::find_text(texts, card->title);
        const auto body = test::find_text(texts, card->body);
        ASSERT_TRUE(title.has_value()) << s.name;
        ASSERT_TRUE(body.has_value()) << s.name;
        const test::Box face{card->x - card->ww / 2, card->y, card->x + card->ww / 2, card->y + card->hh};
        EXPECT_TRUE(title->box.inside(face)) << s.name;
        EXPECT_TRUE(body->box.inside(face)) << s.name;
        EXPECT_EQ(card->title, s.title) << s.name;
    }
}

TEST(HomeRender, EmptyStateByDayAndAtNight)
{
    for (const auto& [name, hour] : {std::pair{"home_empty_day", 12}, std::pair{"home_empty_night", 22}}) {
        Harness h({.time = {2026, 6, 15, hour, 0, 0}});
        h.step(6);
        h.tap(540, 960);
        enter_home(h);
        h.step(60);
        h.render_png(name);
        // The empty-state picture fills the screen from its corner: the day frame by
        // day, the night frame at night.
        int frame = -1;
        for (const SpriteOp& op : test::drawn_sprites(h.rt()))
            if (op.name == "spr_main_emptystate" && op.x == 0 && op.y == 0) frame = op.frame;
        EXPECT_EQ(frame, hour == 22 ? 1 : 0) << name;
    }
}

// Frames are painted only where they changed; through the splash, the home screen's
// entry, its rest, a refresh and the place popup, each still looks painted whole.
TEST(HomeRender, FramesPaintedInPartsLookPaintedWhole)
{
    for (int hour : {12, 22}) {
        test::HarnessOptions o = returning(home_test::kTrickyDay, {2026, 6, 15, hour, 0, 0});
        o.draw_scale = 0.5;
        Harness h(o);
        auto check = [&](int frames, const char* what) {
            test::expect_drawn_as_painted(h, frames, std::string(what) + ", hour " + std::to_string(hour));
        };
        check(48, "splash");
        enter_home(h);
        check(150, "home screen entry and rest");
        auto* refresh = h.rt().first<ButtonMainpageRefresh>();
        ASSERT_NE(refresh, nullptr);
        h.tap(refresh->x, refresh->y);
        check(120, "refresh");
        auto* header = h.rt().first<MainLocation>();
        ASSERT_NE(header, nullptr);
        h.tap(header->x, header->y); // the place popup
        check(60, "place popup");
        EXPECT_TRUE(h.rt().exists<LocationsAddPopup>());
    }
}

// Every advice the catalogue can give, wrapped at the card's width, ends above the card's
// bottom edge: the body is never clipped.
TEST(HomeRender, EveryAdviceFitsInsideTheDayCard)
{
    using weather::day_type;
    std::set<std::string> texts;
    for (day_type type : {day_type::good_day, day_type::normal_day, day_type::tricky_day, day_type::normal_night})
        for (double T : {-15.0, 2.0, 8.0, 18.0, 26.0, 38.0})
            for (double H : {5.0, 60.0, 97.0})
                for (int flags = 0; flags < 16; ++flags)
                    for (double W : {2.0, 12.0})
                        for (double P : {960.0, 1013.0, 1045.0})
                            for (int hour = 0; hour < 24 * 14; hour += 7)
                                texts.insert(weather::daytype_get_message(type, T, H, flags & 1, (flags >> 1) & 1,
                                                                          (flags >> 2) & 1, W, P, (flags >> 3) & 1,
                                                                          hour));
    ASSERT_GT(texts.size(), 20u);
    Harness h({.boot = false});
    const MainCardInfo card;
    const double room = card.hh - 120 - 10; // the body's top is 120 below the face's
    for (const std::string& t : texts)
        EXPECT_LE(h.rt().measure().text_height(t, MainCardInfo::kBodyPoints, false, card.ww - card.body_bb), room) << t;
}

} // namespace
} // namespace sky::app
