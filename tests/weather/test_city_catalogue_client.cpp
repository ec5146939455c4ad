#include "platform/service_config.h"
#include "support/scripted_http_client.h"
#include "weather/builtin_city_client.h"
#include "weather/weather_decoders.h"
#include "weather/weather_service.h"
#include "weather/weather_text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace sky::weather {
namespace {

const std::string kBase(kBuiltinCityBaseUrl);

struct Wired {
    ScriptedHttpClient* net = nullptr;
    std::unique_ptr<BuiltinCityClient> client;
    ServiceConfig config;
    std::unique_ptr<WeatherService> service;

    Wired()
    {
        auto inner = std::make_unique<ScriptedHttpClient>();
        net = inner.get();
        client = std::make_unique<BuiltinCityClient>(std::move(inner));
        config.city_base_url = kBase;
        config.weather_base_url = "http://weather.test";
        config.weather_key = "0123456789abcdef0123456789abcdef"; // the keyed service, asked without weather_init
        service = std::make_unique<WeatherService>(*client, config);
    }

    // The one answer to `id` at the next event point.
    HttpResponse answer_to(int id)
    {
        const auto done = client->take_completed();
        EXPECT_EQ(done.size(), 1u);
        for (const auto& r : done)
            if (r.id == id) return r;
        ADD_FAILURE() << "no answer to " << id;
        return {};
    }

