// The lookup controller through the whole app: slot-channel chains writing the place
// table, the single channel's fired, the name guard, answers out of order, replaced
// requests, vanished asking widgets and the forecast panels' seam.

#include "test_lookup_support.h"

#include "weather/forecast_panel_hook.h"

#include <QtGlobal>

namespace sky::weather {
namespace {

using namespace lookup_test;
using test::Harness;

struct SlotValues {
    double temperature, pressure, clouds, humidity, wind_speed;
    int rain, snow, thunderstorm, drizzle, mist;
};

constexpr SlotValues kStale{99, 999, 9, 9, 9, 0, 1, 0, 0, 1};
constexpr SlotValues kBrightonLightRain{9.55, 1008, 75, 87, 4.63, 0, 0, 0, 1, 0};
constexpr SlotValues kLondonStorm{26.65, 998, 92, 96, 11.3, 1, 0, 1, 0, 0};

void put(app::LocationTable& t, int i, const std::string& name, const SlotValues& v)
{
    t[i].location_name = name;
    t[i].location_shortname = "Old";
    t[i].location_temperature = v.temperature;
    t[i].location_pressure = v.pressure;
    t[i].location_clouds = v.clouds;
    t[i].location_humidity = v.humidity;
    t[i].location_wind_speed = v.wind_speed;
    t[i].location_rain = v.rain;
    t[i].location_snow = v.snow;
    t[i].location_thunderstorm = v.thunderstorm;
    t[i].location_drizzle = v.drizzle;
    t[i].location_mist = v.mist;
}

void expect_slot(const app::LocationTable& t, int i, const SlotValues& v)
{
    EXPECT_NEAR(t[i].location_temperature, v.temperature, 1e-9) << "slot " << i;
    EXPECT_EQ(t[i].location_pressure, v.pressure) << "slot " << i;
    EXPECT_EQ(t[i].location_clouds, v.clouds) << "slot " << i;
    EXPECT_EQ(t[i].location_humidity, v.humidity) << "slot " << i;
    EXPECT_EQ(t[i].location_wind_speed, v.wind_speed) << "slot " << i;
    EXPECT_EQ(t[i].location_rain, v.rain) << "slot " << i;
    EXPECT_EQ(t[i].location_snow, v.snow) << "slot " << i;
    EXPECT_EQ(t[i].location_thunderstorm, v.thunderstorm) << "slot " << i;
    EXPECT_EQ(t[i].location_drizzle, v.drizzle) << "slot " << i;
    EXPECT_EQ(t[i].location_mist, v.mist) << "slot " << i;
}

class LookupChain : public testing::Test {
protected:
    void SetUp() override
    {
        enter_splash(h);
        ASSERT_EQ(h.pending_count(), 0);
    }
    app::LocationTable& table() { return h.state().location_table; }
    // The city search of a slot answered, then its info and weather requests waiting.
    void answer_search(const PlaceAnswers& p)
    {
        answer_with(h, std::string("search=") + (std::string_view(p.geoid) == kBrightonAnswers.geoid ? "Brighton" : "London"),
                    p.search);
        h.step();
    }
    void answer_info_and_weather(const PlaceAnswers& p)
    {
        answer_with(h, info_url(p), p.info);
        answer_with(h, weather_url(p), p.weather);
        h.step();
    }

