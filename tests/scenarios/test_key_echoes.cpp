// A weather service or proxy whose error pages repeat the request, in every spelling,
// and a city answer whose link carries the key: of everything the app logs, no part of
// the key may be readable, whatever characters the key has.

#include "screens/home/rm_main_controller.h"
#include "test_home_support.h"
#include "weather/weather_text.h"

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::Harness;

// Every line the app hands to Qt's logging, after the app's own handling of it.
std::vector<std::string>& logged()
{
    static std::vector<std::string> lines;
    return lines;
}

void keep(QtMsgType, const QMessageLogContext&, const QString& message) { logged().push_back(message.toStdString()); }

std::string json_escaped(const std::string& s)
{
    std::string out;
    for (const char c : s) out += c == '/' ? std::string("\\/") : c == '&' ? std::string("\\u0026") : std::string(1, c);
    return out;
}

std::string html_escaped(const std::string& s)
{
    std::string out;
    for (const char c : s) out += c == '&' ? std::string("&amp;") : std::string(1, c);
    return out;
}

std::string upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Runs of 5 characters of the key as it stands, encoded once and encoded twice, in any
// letter case (a line is compared in lower case).
std::vector<std::string> parts_of(const std::string& key)
{
    std::vector<std::string> parts;
    const std::string once = weather::percent_encode(key);
    for (const std::string& form : {key, once, weather::percent_encode(once)})
        for (std::size_t i = 0; i + 5 <= form.size(); ++i) parts.push_back(lower(form.substr(i, 5)));
    return parts;
}

// The error pages a proxy sends for the weather request at `url`, each a decoder's log line.
std::vector<std::string> echo_pages(const std::string& url, const std::string& key)
{
    return {
        "<html><body><h1>502 Bad Gateway</h1>GET " + url + "</body></html>",
        "{\"args\":{\"appid\":\"" + json_escaped(key) + "\"},\"url\":\"" + json_escaped(url) + "\"",
        "upstream refused: raw key " + key + " (check it)",
        "<a href=\"/retry?next=" + weather::percent_encode(url) + "\">retry</a>",
        "<p>&lt;a href=&quot;" + html_escaped(url) + "&quot;&gt;</p>",
        std::string(1990, '.') + " raw key " + key + " at the cut",
        // A service that quotes the key in capitals (hex keys are the same in either case).
        "401 Unauthorized: Invalid API key " + upper(key) + ". Please see the FAQ.",
        "GET " + upper(url),
    };
}

void echo_everything(const std::string& key)
{
    std::string services = "[services]\nweather_base_url=\"http://weather.test\"\ncity_base_url=\"http://city.test\"\n"
                           "weather_icon_base_url=\"http://icons.test\"\nweather_key=\"" +
                           key + "\"\n";
    Harness h({.savefile = home_test::returning_savefile(home_test::kGoodDay), .services_ini = services, .draw = false});
    ASSERT_EQ(app_of(h.rt()).services.weather_key, key) << "the key as configured";
    home_test::enter_home(h);

    std::size_t pages_sent = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) h.step(90); // the home screen's next lookup
        ASSERT_TRUE(h.answer("limit=1", 200, Harness::fixture("city_search_brighton_limit1.json")));
        h.step();
        ASSERT_TRUE(h.answer("geonameid:2654710", 200, Harness::fixture("city_info_2654710.json")));
        const auto weather = h.pending("weather?id=2654710");
        ASSERT_TRUE(weather);
        const std::vector<std::string> pages = echo_pages(weather->url, key);
        h.http().answer(weather->id, 502, pages[static_cast<std::size_t>(round) % pages.size()]);
        ++pages_sent;
        h.step();
    }
    // A city answer whose link leads elsewhere, with the key in it: logged, not followed.
    h.step(90);
    ASSERT_TRUE(h.answer("limit=1", 200,
                         "{\"_embedded\":{\"city:search-results\":[{\"matching_full_name\":\"Brighton, England, United "
                         "Kingdom\",\"_links\":{\"city:item\":{\"href\":\"http://elsewhere.test/x?appid=" +
                             json_escaped(key) + " raw " + json_escaped(key) + "/\"}}}]}}"));
    h.step(2);

    int decoder_lines = 0, link_lines = 0;
    for (const std::string& line : logged()) {
        if (line.find("json parsing failed") != std::string::npos) ++decoder_lines;
        if (line.find("not following a link") != std::string::npos) ++link_lines;
        for (const std::string& part : parts_of(key))
            EXPECT_EQ(lower(line).find(part), std::string::npos) << part << " in: " << line;
    }
    EXPECT_EQ(decoder_lines, static_cast<int>(pages_sent)) << "every page was logged";
    EXPECT_EQ(link_lines, 1);
}

TEST(KeyEchoes, NoPartOfTheKeyIsReadableInAnythingLogged)
{
    // The third holds text like a key parameter: hidden whole, never cut at its own "key=".
    for (const std::string key :
         {"0123456789abcdef0123456789abcdef", "Ab-Cd_Ef.Gh~Ij+Kl/Mn&q=1#Zz%41", "5f3c9key=a1b2c3d4e5f6a7b8c9d0"}) {
        SCOPED_TRACE(key);
        logged().clear();
        qInstallMessageHandler(keep); // before the app starts, which puts its own in front
        echo_everything(key);
        qInstallMessageHandler(nullptr); // Qt's own again; the next app puts its guard before that
    }
}

} // namespace
} // namespace sky::app