    std::vector<std::string> search(const std::string& text, int limit)
    {
        const HttpResponse r = answer_to(service->geoid_searchbyname_limit(text, limit));
        EXPECT_EQ(r.http_status, 200);
        const auto matches = geoid_searchbyname_decode(r.body);
        EXPECT_TRUE(matches.has_value()) << r.body;
        std::vector<std::string> out;
        if (matches)
            for (const auto& m : *matches)
                out.push_back(m.geoid + " " + m.fullname.value_or("?"));
        return out;
    }
};

TEST(BuiltinCityClient, SearchAnswersDecodeAsTheCityServiceAnswers)
{
    Wired w;
    const struct {
        const char* text;
        int limit;
        std::vector<std::string> want; // first hits, in order
        std::size_t count;
    } cases[] = {
        {"sao paulo", 1, {"3448439 São Paulo, São Paulo, Brazil"}, 1},
        {"zurich", 1, {"2657896 Zürich, Canton of Zurich, Switzerland"}, 1},
        {"Brighton", 4, {"2654710 Brighton, England, United Kingdom"}, 4},
        {"Brighton, England, United Kingdom", 1, {"2654710 Brighton, England, United Kingdom"}, 1},
        {"Brighton, New York, United States", 1, {"5110159 Brighton, New York, United States"}, 1},
        {"Springfield",
         4,
         {"4409896 Springfield, Missouri, United States", "4951788 Springfield, Massachusetts, United States",
          "4250542 Springfield, Illinois, United States"},
         4},
        {"xyzzyqwv", 4, {}, 0},
        {"", 4, {}, 0},
    };
    for (const auto& c : cases) {
        const auto hits = w.search(c.text, c.limit);
        ASSERT_EQ(hits.size(), c.count) << c.text;
        for (std::size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(hits[i], c.want[i]) << c.text;
    }
    const auto brightons = w.search("Brighton", 4);
    ASSERT_EQ(brightons.size(), 4u);
    EXPECT_NE(std::find_if(brightons.begin(), brightons.end(),
                           [](const std::string& h) { return h.ends_with(", United States"); }),
              brightons.end());
}

TEST(BuiltinCityClient, InfoAnswersCarryTheCitysFields)
{
    Wired w;
    const struct {
        const char* id;
        const char* name;
        const char* fullname;
        const char* region;
        const char* country;
        const char* timezone;
        const char* geohash;
        double lat, lon;
    } cases[] = {
        {"2643743", "London", "London, England, United Kingdom", "England", "United Kingdom", "Europe/London",
         "gcpvj0u6yjcm", 51.50853, -0.12574},
        {"2654710", "Brighton", "Brighton, England, United Kingdom", "England", "United Kingdom", "Europe/London",
         "gcpchv42y0g8", 50.82838, -0.13947},
        {"5110159", "Brighton", "Brighton, New York, United States", "New York", "United States", "America/New_York",
         "dr8v7qc2v0ns", 43.14756, -77.55055},
        {"3448439", "São Paulo", "São Paulo, São Paulo, Brazil", "São Paulo", "Brazil", "America/Sao_Paulo", nullptr,
         -23.5475, -46.63611},
    };
    for (const auto& c : cases) {
        // The link is the one a search answer hands out.
        const std::string url = kBase + "/api/cities/geonameid:" + c.id + "/";
        EXPECT_EQ(geoid_byurl(url), c.id);
        const HttpResponse r = w.answer_to(w.service->geoid_info(url));
        EXPECT_EQ(r.http_status, 200);
        const auto info = geoid_info_decode(r.body);
        ASSERT_TRUE(info.has_value()) << r.body;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->fullname, c.fullname);
        EXPECT_EQ(info->region, c.region);
        EXPECT_EQ(info->country, c.country);
        EXPECT_EQ(info->timezone, c.timezone);
        if (c.geohash) {
            EXPECT_EQ(info->geohash, c.geohash);
        }
        ASSERT_TRUE(info->lat && info->lon && info->population);
        EXPECT_NEAR(*info->lat, c.lat, 1e-9);
        EXPECT_NEAR(*info->lon, c.lon, 1e-9);
        EXPECT_GT(*info->population, 10000);
    }
}

TEST(BuiltinCityClient, APlaceSavedUnderAnEarlierFullNameAnswersUnderIt)
{
    // The lookup writes a slot's weather only when the city info's full name is the
    // slot's: the info of a place found by an earlier full name answers under that name.
    Wired w;
    const std::string earlier = "Nur-Sultan, Nur-Sultan, Kazakhstan";
    const HttpResponse found = w.answer_to(w.service->geoid_searchbyname_limit(earlier, 1));
    const auto matches = geoid_searchbyname_decode(found.body);
    ASSERT_TRUE(matches.has_value());
    ASSERT_EQ(matches->size(), 1u);
    const auto& m = (*matches)[0];
    EXPECT_EQ(m.fullname.value_or(""), earlier);
    EXPECT_EQ(m.geoid, "1526273");
    const auto info = geoid_info_decode(w.answer_to(w.service->geoid_info(m.url)).body);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->fullname, earlier);
    EXPECT_EQ(info->name, "Nur-Sultan");
    // Typed today, the place shows under its own name; a name it never had is refused.
    EXPECT_EQ(w.search("Nur-Sultan", 1), std::vector<std::string>{"1526273 Astana, Astana, Kazakhstan"});
    const CityCatalogue& cat = CityCatalogue::builtin();
    EXPECT_EQ(BuiltinCityClient::answer(cat, kBase + "/api/cities/as:London%2C%20England/geonameid:1526273/").http_status,
              404);
    EXPECT_EQ(BuiltinCityClient::answer(cat, kBase + "/api/cities/as:Nur-Sultan%2C%20Nur-Sultan%2C%20Kazakhstan/")
                  .http_status,
              404);
}

TEST(BuiltinCityClient, AHitNamesTheNameItWasFoundBy)
{
    const HttpResponse r =
        BuiltinCityClient::answer(CityCatalogue::builtin(), kBase + "/api/cities/?search=M%C3%BCnchen&limit=1");
    ASSERT_EQ(r.http_status, 200);
    const QJsonObject hit = QJsonDocument::fromJson(QByteArray::fromStdString(r.body))
                                .object()["_embedded"]
                                .toObject()["city:search-results"]
                                .toArray()
                                .at(0)
                                .toObject();
    EXPECT_EQ(hit["matching_full_name"].toString().toStdString(), "Munich, Bavaria, Germany");
    EXPECT_EQ(hit["matching_alternate_names"].toArray().at(0).toObject()["name"].toString().toStdString(), "München");
}

