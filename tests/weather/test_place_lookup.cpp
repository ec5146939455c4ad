// The lookups' requests and table writes, driven without any widget or frame loop.
#include "weather/place_lookup.h"

#include "support/scripted_http_client.h"
#include "weather_test_support.h"

#include <gtest/gtest.h>

namespace sky::weather {
namespace {

constexpr const char* kBrighton = "Brighton, England, United Kingdom";

class PlaceLookupTest : public ::testing::Test {
protected:
    PlaceLookupTest()
    {
        config.weather_base_url = "http://weather.test";
        config.city_base_url = test::kCityBase;
        config.weather_icon_base_url = test::kIconBase;
        config.weather_key = "0123456789abcdef0123456789abcdef";
        config.weather_provider = "openweathermap";
        lookups = std::make_unique<PlaceLookup>(http, config);
        table[0].location_name = kBrighton;
    }

    // The newest request whose address holds `part`; -1 when none is waiting.
    int pending(const std::string& part) const
    {
        const auto waiting = http.pending();
        for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
            if (it->url.find(part) != std::string::npos) return it->id;
        return -1;
    }

    LookupReply answer(int id, const std::string& fixture)
    {
        HttpResponse r;
        r.id = id;
        r.client_status = HttpClientStatus::ok;
        r.http_status = 200;
        r.body = test::fixture(fixture);
        http.answer(id, 200, r.body); // marks it answered
        return lookups->answer(r, scene());
    }

    LookupScene scene() { return {table, 0, 1'750'000'000, hourly, nullptr}; }

    ScriptedHttpClient http;
    ServiceConfig config;
    std::unique_ptr<PlaceLookup> lookups;
    app::LocationTable table;
    ForecastPanelHook* hourly = nullptr;
};

TEST_F(PlaceLookupTest, ASlotChainWritesItsSlotAndSignalsNobody)
{
    const int search = lookups->lookup_slot(0, kBrighton);
    ASSERT_NE(search, -1);
    EXPECT_EQ(lookups->slot(0).search_get, search);
    EXPECT_FALSE(answer(search, "city_search_brighton_limit1.json").signal);

    const int info = pending("geonameid:2654710");
    const int weather = pending("weather?id=2654710");
    ASSERT_NE(info, -1);
    ASSERT_NE(weather, -1);
    EXPECT_FALSE(answer(info, "city_info_2654710.json").signal);
    EXPECT_FALSE(answer(weather, "weather_2654710_light_rain.json").signal);

    EXPECT_EQ(lookups->result.tt_fullname, kBrighton);
    EXPECT_EQ(lookups->result.tt_temp, "9.55");
    EXPECT_DOUBLE_EQ(table[0].location_temperature, 9.55);
    EXPECT_EQ(table[0].location_drizzle, 1);
    EXPECT_GT(table[0].location_updated, 0);
    EXPECT_EQ(table[0].location_name, kBrighton); // names are not the weather's to change
}

// The slot was given another place while its chain ran: the answer is not that place's.
TEST_F(PlaceLookupTest, AWeatherAnswerForAnotherPlaceLeavesTheSlotAlone)
{
    answer(lookups->lookup_slot(0, kBrighton), "city_search_brighton_limit1.json");
    const int weather = pending("weather?id=2654710");
    table[0].location_name = "London, England, United Kingdom";
    answer(weather, "weather_2654710_light_rain.json");
    EXPECT_EQ(lookups->result.tt_temp, "9.55"); // the shared result takes it all the same
    EXPECT_EQ(table[0].location_temperature, 0);
    EXPECT_EQ(table[0].location_updated, 0);
}

TEST_F(PlaceLookupTest, TheSingleChannelSignalsEachAnswerAndDropsReplacedOnes)
{
    std::string typed = "Brighton#";
    lookups->submit(typed);
    EXPECT_EQ(typed, "Brighton");
    const int first = lookups->search_get;
    typed = "Brighton";
    lookups->submit(typed);
    ASSERT_NE(lookups->search_get, first);

    EXPECT_FALSE(answer(first, "city_search_brighton_limit4.json").signal); // replaced: ignored
    EXPECT_FALSE(lookups->search);
    EXPECT_EQ(answer(lookups->search_get, "city_search_brighton_limit4.json").signal, LookupSignal::matches);
    ASSERT_TRUE(lookups->search);
    ASSERT_FALSE(lookups->search->empty());

    lookups->continue_first_match();
    EXPECT_EQ(answer(lookups->info_get, "city_info_2654710.json").signal, LookupSignal::city_info);
    EXPECT_EQ(answer(lookups->weather_get, "weather_2654710_light_rain.json").signal, LookupSignal::weather);
    EXPECT_EQ(table[0].location_temperature, 0); // the single channel writes no slot
}

// An hourly panel that is open is handed the place and asked to fetch; no weather is asked.
TEST_F(PlaceLookupTest, AnOpenPanelTakesTheSlotsPlaceInsteadOfItsWeather)
{
    struct Panel final : ForecastPanelHook {
        Kind forecast_kind() const override { return Kind::hourly; }
        bool open() const override { return true; }
        void set_geoid(std::string g) override { geoid = std::move(g); }
        void fetch_forecast_soon() override { ++asked; }
        int forecast_get() const override { return -1; }
        void fill(const forecast_report&) override {}
        std::string geoid;
        int asked = 0;
    } panel;
    hourly = &panel;
    answer(lookups->lookup_slot(0, kBrighton), "city_search_brighton_limit1.json");
    EXPECT_EQ(panel.geoid, "2654710");
    EXPECT_EQ(panel.asked, 1);
    EXPECT_EQ(pending("weather?id="), -1);
}

} // namespace
} // namespace sky::weather
