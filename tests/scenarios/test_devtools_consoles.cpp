// The weather consoles of the developer screens: searches, picks, the decoded answers as
// status lines and texts, the icon, the weather and forecast tabs and the arrow keys.

#include "devtools/weather_console.h"
#include "support/must.h"
#include "test_devtools_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sky::devtools {
namespace {

using dev_test::enter;
using test::Harness;

constexpr const char* kBrightonInfo = "name: Brighton\n"
                                      "full name: Brighton, England, United Kingdom\n"
                                      "region: England\n"
                                      "country: United Kingdom\n"
                                      "timezone: Europe/London\n"
                                      "population: 139001\n"
                                      "geohash: gcpchfeu2xhx\n"
                                      "latitude: 50.83\n"
                                      "longitude: -0.14";

constexpr const char* kLightRain = "clouds: 75%\n"
                                   "temperature: 9.55 C\n"
                                   "pressure: 1008 pH\n"
                                   "humidity: 87%\n"
                                   "wind speed: 4.63 m/sec\n"
                                   "rain: 0.20 \n"
                                   "snow: 0 \n"
                                   "thunderstorm: 0 \n"
                                   "drizzle: 0 \n"
                                   "mist: 0 \n"
                                   "codes: 500 ";

// The first step of forecast_2654710.json: clear, 281.15 K, 985 hPa, 40 %, 1.5 m/s.
constexpr const char* kFirstStep = "clouds: 0%\n"
                                   "temperature: 8.15 C\n"
                                   "pressure: 985 pH\n"
                                   "humidity: 40%\n"
                                   "wind speed: 1.50 m/sec\n"
                                   "rain: 0 \n"
                                   "snow: 0 \n"
                                   "thunderstorm: 0 \n"
                                   "drizzle: 0 \n"
                                   "mist: 0 ";

WeatherConsole& console(Harness& h)
{
    return test::must(h.rt().first<WeatherConsole>(), "the weather console");
}

// The middle of match line i, inside its 200 x 24 pick area from (20, 70 + 25 i).
double line_y(int i) { return 70 + 25 * i + 12; }

void search(Harness& h, const std::string& text)
{
    h.type(text);
    h.key(Key::enter);
    h.step();
}

void answer(Harness& h, const std::string& url_part, const std::string& body)
{
    ASSERT_TRUE(h.answer(url_part, 200, body)) << "no request for " << url_part;
    h.step();
}

// The recorded forecast cut to its first n steps.
std::string forecast_of(int n)
{
    QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(Harness::fixture("forecast_2654710.json"))).object();
    QJsonArray list = o.value("list").toArray();
    while (list.size() > n)
        list.removeLast();
    o["list"] = list;
    return QJsonDocument(o).toJson().toStdString();
}

// Searches "Brighton" on a console screen and picks the first match.
void pick_brighton(Harness& h)
{
    search(h, "Brighton");
    answer(h, "search=Brighton", Harness::fixture("city_search_brighton_limit4.json"));
    h.press(120, line_y(0));
    h.step();
    h.release(120, line_y(0));
}