TEST(BuiltinCityClient, UnknownAddressesAnswerNotFound)
{
    const CityCatalogue& cat = CityCatalogue::builtin();
    for (const std::string path :
         {"/api/cities/geonameid:1/", "/api/cities/geonameid:99999999999/", "/api/cities/geonameid:26437x3/",
          "/api/cities/geonameid:/", "/api/countries/", "/api/cities/geonameid:2643743"}) {
        const HttpResponse r = BuiltinCityClient::answer(cat, kBase + path);
        EXPECT_EQ(r.http_status, 404) << path;
        EXPECT_FALSE(geoid_info_decode(r.body).has_value()) << path;
        EXPECT_FALSE(geoid_searchbyname_decode(r.body).has_value()) << path;
    }
    for (const std::string query : {"?search=lon%2", "?search=london&limit=-1", "?search=london&limit=x"})
        EXPECT_EQ(BuiltinCityClient::answer(cat, kBase + "/api/cities/" + query).http_status, 400) << query;
    // Without a limit the answer holds the default number of hits.
    const auto all = geoid_searchbyname_decode(BuiltinCityClient::answer(cat, kBase + "/api/cities/?search=san").body);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), static_cast<std::size_t>(BuiltinCityClient::kDefaultLimit));
}

TEST(BuiltinCityClient, AnswersArriveAtTheNextEventPointAndOtherRequestsPassThrough)
{
    Wired w;
    const int weather = w.service->weather_bygeoid("2643743");
    const int city = w.service->geoid_searchbyname_limit("London", 1);
    EXPECT_NE(weather, city);
    ASSERT_EQ(w.net->requests().size(), 1u) << "only the weather request goes to the network";
    EXPECT_EQ(w.net->requests()[0].url, "http://weather.test/data/2.5/weather?id=2643743");

    auto first = w.client->take_completed();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, city);
    EXPECT_EQ(first[0].client_status, HttpClientStatus::ok);
    EXPECT_TRUE(w.client->take_completed().empty()) << "each answer comes once";

    w.net->answer(w.net->requests()[0].id, 200, "{\"main\":{}}");
    auto second = w.client->take_completed();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].id, weather);
    EXPECT_EQ(second[0].body, "{\"main\":{}}");

    // A configured city service is the network's: nothing is answered from the table.
    const int elsewhere = w.client->get("http://city.test/api/cities/?search=London&limit=1");
    EXPECT_EQ(w.net->requests().size(), 2u);
    EXPECT_TRUE(w.client->take_completed().empty());
    w.net->fail(w.net->requests()[1].id);
    auto third = w.client->take_completed();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].id, elsewhere);
    EXPECT_EQ(third[0].client_status, HttpClientStatus::failed);
    // A fresh request stays fresh on its way to the network; the catalogue answers one too.
    w.client->get_fresh("http://weather.test/data/2.5/weather?id=1");
    ASSERT_EQ(w.net->requests().size(), 3u);
    EXPECT_TRUE(w.net->requests()[2].fresh);
    const int fresh_city = w.client->get_fresh(kBase + "/api/cities/?search=London&limit=1");
    auto fourth = w.client->take_completed();
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_EQ(fourth[0].id, fresh_city);
    EXPECT_EQ(w.net->requests().size(), 3u);
    // A look-alike of the built-in address is not it.
    w.client->get(kBase + "x/api/cities/?search=London");
    EXPECT_EQ(w.net->requests().size(), 4u);
}

TEST(BuiltinCityClient, AnEmptyCityAddressMeansTheBuiltInCatalogue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* ini;
        std::string want;
    } cases[] = {
        {"[services]\ncity_base_url=\"\"\n", kBase},
        {"[services]\nweather_base_url=\"http://weather.test\"\n", kBase},
        {"[services]\ncity_base_url=\"builtin://cities\"\n", kBase},
        {"[services]\ncity_base_url=\"http://127.0.0.1:8081\"\n", "http://127.0.0.1:8081"},
    };
    for (const auto& c : cases) {
        QFile f(dir.filePath("services.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.ini);
        f.close();
        EXPECT_EQ(ServiceConfig::load(dir.path().toStdString()).city_base_url, c.want) << c.ini;
    }
    EXPECT_EQ(ServiceConfig::load("").city_base_url, kBase);
}

} // namespace
} // namespace sky::weather
