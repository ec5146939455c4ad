// The home place's pollen and air quality as a user meets them: asked for once the place is
// found, at most once an hour while home shows; one line between the gauges and the day
// card (or the card's last line on a short screen), by day and at night; nothing before an
// answer, "No pollen data" outside Europe, a failed answer never blanking the line; and
// the day's maxima kept with a diary entry.

#include "app/air_quality_keeper.h"
#include "app/core/app_context.h"
#include "platform/ini_file.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_gauge.h"
#include "screens/home/main_icon_windspeed.h"
#include "screens/home/main_pollen_line.h"
#include "storage/diary_weather.h"
#include "support/drawn_text.h"
#include "test_forecast_support.h"
#include "test_home_support.h"
#include "test_symptoms_support.h"
#include "weather/weather_credit.h"

#include <gtest/gtest.h>

namespace sky::app {
namespace {

using test::Harness;
using test::HarnessOptions;

// Runs the home screen against scripted web answers and reads the pollen line back, both from its
// object and from the texts drawn. The tests share one path: build options for an hour and a
// canvas height, enter the home screen, answer the place search and the city info, then answer the
// air-quality request and look. That order matters, because no air request is expected until the
// place is known. The helpers assert inside themselves, and a failed ASSERT only leaves the
// helper, so tests wrap their calls in ASSERT_NO_FATAL_FAILURE to stop there too.
constexpr const char* kAir = "/v1/air-quality?";
// The whole line expected from the June fixture, pollen first and air quality after the middle
// dot. It is compared exactly, so a change to the wording or the separator has to be made here as
// well.
constexpr const char* kHighLine = "Grass pollen high today: a day to keep windows closed \u00b7 Air quality fair";

// Each service has a host of its own, so a test can tell from a URL alone which service was asked.
const std::string kServices =
    "[services]\nweather_base_url=\"http://weather.test\"\ncity_base_url=\"http://city.test\"\n"
    "weather_icon_base_url=\"http://icons.test\"\nopen_meteo_air_base_url=\"http://air.test\"\n"
    "weather_key=\"0123456789abcdef0123456789abcdef\"\n";

// The date is fixed and only the hour varies: 12 for the day look, 22 for the night look. `extra`
// is appended to the end of the save file, so it must open with its own section header, or its
// keys would fall into whichever section comes last.
HarnessOptions home_at(int hour, double height = kDefaultCanvasHeight, const std::string& extra = "")
{
    HarnessOptions o = home_test::returning(home_test::kGoodDay, {2026, 6, 15, hour, 0, 0});
    o.savefile += extra;
    o.services_ini = kServices;
    o.height = height;
    return o;
}

// The home place's search and city info answered, so that its city id is known.
void answer_home_lookup(Harness& h)
{
    ASSERT_TRUE(h.step_until([&] { return h.pending(forecast_test::kHomeSearch).has_value(); }, 120));
    ASSERT_TRUE(h.answer(forecast_test::kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    // Waits again rather than answering both at once: the city info is asked for by the id
    // 2654710, which belongs to the place the search has just returned.
    ASSERT_TRUE(h.step_until([&] { return h.pending("geonameid:2654710/").has_value(); }, 20));
    ASSERT_TRUE(h.answer("geonameid:2654710/", 200, Harness::fixture("city_info_2654710.json")));
}

// An empty fixture name sends "{}" as the body, which together with `status` plays a failed
// answer. The closing steps outlast the line's reading interval, so callers see the text as it
// stands after the answer and not before it.
void answer_air(Harness& h, const std::string& fixture, int status = 200)
{
    ASSERT_TRUE(h.step_until([&] { return h.pending(kAir).has_value(); }, 200));
    ASSERT_TRUE(h.answer(kAir, status, fixture.empty() ? "{}" : Harness::fixture(fixture)));
    h.step(MainPollenLine::kReadFrames + 2);
}

int url_count(Harness& h, const std::string& part) { return forecast_test::requests_to(h, part); }

// Null when the screen holds no such line, hence the checks before use. Tests look it up again
// after answers and screen changes rather than holding on to an old pointer.
const MainPollenLine* line_of(Harness& h) { return h.rt().first<MainPollenLine>(); }

TEST(HomePollen, AskedOnceThePlaceIsFoundAndShownBetweenTheGaugesAndTheCardByDayAndAtNight)
{
    for (const auto& [name, hour] : {std::pair{"home_pollen_high_day", 12}, std::pair{"home_pollen_high_night", 22}}) {
        Harness h(home_at(hour));
        home_test::enter_home(h);
        // Ninety frames with the place search left unanswered give a premature air request time to
        // show itself.
        h.step(90);
        EXPECT_EQ(forecast_test::requests_to(h, kAir), 0) << "nothing before the place is found";
        ASSERT_NE(line_of(h), nullptr);
        EXPECT_EQ(line_of(h)->text, "") << "nothing while nothing has come";
        ASSERT_NO_FATAL_FAILURE(answer_home_lookup(h));
        ASSERT_TRUE(h.step_until([&] { return h.pending(kAir).has_value(); }, 200)) << name;
        const std::string url = h.pending(kAir)->url;
        // rfind with position 0 tests for a prefix. The latitude is compared to one decimal only,
        // so the digits after 50.8 are free.
        EXPECT_EQ(url.rfind("http://air.test/v1/air-quality?latitude=50.8", 0), 0u) << url;
        // The parts are searched for one by one, so their order in the URL is free.
        for (const char* part :
             {"&current=european_aqi,alder_pollen,birch_pollen,grass_pollen,mugwort_pollen,olive_pollen,ragweed_pollen",
              "&hourly=european_aqi,alder_pollen,birch_pollen,grass_pollen,mugwort_pollen,olive_pollen,ragweed_pollen",
              "&timeformat=unixtime", "&timezone=auto", "&forecast_days=4"})
            EXPECT_NE(url.find(part), std::string::npos) << part;
        EXPECT_EQ(url.find("appid"), std::string::npos) << "the key goes to the weather service only";
        ASSERT_NO_FATAL_FAILURE(answer_air(h, "air_quality_brighton_june.json"));

        const MainPollenLine* line = line_of(h);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, kHighLine) << name;
        EXPECT_TRUE(line->high);
        EXPECT_FALSE(line->in_card) << "a 1920 px screen has room between the gauges and the card";
        h.render_png(name);

        // One snapshot of the drawn texts serves all the position checks below, so they describe
        // the same frame.
        const auto texts = test::drawn_texts(h.rt());
        const auto drawn = test::find_text(texts, kHighLine);
        ASSERT_TRUE(drawn.has_value()) << name;
        const Palette& pal = h.state().pal;
        EXPECT_EQ(drawn->style.color, hour == 22 ? pal.col_yellow_moderate : pal.col_warning) << name;
        // Below the lower gauges' labels, above the card's outline, on screen.
        const MainCardInfo* card = h.rt().first<MainCardInfo>();
        const auto* wind = h.rt().first<MainIconWindspeed>();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(wind, nullptr);
        const auto label = test::find_text(texts, "Windspeed");
        ASSERT_TRUE(label.has_value());
        // y grows downwards: a larger top is lower on the screen, so the line must start under the
        // label and end before the card begins.
        EXPECT_GT(line->top, label->box.bottom) << name;
        EXPECT_LT(line->bottom, card->y - card->bb) << name;
        EXPECT_GE(line->left, 0);
        EXPECT_LE(line->right, h.rt().width());
        EXPECT_TRUE(drawn->box.inside({line->left, line->top, line->right, line->bottom})) << name;

        // The credit names the air-quality service beside the menu button, on two lines;
        // with the keyed service's weather it credits the air quality alone.
        const auto first = test::find_text(texts, "Air quality and pollen: Open-Meteo.com (CC BY 4.0),");
        const auto second = test::find_text(texts, "CAMS European air quality forecasts (Copernicus)");
        ASSERT_TRUE(first && second) << name;
        // Allows the two text boxes to overlap by less than 4 px. With the first ending at 1800, a
        // second starting at 1797 passes (1800 < 1801), while one at 1796 fails.
        EXPECT_LT(first->box.bottom, second->box.top + 4) << name;
        EXPECT_GE(first->box.left, 0);
        EXPECT_GT(first->box.top, card->y + card->hh) << "below the card";
    }
}

TEST(HomePollen, WithTheKeylessWeatherTheOneCreditLineNamesWeatherAirQualityAndPollen)
{
    HarnessOptions o = home_at(12);
    // Replaces the shared services text completely: with no key and no keyed weather address, the
    // weather comes from meteo.test.
    o.services_ini = "[services]\ncity_base_url=\"http://city.test\"\nopen_meteo_base_url=\"http://meteo.test\"\n"
                     "open_meteo_air_base_url=\"http://air.test\"\n";
    Harness h(o);
    home_test::enter_home(h);
    h.step(90);
    EXPECT_TRUE(test::find_text(test::drawn_texts(h.rt()), weather::kOpenMeteoCredit).has_value())
        << "the weather's credit alone while no pollen is shown";
    ASSERT_NO_FATAL_FAILURE(answer_home_lookup(h));
    ASSERT_NO_FATAL_FAILURE(answer_air(h, "air_quality_brighton_june.json"));
    const auto texts = test::drawn_texts(h.rt());
    // The combined credit has to replace the weather's own, not join it, so the earlier text must
    // be gone once pollen is shown.
    EXPECT_FALSE(test::find_text(texts, weather::kOpenMeteoCredit).has_value()) << "one line, never a second";
    EXPECT_TRUE(test::find_text(texts, "Weather, air quality and pollen: Open-Meteo.com (CC BY 4.0),").has_value());
    EXPECT_TRUE(test::find_text(texts, "CAMS European air quality forecasts (Copernicus)").has_value());
    // Forecast requests are a subset of the requests to that host, so equal counts mean that none
    // went to another path there.
    EXPECT_EQ(url_count(h, "meteo.test/v1/forecast?"), url_count(h, "meteo.test/"));
    h.render_png("home_pollen_keyless_credit");
}

TEST(HomePollen, AskedAtMostOnceAnHourAndAFailedAnswerKeepsTheLine)
{
    Harness h(home_at(12));
    home_test::enter_home(h);
    ASSERT_NO_FATAL_FAILURE(answer_home_lookup(h));
    ASSERT_NO_FATAL_FAILURE(answer_air(h, "air_quality_brighton_june.json"));
    // Home at rest for 59 minutes (the lookups go on; their answers do not matter here).
    for (int minute = 0; minute < 59; ++minute) {
        h.clock().advance_seconds(60);
        h.step(AirQualityKeeper::kCheckFrames);
    }
    EXPECT_EQ(forecast_test::requests_to(h, kAir), 1);
    h.clock().advance_seconds(60);
    // The 60th minute makes a new request due. Two check intervals leave room for the check to
    // fall anywhere within its cycle.
    ASSERT_TRUE(h.step_until([&] { return h.pending(kAir).has_value(); }, 2 * AirQualityKeeper::kCheckFrames));
    EXPECT_EQ(forecast_test::requests_to(h, kAir), 2);
    // A failure: the line stays as it was.
    ASSERT_NO_FATAL_FAILURE(answer_air(h, "", 500));
    ASSERT_NE(line_of(h), nullptr);
    EXPECT_EQ(line_of(h)->text, kHighLine);
    // Another screen and back: the answer is kept, not asked again at once.
    close_current_screen(h.rt(), ScreenId::rm_main);
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_main"; }, 80));
    h.step(MainPollenLine::kReadFrames + 2);
    ASSERT_NE(line_of(h), nullptr);
    EXPECT_EQ(line_of(h)->text, kHighLine);
}

TEST(HomePollen, OutsideEuropeItSaysThereIsNoPollenDataNeverNoneOrZero)
{
    // The place is still Brighton; only the air-quality answer is New York's. The wording
    // therefore has to follow from the answer's contents, not from the place's name.
    Harness h(home_at(12));
    home_test::enter_home(h);
    ASSERT_NO_FATAL_FAILURE(answer_home_lookup(h));
    ASSERT_NO_FATAL_FAILURE(answer_air(h, "air_quality_new_york.json"));
    ASSERT_NE(line_of(h), nullptr);
    // A reference into the live line, sound here because no frame is run before its last use.
    const std::string& text = line_of(h)->text;
    EXPECT_EQ(text.rfind("No pollen data for this place \u00b7 Air quality ", 0), 0u) << text;
    EXPECT_FALSE(line_of(h)->high);
    const auto texts = test::drawn_texts(h.rt());
    EXPECT_TRUE(test::find_text(texts, text).has_value());
    // Looks through every text on the screen, not just the line, so a "none" or a zero pollen
    // figure drawn elsewhere fails too.
    for (const auto& t : texts) {
        EXPECT_EQ(t.text.find("none"), std::string::npos) << t.text;
        EXPECT_EQ(t.text.find("pollen 0"), std::string::npos) << t.text;
    }
    h.render_png("home_pollen_outside_europe");
}

TEST(HomePollen, OnAShortScreenItIsTheCardsLastLineClearOfTheAdvice)
{
    for (const auto& [name, hour] :
         {std::pair{"home_pollen_short_day", 12}, std::pair{"home_pollen_short_night", 22}}) {
        // 1700 px high instead of the default canvas, which leaves the line no room of its own
        // above the card.
        Harness h(home_at(hour, 1700));
        home_test::enter_home(h);
        ASSERT_NO_FATAL_FAILURE(answer_home_lookup(h));
        ASSERT_NO_FATAL_FAILURE(answer_air(h, "air_quality_brighton_june.json"));
        h.step(120);
        const MainPollenLine* line = line_of(h);
        const MainCardInfo* card = h.rt().first<MainCardInfo>();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(line->in_card) << name;
        h.render_png(name);
        const auto texts = test::drawn_texts(h.rt());
        // Found by a part of its text, so the check does not depend on how the rest is laid out
        // inside the card.
        const auto drawn = test::find_text_containing(texts, "Grass pollen high today");
        const auto body = test::find_text(texts, card->body);
        ASSERT_TRUE(drawn && body) << name;
        // The card's x is its centre and its y its top edge: with x 540 and ww 1000, the face
        // would run from 40 to 1040.
        const test::Box face{card->x - card->ww / 2, card->y, card->x + card->ww / 2, card->y + card->hh};
        EXPECT_TRUE(drawn->box.inside(face)) << name;
        EXPECT_FALSE(drawn->box.overlaps(body->box)) << name;
        EXPECT_GT(drawn->box.top, body->box.bottom) << name;
    }
}

TEST(HomePollen, ADiaryDaySavedThatDayKeepsTheDaysPollenAndAirQuality)
{
    std::string titles = "[Symptoms]\n";
    // Names all five symptom slots; the fifth is "Unspecified", and only the first four bars are
    // tapped later.
    for (int k = 0; k < 5; ++k)
        titles += "Symptom Title " + std::to_string(k) + "=\"" +
                  std::array<const char*, 5>{"Knees", "Back", "Headache", "Hayfever", "Unspecified"}[k] + "\"\n";
    Harness h(home_at(12, kDefaultCanvasHeight, titles));
    home_test::enter_home(h);
    ASSERT_NO_FATAL_FAILURE(answer_home_lookup(h));
    // The current weather is asked for by city id, so this wait comes after the lookup. Weather
    // and air quality are both answered before home is left, so that the diary save has both to
    // keep.
    ASSERT_TRUE(h.step_until([&] { return h.pending("/data/2.5/weather?id=2654710").has_value(); }, 20));
    ASSERT_TRUE(h.answer("/data/2.5/weather?id=2654710", 200, Harness::fixture("weather_2654710_light_rain.json")));
    ASSERT_NO_FATAL_FAILURE(answer_air(h, "air_quality_brighton_june.json"));

    close_current_screen(h.rt(), ScreenId::rm_symptoms);
    ASSERT_TRUE(h.step_until([&] { return h.rt().screen() == "rm_symptoms"; }, 60));
    ASSERT_NO_FATAL_FAILURE(symptoms_test::enter_todays_from_tracker(h));
    for (int k = 0; k < 4; ++k)
        h.tap(symptoms_test::kBarLeft + 400, symptoms_test::bar_mid(k));
    // Continue ends the entry, and the return to the tracker is confirmed before the save file is
    // read.
    h.tap(symptoms_test::kContinueX, symptoms_test::kButtonsY);
    h.step(45);
    ASSERT_EQ(h.rt().screen(), "rm_symptoms");

    const IniFile ini(h.savefile_path());
    const std::string day = storage::day_section({2026, 6, 15, 12, 0, 0});
    // The highest of today's hours up to 12:00 UTC (13:00 in Brighton).
    EXPECT_EQ(ini.read_text(day, "Weather Pollen Grass", ""), "162");
    // The empty default tells a stored zero from a missing key: olive pollen must be written as
    // "0", not left out.
    EXPECT_EQ(ini.read_text(day, "Weather Pollen Olive", ""), "0");
    EXPECT_EQ(ini.read_text(day, "Weather Air Quality", ""), "36");
    EXPECT_TRUE(ini.has_key(day, "Weather Pressure")) << "beside the weather, in the same save";
    // Slots count from 0, so "Symptom Pain 3" is the fourth bar, and a tap 400 px from the bars'
    // left edge gives level 2. The default of -1 would reveal a level that was never saved.
    EXPECT_EQ(ini.read_number(day, "Symptom Pain 3", -1), 2);
}

} // namespace
} // namespace sky::app