    Harness h;
    std::vector<int> fired;
};

TEST_F(LookupChain, SearchInfoAndWeatherWriteTheSlotAndSignalNobody)
{
    h.state().locations_count = 2;
    put(table(), 2, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);

    const int id = c.lookup_slot(2, kBrighton, asker);
    EXPECT_EQ(c.lookups().slot(2).search_get, id);
    EXPECT_EQ(c.alarm_obj(), asker.id());
    const auto search = h.pending("search=");
    ASSERT_TRUE(search);
    EXPECT_NE(search->url.find("limit=1"), std::string::npos);

    answer_search(kBrightonAnswers);
    ASSERT_TRUE(h.pending(info_url(kBrightonAnswers)));
    ASSERT_TRUE(h.pending(weather_url(kBrightonAnswers)));
    answer_info_and_weather(kBrightonAnswers);

    expect_slot(table(), 2, kBrightonLightRain);
    EXPECT_EQ(table()[2].location_shortname, "Old"); // names are not the weather's to change
    EXPECT_EQ(table()[2].location_name, kBrighton);
    EXPECT_EQ(c.lookups().result.tt_name, "Brighton");
    EXPECT_EQ(c.lookups().result.tt_temp, "9.55");
    h.step(10);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(h.pending_count(), 0);
}

TEST_F(LookupChain, AFullNameMismatchLeavesTheSlotButTakesTheResult)
{
    h.state().locations_count = 0;
    put(table(), 0, kBrightonUs, kStale); // the slot names another Brighton
    Probe& asker = make_probe(h, fired);
    lookup(h).lookup_slot(0, kBrightonUs, asker);

    answer_search(kBrightonAnswers);
    answer_info_and_weather(kBrightonAnswers);

    expect_slot(table(), 0, kStale);
    EXPECT_EQ(lookup(h).lookups().result.tt_fullname, kBrighton);
    EXPECT_EQ(lookup(h).lookups().result.tt_temp, "9.55");
}

TEST_F(LookupChain, AnswersOutOfOrderNeverCrossSlots)
{
    h.state().locations_count = 1;
    put(table(), 0, kLondon, kStale);
    put(table(), 1, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    c.lookup_slot(0, "London", asker);
    c.lookup_slot(1, kBrighton, asker);

    // The later search is answered first, then each place's info with its weather.
    answer_search(kBrightonAnswers);
    answer_search(kLondonAnswers);
    answer_info_and_weather(kLondonAnswers);
    expect_slot(table(), 0, kLondonStorm);
    expect_slot(table(), 1, kStale);
    answer_info_and_weather(kBrightonAnswers);
    expect_slot(table(), 1, kBrightonLightRain);

    // Interleaved: London's weather arrives after Brighton's info has become the shared
    // result's name; each slot's guard goes by its own chain, so both land where they belong.
    put(table(), 0, kLondon, kStale);
    put(table(), 1, kBrighton, kStale);
    c.lookup_slot(0, "London", asker);
    c.lookup_slot(1, kBrighton, asker);
    answer_search(kLondonAnswers);
    answer_search(kBrightonAnswers);
    answer_with(h, info_url(kLondonAnswers), kLondonAnswers.info);
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    answer_with(h, weather_url(kLondonAnswers), kLondonAnswers.weather);
    answer_with(h, weather_url(kBrightonAnswers), kBrightonAnswers.weather);
    h.step();
    expect_slot(table(), 0, kLondonStorm);
    expect_slot(table(), 1, kBrightonLightRain);
}

TEST_F(LookupChain, TheLateAnswerToAReplacedRequestIsIgnored)
{
    h.state().locations_count = 0;
    put(table(), 0, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);

    // Slot channel: the first search is replaced before its answer comes.
    c.lookup_slot(0, kBrighton, asker);
    const auto first = h.pending("search=");
    ASSERT_TRUE(first.has_value());
    const int replaced = first->id;
    c.lookup_slot(0, kBrighton, asker);
    h.http().answer(replaced, 200, Harness::fixture(kBrightonAnswers.search));
    h.step();
    EXPECT_FALSE(c.lookups().search);
    EXPECT_FALSE(h.pending(info_url(kBrightonAnswers)));

    // Single channel: the same for a search and a weather request.
    c.set_asker(asker);
    c.lookups().search_get = c.service().geoid_searchbyname_limit("Brighton", 4);
    const int old_search = c.lookups().search_get;
    c.lookups().search_get = c.service().geoid_searchbyname_limit("Brighton", 4);
    c.lookups().weather_get = c.service().weather_bygeoid("2643743");
    const int old_weather = c.lookups().weather_get;
    c.lookups().weather_get = c.service().weather_bygeoid("2654710");
    h.http().answer(old_search, 200, Harness::fixture("city_search_brighton_limit4.json"));
    h.http().answer(old_weather, 200, Harness::fixture(kLondonAnswers.weather));
    h.step(10);
    EXPECT_FALSE(c.lookups().search);
    EXPECT_EQ(c.lookups().result.tt_temp, "");
    EXPECT_TRUE(fired.empty());

    // The current ones still count.
    h.http().answer(c.lookups().search_get, 200, Harness::fixture("city_search_brighton_limit4.json"));
    h.step(6);
    ASSERT_TRUE(c.lookups().search);
    EXPECT_EQ(c.lookups().search->size(), 2u);
    EXPECT_EQ(fired, std::vector<int>{0});
}

TEST_F(LookupChain, SingleChannelSignalsFiveFramesAfterEachDecodedAnswer)
{
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    c.set_asker(asker);
    const struct {
        const char* what;
        const char* fixture;
        std::vector<int> signal;
    } table[] = {
        {"search", "city_search_nothing.json", {0}},     // no match: still signalled
        {"search", "not_json.txt", {0}},                 // nothing decoded: still signalled
        {"info", "city_error_404.json", {}},             // no city info: no signal
        {"info", "city_info_2654710.json", {3}},
        {"weather", "weather_error_401.json", {}},       // no "status" 1: no signal
        {"weather", "weather_2654710_light_rain.json", {4}},
    };
    for (const auto& row : table) {
        const std::string kind = row.what;
        int& id = kind == "search" ? c.lookups().search_get : kind == "info" ? c.lookups().info_get : c.lookups().weather_get;
        id = kind == "search"  ? c.service().geoid_searchbyname_limit("x", 4)
           : kind == "info"    ? c.service().geoid_info("http://city.test/api/cities/geonameid:2654710/")
                               : c.service().weather_bygeoid("2654710");
        fired.clear();
        h.http().answer(id, 200, Harness::fixture(row.fixture));
        h.step(4);
        EXPECT_TRUE(fired.empty()) << row.fixture << ": not before the fifth frame";
        h.step();
        EXPECT_EQ(fired, row.signal) << row.fixture;
    }
    EXPECT_EQ(c.lookups().result.tt_fullname, kBrighton);
    EXPECT_EQ(c.lookups().result.tt_temp, "9.55");
    EXPECT_EQ(c.lookups().result.tt_drizzle, 1);
}

TEST_F(LookupChain, ErrorAnswersChangeNothing)
{
    h.state().locations_count = 0;
    put(table(), 0, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    c.lookups().result.tt_name = "Kept";
    c.lookups().result.tt_fullname = kBrighton;

    c.lookup_slot(0, kBrighton, asker);
    answer_search(kBrightonAnswers);
    ASSERT_TRUE(h.answer(info_url(kBrightonAnswers), 404, Harness::fixture("city_error_404.json")));
    ASSERT_TRUE(h.answer(weather_url(kBrightonAnswers), 401, Harness::fixture("weather_error_401.json")));
    h.step();
    EXPECT_FALSE(c.lookups().info);
    EXPECT_EQ(c.lookups().result.tt_name, "Kept");
    EXPECT_EQ(c.lookups().result.tt_temp, "");
    expect_slot(table(), 0, kStale);

    // A search without a match ends the chain.
    c.lookup_slot(0, kBrighton, asker);
    answer_with(h, "search=", "city_search_nothing.json");
    h.step();
    EXPECT_EQ(h.pending_count(), 0);
    EXPECT_FALSE(c.lookups().search) << "a slot's search is not the popup's";

    // A failure brings no body: it is no answer at all.
    c.lookup_slot(0, kBrighton, asker);
    const auto search = h.pending("search=");
    ASSERT_TRUE(search.has_value());
    h.http().fail(search->id);
    h.step();
    EXPECT_EQ(h.pending_count(), 0);
    EXPECT_FALSE(c.lookups().search);
    expect_slot(table(), 0, kStale);
}

TEST_F(LookupChain, AWeatherAnswerWithoutAMeasuredValueKeepsTheSlotsNumber)
{
    h.state().locations_count = 0;
    put(table(), 0, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    lookup(h).lookup_slot(0, kBrighton, asker);
    answer_search(kBrightonAnswers);
    answer_with(h, info_url(kBrightonAnswers), kBrightonAnswers.info);
    // No "wind" object: no wind speed and no cloud cover.
    ASSERT_TRUE(h.answer(weather_url(kBrightonAnswers), 200,
                         R"({"weather":[{"id":501}],"main":{"temp":290.5,"pressure":1011,"humidity":70}})"));
    h.step();

    SlotValues expected = kStale;
    expected.temperature = 17.5;
    expected.pressure = 1011;
    expected.humidity = 70;
    expected.rain = 1, expected.snow = 0, expected.mist = 0;
    expect_slot(table(), 0, expected); // clouds 9 and wind 9 m/s kept, not 0
    EXPECT_EQ(lookup(h).lookups().result.tt_wind_speed, "");
}

TEST_F(LookupChain, TheAskingWidgetRemovedBeforeItsSignal)
{
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    c.set_asker(asker);
    c.lookups().search_get = c.service().geoid_searchbyname_limit("Brighton", 4);
    h.http().answer(c.lookups().search_get, 200, Harness::fixture("city_search_brighton_limit4.json"));
    h.step(); // decoded and signalled: timer 0 runs on the probe
    asker.remove();
    h.step(10);
    EXPECT_TRUE(fired.empty());

    // Removed before the answer: the signal is dropped and so is the asking widget.
    Probe& second = make_probe(h, fired);
    c.set_asker(second);
    second.remove();
    h.step();
    c.lookups().search_get = c.service().geoid_searchbyname_limit("Brighton", 4);
    h.http().answer(c.lookups().search_get, 200, Harness::fixture("city_search_nothing.json"));
    h.step(10);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(c.alarm_obj(), 0);
}

// Signals are named events for a widget that takes them: nobody else's timers are touched.
TEST_F(LookupChain, AnAskerThatTakesNoSignalsHasItsTimersLeftAlone)
{
    struct Quiet final : Widget {
        void on_timer(int index) override { fired.push_back(index); }
        std::vector<int> fired;
    };
    auto& asker = h.rt().create<Quiet>("base", 0, 0);
    LocationSearchController& c = lookup(h);
    c.set_asker(asker);
    c.lookups().search_get = c.service().geoid_searchbyname_limit("Brighton", 4);
    h.http().answer(c.lookups().search_get, 200, Harness::fixture("city_search_brighton_limit4.json"));
    h.step();
    for (int t : asker.timer) EXPECT_EQ(t, -1);
    h.step(10);
    EXPECT_TRUE(asker.fired.empty());
    EXPECT_EQ(c.alarm_obj(), asker.id()); // still the asker: it simply takes no signals
}

TEST_F(LookupChain, SlotPassesStayInsideTheTable)
{
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    EXPECT_EQ(c.lookup_slot(50, kBrighton, asker), -1);
    EXPECT_EQ(c.lookup_slot(-1, kBrighton, asker), -1);
    EXPECT_EQ(h.pending_count(), 0);

    // A stop above the count is searched, but its answer is not routed.
    h.state().locations_count = 0;
    c.lookup_slot(3, kBrighton, asker);
    answer_search(kBrightonAnswers);
    EXPECT_EQ(h.pending_count(), 0);

    // A count beyond the table reaches slot 49 and no further.
    h.state().locations_count = 400;
    put(table(), 49, kBrighton, kStale);
    c.lookup_slot(49, kBrighton, asker);
    answer_search(kBrightonAnswers);
    answer_info_and_weather(kBrightonAnswers);
    expect_slot(table(), 49, kBrightonLightRain);
}

// An hourly or daily forecast panel as the controller sees it.
class FakePanel final : public Widget, public ForecastPanelHook {
public:
    explicit FakePanel(Kind k) : kind(k) {}
    Kind forecast_kind() const override { return kind; }
    bool open() const override { return is_open; }
    void set_geoid(std::string g) override { geoid = std::move(g); }
    void fetch_forecast_soon() override { timer[1] = 5; }
    int forecast_get() const override { return forecast_id; }
    void fill(const forecast_report& steps) override { filled = static_cast<int>(steps.size()); }

    Kind kind;
    bool is_open = true;
    std::string geoid;
    int forecast_id = -1;
    int filled = -1;
};

TEST_F(LookupChain, AnOpenForecastPanelTakesThePlaceInsteadOfTheWeather)
{
    h.state().locations_count = 0;
    put(table(), 0, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    auto& hourly = h.rt().create<FakePanel>("base", 0, 0, ForecastPanelHook::Kind::hourly);
    auto& daily = h.rt().create<FakePanel>("base", 0, 0, ForecastPanelHook::Kind::daily);
    daily.is_open = false;

    c.lookup_slot(0, kBrighton, asker);
    answer_search(kBrightonAnswers);
    EXPECT_EQ(hourly.geoid, "2654710");
    // 5 frames from the answer, counted down once in the answer's own frame: it sends
    // its forecast request when this runs out.
    EXPECT_EQ(hourly.timer[1], 4);
    EXPECT_EQ(daily.geoid, "");
    EXPECT_TRUE(h.pending(info_url(kBrightonAnswers)));
    EXPECT_FALSE(h.pending("weather?id="));

    // The hourly panel's forecast answer is decoded for it; the daily one's is not.
    hourly.forecast_id = c.service().weather_forecast_bygeoid("2654710");
    daily.is_open = true;
    daily.forecast_id = c.service().weather_forecast_bygeoid("2654710");
    h.http().answer(hourly.forecast_id, 200, Harness::fixture("forecast_2654710.json"));
    h.http().answer(daily.forecast_id, 200, Harness::fixture("forecast_2654710.json"));
    h.step();
    EXPECT_EQ(hourly.filled, 40);
    EXPECT_EQ(daily.filled, -1);
    expect_slot(table(), 0, kStale);
}

// With only the daily panel open it alone is handed the place, sends no weather request
// for the slot, and decodes its own answer: the controller fills no rows for it.
TEST_F(LookupChain, OnlyTheDailyPanelOpenTakesThePlaceAndDecodesItself)
{
    h.state().locations_count = 0;
    put(table(), 0, kBrighton, kStale);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    auto& hourly = h.rt().create<FakePanel>("base", 0, 0, ForecastPanelHook::Kind::hourly);
    auto& daily = h.rt().create<FakePanel>("base", 0, 0, ForecastPanelHook::Kind::daily);
    hourly.is_open = false;

    c.lookup_slot(0, kBrighton, asker);
    answer_search(kBrightonAnswers);
    EXPECT_EQ(daily.geoid, "2654710");
    EXPECT_EQ(daily.timer[1], 4);
    EXPECT_EQ(hourly.geoid, "");
    EXPECT_EQ(hourly.timer[1], -1);
    EXPECT_FALSE(h.pending("weather?id="));

    daily.forecast_id = c.service().weather_forecast_bygeoid("2654710");
    h.http().answer(daily.forecast_id, 200, Harness::fixture("forecast_2654710.json"));
    h.step();
    EXPECT_EQ(daily.filled, -1);
    EXPECT_EQ(hourly.filled, -1);
    expect_slot(table(), 0, kStale);
}

// The weather key rides in every weather address; no line the app logs may carry it.
std::vector<std::string>* g_log_lines = nullptr;
void keep_line(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    if (g_log_lines) g_log_lines->push_back(msg.toStdString());
}

TEST_F(LookupChain, TheKeyNeverReachesTheLog)
{
    std::vector<std::string> lines;
    g_log_lines = &lines;
    const auto previous = qInstallMessageHandler(keep_line);
    Probe& asker = make_probe(h, fired);
    LocationSearchController& c = lookup(h);
    h.state().locations_count = 0;
    c.lookup_slot(0, kBrighton, asker);
    answer_search(kBrightonAnswers);
    answer_with(h, info_url(kBrightonAnswers), "not_json.txt");
    const auto weather = h.pending("weather?id=");
    ASSERT_TRUE(weather);
    h.http().answer(weather->id, 200, "<html>proxy error for " + weather->url + "</html>");
    h.step();
    qInstallMessageHandler(previous);
    g_log_lines = nullptr;

    EXPECT_FALSE(lines.empty()); // the decoder did log the body
    for (const auto& line : lines) EXPECT_EQ(line.find("0123456789abcdef0123456789abcdef"), std::string::npos) << line;
}

} // namespace
} // namespace sky::weather