TEST(DevConsole, SearchInfoWeatherAndForecastAnswersBecomeItsLines)
{
    Harness h;
    enter(h, "r_test_cont_weather_forecast");
    WeatherConsole& c = console(h);
    EXPECT_EQ(c.status, "ready to work");
    EXPECT_TRUE(h.keyboard().shown);

    search(h, "Brighton");
    EXPECT_EQ(c.status, "searching...");
    ASSERT_TRUE(h.pending("http://city.test/api/cities/?search=Brighton&limit=15"));
    answer(h, "search=Brighton", Harness::fixture("city_search_brighton_limit4.json"));
    EXPECT_EQ(c.status, "search completed");
    ASSERT_TRUE(c.matches);
    ASSERT_EQ(c.matches->size(), 2u);

    h.press(120, line_y(0));
    h.step();
    EXPECT_EQ(c.status, "getting info...");
    ASSERT_TRUE(h.pending("http://city.test/api/cities/geonameid:2654710/"));
    ASSERT_TRUE(h.pending("http://weather.test/data/2.5/weather?id=2654710&appid="));
    ASSERT_TRUE(h.pending("http://weather.test/data/2.5/forecast?id=2654710&appid="));

    answer(h, "geonameid:2654710", Harness::fixture("city_info_2654710.json"));
    EXPECT_EQ(c.status, "info downloaded");
    EXPECT_EQ(c.description, kBrightonInfo);

    answer(h, "weather?id=2654710", Harness::fixture("weather_2654710_light_rain.json"));
    EXPECT_EQ(c.status, "loading icon");
    EXPECT_EQ(c.weather_text, kLightRain);
    ASSERT_EQ(h.system().image_urls.size(), 1u);
    EXPECT_EQ(h.system().image_urls[0], "http://icons.test/img/w/10d.png");
    h.system().image_done(c.icon_get, true, "icon_rain");
    h.step();
    EXPECT_EQ(c.status, "icon downloaded");
    EXPECT_EQ(c.icon, "icon_rain");
    EXPECT_EQ(c.panel_text(), std::string("weather:\n") + kLightRain + "\nPress TAB to show forecast");

    answer(h, "forecast?id=2654710", Harness::fixture("forecast_2654710.json"));
    ASSERT_EQ(c.forecast_texts.size(), 40u);
    EXPECT_EQ(c.forecast_texts[0], kFirstStep);
    EXPECT_EQ(c.forecast_times[0], "2025-12-22 12:00:00");

    h.key(Key::tab);
    h.step();
    EXPECT_EQ(c.panel_text(), std::string("forecast for 2025-12-22 12:00:00\nuse arrows left and right to switch:\n") +
                                  kFirstStep + "\nPress TAB to show current weather");
    h.key(Key::right);
    h.step();
    EXPECT_EQ(c.panel_text().rfind("forecast for 2025-12-22 15:00:00\n", 0), 0u);

    // Hovering a line marks it; the picture shows the lines in white on the dark console.
    h.move(120, line_y(1));
    h.step();
    const QImage img(QString::fromStdString(h.render_png("dev_console_forecast")));
    ASSERT_FALSE(img.isNull());
    auto white = [](const QColor& p) { return p.red() > 200 && p.green() > 200 && p.blue() > 200; };
    EXPECT_GT(dev_test::count_pixels(img, 550, 40, 1000, 280, white), 500) << "description";
    EXPECT_GT(dev_test::count_pixels(img, 550, 350, 1000, 640, white), 500) << "forecast panel";
    EXPECT_GT(dev_test::count_pixels(img, 0, 95, 19, 119, white), 5) << "the > of the hovered line";
    EXPECT_EQ(dev_test::count_pixels(img, 0, 70, 19, 94, white), 0) << "no > on the other line";

    h.key(Key::tab);
    h.step();
    EXPECT_EQ(c.tab, "weather");
    h.render_png("dev_console_weather");
}

TEST(DevConsole, IndexMinusOneOfEightEntriesShowsEntrySeven)
{
    Harness h;
    enter(h, "r_test_cont_weather_forecast");
    WeatherConsole& c = console(h);
    pick_brighton(h);
    answer(h, "forecast?id=2654710", forecast_of(8));
    ASSERT_EQ(c.forecast_texts.size(), 8u);
    h.key(Key::tab);
    h.step();
    h.key(Key::left);
    h.step();
    EXPECT_EQ(c.forecast_index, -1);
    EXPECT_EQ(c.shown_forecast(), 7);
    EXPECT_EQ(c.panel_text().rfind("forecast for 2025-12-23 09:00:00\n", 0), 0u);
    for (int i = 0; i < 9; ++i) {
        h.key(Key::right);
        h.step();
    }
    EXPECT_EQ(c.shown_forecast(), 0); // index 8: round again
}

