// Weather without a key: a new profile's first place gets its weather from the keyless
// service (asked by the place's coordinates, never the keyed service), with the credit line
// on the home screen's foot, left of the menu button, and on the forecast panels; a place
// the built-in catalogue lacks says so and sends nothing.

#include "app/fab_plus.h"
#include "model/notices.h"
#include "screens/forecast/tab_hourly_controller.h"
#include "screens/home/main_card_info.h"
#include "screens/home/main_icon_temperature.h"
#include "screens/locations/locations_add_popup.h"
#include "support/drawn_text.h"
#include "test_forecast_support.h"
#include "test_home_support.h"
#include "test_locations_support.h"
#include "test_lookup_support.h"
#include "weather/weather_credit.h"

#include <QImage>
#include <gtest/gtest.h>

namespace sky::weather {
namespace {

using app::LocationSearchController;
using test::Harness;

// A new user's configuration: the installed defaults' addresses, no key.
const std::string kKeylessServices = "[services]\nweather_base_url=\"http://weather.test\"\ncity_base_url=\"\"\n"
                                     "weather_icon_base_url=\"http://icons.test\"\n"
                                     "open_meteo_base_url=\"http://meteo.test\"\n";
// The same with the scripted city service, for a returning user's lookups.
const std::string kKeylessCityService = "[services]\nweather_base_url=\"http://weather.test\"\n"
                                        "city_base_url=\"http://city.test\"\n"
                                        "open_meteo_base_url=\"http://meteo.test\"\n";
const char* kBrightonCurrent = "meteo.test/v1/forecast?latitude=50.8284&longitude=-0.1395";
const DateTime kRecordedNoon{2025, 12, 22, 12, 0, 0}; // when the keyless answers were recorded

bool keyed_service_asked(Harness& h)
{
    for (const auto& r : h.http().requests())
        if (r.url.find("weather.test") != std::string::npos || r.url.find("appid") != std::string::npos) return true;
    return false;
}

int times_said(Harness& h, const std::string& text)
{
    int n = h.state().notices.showing == text ? 1 : 0;
    for (const auto& p : h.state().notices.pending)
        n += p == text ? 1 : 0;
    return n;
}

// The credit line sits on the foot, left of the menu button and clear of every other text
// and of the day card.
void expect_credit_on_the_foot(Harness& h)
{
    const auto texts = test::drawn_texts(h.rt());
    const auto credit = test::find_text(texts, kOpenMeteoCredit);
    ASSERT_TRUE(credit.has_value()) << "the credit line is drawn";
    const auto* fab = h.rt().first<app::FabPlus>();
    ASSERT_NE(fab, nullptr);
    EXPECT_LE(credit->box.right, fab->x - fab->radius) << "left of the menu button";
    EXPECT_GE(credit->box.left, 0);
    EXPECT_LE(credit->box.bottom, h.rt().height());
    EXPECT_GT(credit->box.bottom, fab->y - fab->radius) << "on the button's height";
    EXPECT_LT(credit->box.top, fab->y + fab->radius);
    const auto* card = h.rt().first<app::MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_GE(credit->box.top, card->y + card->hh + card->bb) << "below the day card";
    for (const auto& t : texts)
        if (t.text != kOpenMeteoCredit && !t.text.empty()) {
            EXPECT_FALSE(t.box.overlaps(credit->box)) << t.text;
        }
}

TEST(KeylessWeather, AFirstStartShowsTheFirstPlacesWeatherAsSoonAsItsLookupsCompleteWithTheCredit)
{
    test::HarnessOptions o;
    o.time = kRecordedNoon;
    o.services_ini = kKeylessServices;
    o.builtin_cities = true;
    Harness h(o); // no save file: a new profile
    lookup_test::enter_splash(h);
    h.step(4);
    h.tap(540, 960); // through the splash screen
    h.step(50);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    EXPECT_EQ(times_said(h, app::kNoticeAddWeatherKey), 0) << "no key is needed";
    h.tap(540, 960); // the empty state opens the place picker
    auto* popup = h.rt().first<app::LocationsAddPopup>();
    ASSERT_NE(popup, nullptr);
    h.step(40);
    h.type("Brighton, England");
    h.key(Key::enter);
    h.step(2); // sent, and answered by the catalogue
    LocationSearchController& c = lookup_test::lookup(h);
    ASSERT_TRUE(c.lookups().search && !c.lookups().search->empty());
    ASSERT_EQ((*c.lookups().search)[0].geoid, "2654710");

    h.press(300, popup->y + 300 + 30); // row 0
    h.step();
    h.release(300, popup->y + 300 + 30);
    const auto current = h.pending(kBrightonCurrent);
    ASSERT_TRUE(current.has_value()) << "asked by the place's coordinates";
    EXPECT_NE(current->url.find("&current=temperature_2m,"), std::string::npos);
    ASSERT_TRUE(h.answer(kBrightonCurrent, 200, Harness::fixture("open_meteo_current_2654710_cold_rain.json")));

    // The hand-off (30 frames), then the home screen entered afresh (40): no more.
    int frames = 0;
    const auto shows_weather = [&] {
        const auto* t = h.rt().first<app::MainIconTemperature>();
        return h.rt().screen() == "rm_main" && h.state().mainscreen_emptystate_show == 0 && t && t->temperature == 6;
    };
    while (!shows_weather() && frames < 30 + 40 + 5) {
        h.step();
        ++frames;
    }
    ASSERT_TRUE(shows_weather()) << "after " << frames << " frames";
    EXPECT_NEAR(h.state().location_table[0].location_temperature, 5.75, 1e-9); // kelvin - 273, as ever
    EXPECT_EQ(h.state().location_table[0].location_pressure, 996);
    EXPECT_EQ(h.state().location_table[0].location_rain, 1); // WMO 63: moderate rain
    h.step(70);                                              // everything has arrived
    const auto* card = h.rt().first<app::MainCardInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Tricky Day");
    ASSERT_NO_FATAL_FAILURE(expect_credit_on_the_foot(h));
    h.render_png("keyless_home_day");
    EXPECT_FALSE(keyed_service_asked(h)) << "no request reaches the keyed service";
    EXPECT_EQ(times_said(h, app::kNoticeAddWeatherKey), 0);
    // The save file holds the place as ever, nothing of the service.
    EXPECT_EQ(h.savefile().find("meteo"), std::string::npos);
    EXPECT_NE(h.savefile().find("Brighton, England, United Kingdom"), std::string::npos);
}

// A returning user's home screen without a key, its place's weather answered by the
// keyless service.
void keyless_home(Harness& h)
{
    app::home_test::enter_home(h);
    h.step();
    ASSERT_TRUE(h.answer(app::forecast_test::kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    ASSERT_TRUE(h.answer(kBrightonCurrent, 200, Harness::fixture("open_meteo_current_2654710_cold_rain.json")));
    h.step(70);
}

test::HarnessOptions returning_keyless(int hour)
{
    test::HarnessOptions o = app::home_test::returning(app::home_test::kNormalDay, {2025, 12, 22, hour, 0, 0});
    o.services_ini = kKeylessCityService;
    return o;
}

TEST(KeylessWeather, TheCreditLineByNightAndOnTheForecastPanels)
{
    for (const int hour : {12, 20}) {
        const bool night = hour == 20;
        Harness h(returning_keyless(hour));
        ASSERT_NO_FATAL_FAILURE(keyless_home(h));
        ASSERT_NO_FATAL_FAILURE(expect_credit_on_the_foot(h));
        const auto credit = test::find_text(test::drawn_texts(h.rt()), kOpenMeteoCredit);
        ASSERT_TRUE(credit.has_value());
        EXPECT_EQ(credit->style.color.same_as(Color::white()), night);
        if (night) h.render_png("keyless_home_night");

        // The hourly panel asks the keyless service for its forecast and shows the same line.
        app::forecast_test::tap_tab(h, app::forecast_test::Tab::hourly);
        h.step(5); // the panel is up
        const auto* panel = h.rt().first<app::TabHourlyController>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NO_FATAL_FAILURE(app::forecast_test::answer_next_home_search(h));
        ASSERT_TRUE(h.step_until([&] { return panel->forecast_get() != -1; }, 30));
        const auto forecast = h.pending("&hourly=");
        ASSERT_TRUE(forecast.has_value());
        ASSERT_EQ(forecast->id, panel->forecast_get());
        EXPECT_NE(forecast->url.find(kBrightonCurrent), std::string::npos);
        EXPECT_NE(forecast->url.find("&forecast_days=6"), std::string::npos);
        h.http().answer(forecast->id, 200, Harness::fixture("open_meteo_forecast_2654710.json"));
        h.step(80);
        // The first step (15:00 UTC after noon, 18:00 by the evening) has the sample weather.
        EXPECT_NE(panel->cell(0, 5), "0%") << "humidity from the answer";
        EXPECT_NE(panel->cell(0, 6), "N/A") << "pressure from the answer";
        const auto texts = test::drawn_texts(h.rt());
        const auto shown = test::find_text(texts, kOpenMeteoCredit);
        ASSERT_TRUE(shown.has_value()) << "the credit stays in sight over the panel";
        for (const auto& t : texts)
            if (t.text != kOpenMeteoCredit && !t.text.empty()) {
                EXPECT_FALSE(t.box.overlaps(shown->box)) << t.text;
            }
        h.render_png(night ? "keyless_hourly_night" : "keyless_hourly_day");
        EXPECT_FALSE(keyed_service_asked(h));
    }
}

TEST(KeylessWeather, TheDailyPanelFromTheKeylessForecastByDayAndAtNight)
{
    for (const int hour : {12, 20}) {
        Harness h(returning_keyless(hour));
        ASSERT_NO_FATAL_FAILURE(keyless_home(h));
        app::forecast_test::tap_tab(h, app::forecast_test::Tab::daily);
        h.step(5);
        const auto* panel = h.rt().first<app::TabDailyController>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NO_FATAL_FAILURE(app::forecast_test::answer_next_home_search(h));
        ASSERT_TRUE(h.step_until([&] { return panel->forecast_get() != -1; }, 30));
        const auto forecast = h.pending("&hourly=");
        ASSERT_TRUE(forecast.has_value());
        ASSERT_EQ(forecast->id, panel->forecast_get());
        h.http().answer(forecast->id, 200, Harness::fixture("open_meteo_forecast_2654710.json"));
        h.step(80);
        const auto texts = test::drawn_texts(h.rt());
        const auto shown = test::find_text(texts, kOpenMeteoCredit);
        ASSERT_TRUE(shown.has_value());
        for (const auto& t : texts) {
            if (t.text != kOpenMeteoCredit && !t.text.empty()) {
                EXPECT_FALSE(t.box.overlaps(shown->box)) << t.text;
            }
        }
        // Every row is filled from the keyless steps: no pressure left unknown.
        for (const auto& t : texts)
            EXPECT_NE(t.text, "N/A");
        h.render_png(hour == 20 ? "keyless_daily_night" : "keyless_daily_day");
        EXPECT_FALSE(keyed_service_asked(h));
    }
}

TEST(KeylessWeather, WithAKeyNoCreditIsShown)
{
    Harness h(app::home_test::returning(app::home_test::kNormalDay));
    app::home_test::enter_home(h);
    h.step(80);
    EXPECT_FALSE(test::find_text(test::drawn_texts(h.rt()), kOpenMeteoCredit).has_value());
}

TEST(KeylessWeather, APlaceTheCatalogueLacksSaysSoAndNothingIsSent)
{
    Harness h(returning_keyless(12));
    app::home_test::enter_home(h);
    h.step();
    std::string search = Harness::fixture("city_search_brighton_limit1.json");
    for (auto at = search.find("2654710"); at != std::string::npos; at = search.find("2654710"))
        search.replace(at, 7, "999999999");
    ASSERT_TRUE(h.answer(app::forecast_test::kHomeSearch, 200, search));
    h.step(100); // the next assessment of the home place
    EXPECT_FALSE(h.pending("meteo.test").has_value());
    for (const auto& r : h.http().requests())
        EXPECT_EQ(r.url.find("meteo.test"), std::string::npos) << r.url;
    const auto* card = h.rt().first<app::MainCardInfo>();
    ASSERT_NE(card, nullptr);
    // The stored values of an earlier run stay; a slot without any says why none come.
    h.state().location_table.clear_weather(0);
    h.step(100);
    EXPECT_EQ(card->title, app::MainCardInfo::kNoPlaceWeatherTitle);
    EXPECT_FALSE(keyed_service_asked(h));
}

TEST(KeylessWeather, ASavedPlaceTheCatalogueLacksSaysSoOnItsCard)
{
    const char* nowhere = "Nowhere, Far, Away";
    test::HarnessOptions o;
    o.time = kRecordedNoon;
    o.services_ini = kKeylessCityService;
    o.savefile =
        "[General]\nHaveUsed=\"true\"\n" +
        app::locations_test::savefile_with({{lookup_test::kBrighton, "Brighton"}, {nowhere, "Nowhere", 0, 0}}, 0);
    Harness h(o);
    ASSERT_NO_FATAL_FAILURE(app::locations_test::enter_locations(h));
    h.step();
    std::string search = Harness::fixture("city_search_brighton_limit1.json");
    for (auto at = search.find("2654710"); at != std::string::npos; at = search.find("2654710"))
        search.replace(at, 7, "999999999");
    for (auto at = search.find(lookup_test::kBrighton); at != std::string::npos;
         at = search.find(lookup_test::kBrighton))
        search.replace(at, std::string(lookup_test::kBrighton).size(), nowhere);
    ASSERT_TRUE(h.answer("search=Nowhere%2C%20Far%2C%20Away&limit=1", 200, search));
    h.step(3);
    EXPECT_EQ(app::locations_test::card_at(h, 1).general_message_to_show, app::LocationsCardLocation::kNoPlaceWeather);
    for (const auto& r : h.http().requests()) {
        if (r.url.find("meteo.test") != std::string::npos) {
            EXPECT_NE(r.url.find(kBrightonCurrent), std::string::npos) << "only the home place's: " << r.url;
        }
    }
    EXPECT_FALSE(keyed_service_asked(h));
}

} // namespace
} // namespace sky::weather
