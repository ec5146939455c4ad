// How fresh the weather is, as the home header and the saved-places cards say it: from the
// slot's time of its last good answer, and "Offline" once every request of the last ten
// minutes failed.

#include "app/slot_freshness.h"
#include "screens/home/main_location.h"
#include "screens/locations/locations_card_location.h"
#include "storage/save_file.h"
#include "support/drawn_text.h"
#include "test_home_support.h"
#include "test_locations_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using home_test::enter_home;
using home_test::kBrighton;
using test::Harness;

const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const char* kHomeSearch = "/api/cities/?search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1";

struct Slot {
    std::string name, shortname;
    std::int64_t updated; // Unix seconds; 0 never
};

// The save file the app would write for these places, home slot 0.
std::string savefile_of(const std::vector<Slot>& places)
{
    QTemporaryDir dir;
    AppState s;
    for (std::size_t i = 0; i < places.size(); ++i) {
        s.location_table[i].location_name = places[i].name;
        s.location_table[i].location_shortname = places[i].shortname;
        home_test::put_slot(s.location_table, static_cast<int>(i), home_test::kNormalDay);
        s.location_table[i].location_updated = places[i].updated;
    }
    s.locations_count = static_cast<int>(places.size()) - 1;
    EXPECT_TRUE(storage::ini_locations_save(dir.path().toStdString(), s));
    QFile f(QString::fromStdString(storage::savefile_path(dir.path().toStdString())));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

// Unix seconds as the harness's clock counts them, some minutes before t.
std::int64_t minutes_before(const DateTime& t, int minutes) { return FixedClock(t).unix_now() - minutes * 60; }

// The header's line once the header has looked again (it does so every second).
std::string header_line(Harness& h)
{
    h.step(MainLocation::kFreshFrames);
    auto* header = h.rt().first<MainLocation>();
    EXPECT_NE(header, nullptr);
    return header ? header->freshness : std::string();
}

// Fails every pending request of the home place's chain, as a device without network sees them.
void fail_home_lookups(Harness& h)
{
    for (const auto& r : h.http().pending())
        h.http().fail(r.id);
}

TEST(FreshnessLines, TheHomeHeaderSaysHowOldTheWeatherIs)
{
    const struct Case {
        std::int64_t updated;
        const char* line;
    } cases[] = {
        {0, "Updated at an unknown time"}, // an older file's values, kept without their time
        {minutes_before(kNoon, 5), ""},
        {minutes_before(kNoon, 40), "Updated 40 min ago"},
        {minutes_before(kNoon, 3 * 60 + 40), "Updated 08:20"},
        {minutes_before(kNoon, 18 * 60), "Updated yesterday 18:00"},
    };
    for (const Case& c : cases) {
        Harness h({.time = kNoon, .savefile = savefile_of({{kBrighton, "Brighton", c.updated}})});
        ASSERT_NO_FATAL_FAILURE(enter_home(h));
        EXPECT_EQ(header_line(h), c.line) << c.updated;
        // Said in small type under the name's pill, never in it.
        const auto texts = test::drawn_texts(h.rt());
        const auto name = test::find_text(texts, "Brighton");
        ASSERT_TRUE(name.has_value());
        const auto line = test::find_text(texts, c.line);
        if (*c.line == '\0') continue;
        ASSERT_TRUE(line.has_value()) << c.line;
        EXPECT_GT(line->box.top, name->box.bottom) << c.line;
        EXPECT_LT(line->style.points, name->style.points) << c.line;
    }
}

TEST(FreshnessLines, OfflineOnceEveryRequestOfTheLastTenMinutesFailed)
{
    Harness h({.time = kNoon, .savefile = savefile_of({{kBrighton, "Brighton", minutes_before(kNoon, 40)}})});
    ASSERT_NO_FATAL_FAILURE(enter_home(h));
    EXPECT_EQ(header_line(h), "Updated 40 min ago");

    fail_home_lookups(h);
    EXPECT_EQ(header_line(h), "Offline: showing the weather from 11:20");
    h.render_png("home_offline_day");
    // The values on screen stay the last good ones.
    EXPECT_EQ(h.state().location_table[0].location_temperature, home_test::kNormalDay.temperature);

    // Ten minutes later with no request since, nothing says the lookups still fail.
    h.clock().advance_seconds(10 * 60 + 1);
    for (int i = 0; i < 5 && h.pending_count() == 0; ++i)
        h.step(MainLocation::kFreshFrames);
    EXPECT_EQ(header_line(h), "Updated 50 min ago");

    // A good answer fetched now ends the offline line.
    fail_home_lookups(h);
    EXPECT_EQ(header_line(h), "Offline: showing the weather from 11:20");
    h.step(90); // the next refresh searches again
    ASSERT_TRUE(h.answer(kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step(2);
    ASSERT_TRUE(h.answer("geonameid:2654710/", 200, Harness::fixture("city_info_2654710.json")));
    ASSERT_TRUE(h.answer("weather?id=2654710", 200, Harness::fixture("weather_2654710_light_rain.json")));
    EXPECT_EQ(header_line(h).find("Offline"), std::string::npos);
}

TEST(FreshnessLines, TheOfflineLineByNight)
{
    const DateTime night{2026, 6, 15, 22, 0, 0};
    Harness h({.time = night, .savefile = savefile_of({{kBrighton, "Brighton", minutes_before(night, 50 * 60)}})});
    ASSERT_NO_FATAL_FAILURE(enter_home(h));
    h.step(150);
    fail_home_lookups(h);
    EXPECT_EQ(header_line(h), "Offline: showing the weather from 13 Jun 20:00");
    h.render_png("home_offline_night");
    const auto line = test::find_text(test::drawn_texts(h.rt()), "Offline: showing the weather from 13 Jun 20:00");
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->style.color.same_as(Color::white()));
}

TEST(FreshnessLines, TheSavedPlacesCardsSayItInOneShortLine)
{
    for (const bool night : {false, true}) {
        const DateTime t{2026, 6, 15, night ? 22 : 12, 0, 0};
        Harness h({.time = t,
                   .savefile = savefile_of({{kBrighton, "Brighton", minutes_before(t, 2)},
                                            {"Bristol, England, United Kingdom", "Bristol", minutes_before(t, 40)},
                                            {"Cardiff, Wales, United Kingdom", "Cardiff", minutes_before(t, 5 * 60)},
                                            {"Dundee, Scotland, United Kingdom", "Dundee", minutes_before(t, 30)},
                                            // saved while the clock was 6 hours ahead
                                            {"Exeter, England, United Kingdom", "Exeter",
                                             minutes_before(t, -6 * 60)}})});
        ASSERT_NO_FATAL_FAILURE(locations_test::enter_locations(h));
        h.step(300);
        // Dundee's lookups fail: its card says so; the others say their age, or nothing.
        for (const auto& r : h.http().pending())
            if (r.url.find("Dundee") != std::string::npos) h.http().fail(r.id);
        h.step(2);
        const char* expected[] = {"", "40 min ago", "5 h ago", "Offline", ""}; // an unknown time goes unsaid
        for (int slot = 0; slot < 5; ++slot) {
            auto* card = locations_test::card_of(h, slot);
            ASSERT_NE(card, nullptr) << slot;
            EXPECT_EQ(card->freshness, expected[slot]) << slot;
        }
        h.render_png(night ? "locations_freshness_night" : "locations_freshness_day");
        // Between the card's two actions, clear of them and of every other text.
        const auto texts = test::drawn_texts(h.rt());
        const auto age = test::find_text(texts, "40 min ago");
        ASSERT_TRUE(age.has_value());
        for (const auto& d : texts) {
            if (d.text != "40 min ago") {
                EXPECT_FALSE(d.box.overlaps(age->box)) << d.text;
            }
        }
    }
}

// A saved place whose weather never came has no age to tell: its card says so in its own
// words, never an age counted from 1970 ("20619 days ago").
TEST(FreshnessLines, ACardWhosePlaceNeverAnsweredTellsNoAge)
{
    for (const bool night : {false, true}) {
        const DateTime t{2026, 6, 15, night ? 22 : 12, 0, 0};
        QTemporaryDir dir;
        AppState s;
        s.location_table[0].location_name = kBrighton;
        s.location_table[0].location_shortname = "Brighton";
        home_test::put_slot(s.location_table, 0, home_test::kNormalDay);
        s.location_table[0].location_updated = minutes_before(t, 40);
        s.location_table[1].location_name = "Bristol, England, United Kingdom";
        s.location_table[1].location_shortname = "Bristol"; // no weather, no answer
        s.locations_count = 1;
        ASSERT_TRUE(storage::ini_locations_save(dir.path().toStdString(), s));
        QFile f(QString::fromStdString(storage::savefile_path(dir.path().toStdString())));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Harness h({.time = t, .savefile = f.readAll().toStdString()});
        ASSERT_NO_FATAL_FAILURE(locations_test::enter_locations(h));
        h.step(120);
        ASSERT_EQ(h.state().location_table[1].location_updated, 0);
        EXPECT_TRUE(app::slot_freshness(h.rt(), 1, false).never);
        EXPECT_TRUE(app::slot_freshness(h.rt(), 1).never);
        auto* card = locations_test::card_of(h, 1);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->freshness, "");
        EXPECT_EQ(card->general_message_to_show, LocationsCardLocation::kNoWeather);
        h.render_png(night ? "locations_never_answered_night" : "locations_never_answered_day");
        for (const auto& d : test::drawn_texts(h.rt()))
            EXPECT_EQ(d.text.find("days ago"), std::string::npos) << d.text;
        EXPECT_TRUE(test::find_text(test::drawn_texts(h.rt()), "40 min ago").has_value());
    }
}

} // namespace
} // namespace sky::app