TEST(DevConsole, EnterTwiceReleasesTheFirstListBeforeTheSecondSearch)
{
    Harness h;
    enter(h, "r_test_cont_weather_forecast");
    WeatherConsole& c = console(h);
    pick_brighton(h);
    answer(h, "geonameid:2654710", Harness::fixture("city_info_2654710.json"));
    ASSERT_TRUE(c.matches && c.info);
    const int first_search = c.search_get;

    h.key(Key::enter);
    h.step();
    EXPECT_FALSE(c.matches);
    EXPECT_FALSE(c.info);
    EXPECT_EQ(c.status, "searching...");
    EXPECT_NE(c.search_get, first_search);
    EXPECT_EQ(c.description, kBrightonInfo); // the text stays until a new info arrives

    // A late answer to an earlier search is not the pending one.
    search(h, "");
    const auto requests = h.http().requests();
    ASSERT_GE(requests.size(), 2u);
    h.http().answer(requests[requests.size() - 2].id, 200, Harness::fixture("city_search_brighton_limit4.json"));
    h.step();
    EXPECT_FALSE(c.matches);
}

// What each console asks for when a match is picked, and whether Tab changes its panel.
struct Variant {
    const char* screen;
    const char* search; // the search address's ending
    bool weather, forecast, tabs;
};

class DevConsoleVariant : public testing::TestWithParam<Variant> {};

TEST_P(DevConsoleVariant, SendsItsRequestsAndShowsItsPanels)
{
    const Variant v = GetParam();
    Harness h;
    enter(h, v.screen);
    WeatherConsole& c = console(h);
    search(h, "Brighton");
    const auto s = h.pending("search=Brighton");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->url, std::string("http://city.test/api/cities/?search=Brighton") + v.search);
    answer(h, "search=Brighton", Harness::fixture("city_search_brighton_limit4.json"));
    h.press(120, line_y(1));
    h.step();
    EXPECT_TRUE(h.pending("geonameid:5110159"));
    EXPECT_EQ(h.pending("weather?id=5110159").has_value(), v.weather);
    EXPECT_EQ(h.pending("forecast?id=5110159").has_value(), v.forecast);
    if (v.weather) {
        answer(h, "weather?id=5110159", Harness::fixture("weather_5110159_snow.json"));
        EXPECT_NE(c.weather_text.find("snow: 1 "), std::string::npos) << c.weather_text;
    }
    const std::string before = c.panel_text();
    h.key(Key::tab);
    h.step();
    EXPECT_EQ(c.panel_text() != before, v.tabs);
}

INSTANTIATE_TEST_SUITE_P(Dev, DevConsoleVariant,
                         testing::Values(Variant{"r_test_cont", "", false, false, false},
                                         Variant{"r_test_cont_weather", "&limit=15", true, false, false},
                                         Variant{"r_test_cont_weather_forecast", "&limit=15", true, true, true},
                                         Variant{"r_test_cont_weather_temp", "&limit=15", true, true, true}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST(DevConsole, ErrorAnswersKeepWhatIsShownAndTabAlwaysLeadsBack)
{
    Harness h;
    enter(h, "r_test_cont_weather_forecast");
    WeatherConsole& c = console(h);
    pick_brighton(h);
    answer(h, "geonameid:2654710", Harness::fixture("city_info_2654710.json"));
    answer(h, "weather?id=2654710", Harness::fixture("weather_2654710_light_rain.json"));
    h.press(120, line_y(1));
    h.step();
    answer(h, "geonameid:5110159", Harness::fixture("city_error_404.json"));
    EXPECT_EQ(c.description, kBrightonInfo);
    answer(h, "weather?id=5110159", Harness::fixture("weather_error_401.json"));
    EXPECT_EQ(c.weather_text, kLightRain);
    EXPECT_EQ(h.system().image_urls.size(), 1u); // an error answer names no icon
    answer(h, "forecast?id=5110159", Harness::fixture("forecast_error_401.json"));
    EXPECT_TRUE(c.forecast_texts.empty());

    h.key(Key::tab);
    h.step();
    EXPECT_EQ(c.tab, "forecast");
    h.key(Key::tab);
    h.step();
    EXPECT_EQ(c.tab, "weather"); // no forecast to show: Tab still leads back
}

TEST(DevConsole, KeepsTheKeyboardOpen)
{
    Harness h;
    enter(h, "r_test_cont");
    h.keyboard().hide();
    h.step();
    EXPECT_TRUE(h.keyboard().shown);
}

} // namespace
} // namespace sky::devtools
