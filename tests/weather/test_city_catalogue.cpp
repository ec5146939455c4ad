#include "weather/city_catalogue.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sky::weather {
namespace {

const CityCatalogue& cities()
{
    const CityCatalogue& c = CityCatalogue::builtin();
    EXPECT_GT(c.size(), 130000u) << "the built-in table did not load";
    return c;
}

std::vector<std::string> full_names(const std::vector<CityPlace>& places)
{
    std::vector<std::string> out;
    for (const CityPlace& p : places)
        out.push_back(p.full_name());
    return out;
}

TEST(CityCatalogue, FoldsCaseAccentsAndPunctuation)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Zürich", "zurich"},          {"SÃO PAULO", "sao paulo"}, {"Saint-Étienne", "saint etienne"},
        {"  New   York ", "new york"}, {"ŁÓDŹ", "lodz"},           {"Straße", "strasse"},
        {"Khor'fakkan", "khorfakkan"}, {"Kraków", "krakow"},       {"Washington, D.C.", "washington d c"},
        {"İstanbul", "istanbul"},      {"Tromsø", "tromso"},       {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CityCatalogue::fold(c.in), c.out) << c.in;
}

TEST(CityCatalogue, SearchFindsPlacesWhateverTheirAccentsAndCase)
{
    const struct {
        const char* text;
        std::uint32_t id;
        const char* full_name;
    } cases[] = {
        {"sao paulo", 3448439, "São Paulo, São Paulo, Brazil"},
        {"zurich", 2657896, "Zürich, Canton of Zurich, Switzerland"},
        {"ZÜRICH", 2657896, "Zürich, Canton of Zurich, Switzerland"},
        {"paris", 2988507, "Paris, Île-de-France, France"},
        {"london", 2643743, "London, England, United Kingdom"},
        {"Brighton", 2654710, "Brighton, England, United Kingdom"},
        {"krakow", 3094802, "Kraków, Lesser Poland Voivodeship, Poland"},
        {"st. louis", 4407066, "St. Louis, Missouri, United States"},
    };
    for (const auto& c : cases) {
        const auto hits = cities().search(c.text, 1);
        ASSERT_EQ(hits.size(), 1u) << c.text;
        EXPECT_EQ(hits[0].geoname_id, c.id) << c.text;
        EXPECT_EQ(hits[0].full_name(), c.full_name) << c.text;
    }
}

TEST(CityCatalogue, PlacesOfOneNameComeLargestFirst)
{
    const auto springfields = cities().search("springfield", 4);
    ASSERT_EQ(springfields.size(), 4u);
    for (std::size_t i = 0; i < springfields.size(); ++i) {
        EXPECT_EQ(springfields[i].name, "Springfield");
        if (i > 0) {
            EXPECT_GE(springfields[i - 1].population, springfields[i].population);
        }
    }
    EXPECT_EQ(springfields[0].full_name(), "Springfield, Missouri, United States");

    const auto brightons = cities().search("brighton", 4);
    ASSERT_EQ(brightons.size(), 4u);
    EXPECT_EQ(brightons[0].geoname_id, 2654710u);
    bool american = false;
    for (const CityPlace& p : brightons)
        american = american || p.country == "United States";
    EXPECT_TRUE(american) << ::testing::PrintToString(full_names(brightons));
}

TEST(CityCatalogue, TheLimitCapsTheHits)
{
    const auto one = cities().search("spring", 1);
    const auto four = cities().search("spring", 4);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(one[0].geoname_id, four[0].geoname_id);
    EXPECT_TRUE(cities().search("spring", 0).empty());
    EXPECT_TRUE(cities().search("spring", -1).empty());
}

TEST(CityCatalogue, RegionsAndCountriesNarrowTheSearch)
{
    const struct {
        const char* text;
        std::uint32_t id;
    } cases[] = {
        {"Brighton, New York, United States", 5110159}, // smaller than Brighton GB, yet first
        {"Brighton, New York", 5110159},
        {"Brighton, England", 2654710},
        {"Springfield, Illinois, United States", 4250542},
        {"springfield, illinois", 4250542},
        {"Springfield, IL", 4250542},
        {"Springfield, Massachusetts", 4951788},
        {"London, Canada", 6058560},
        {"London, Ontario, Canada", 6058560},
        {"London, CA", 6058560},
        {"Paris, Texas", 4717560},
        {"Washington, D.C., District of Columbia, United States", 4140963},
        {"Springfield, IL, US", 4250542},
        {"Arba Minch, Southern Nations, Nationalities, and People's Region, Ethiopia", 343663},
    };
    for (const auto& c : cases) {
        const auto hits = cities().search(c.text, 1);
        ASSERT_EQ(hits.size(), 1u) << c.text;
        EXPECT_EQ(hits[0].geoname_id, c.id) << c.text << " found " << hits[0].full_name();
    }
}

TEST(CityCatalogue, EveryFullNameFindsItsOwnPlaceFirst)
{
    // The app looks a saved place up again by its full name, with a limit of 1. Where two
    // places share one full name the larger is found; it must at least bear that name.
    const CityCatalogue& c = cities();
    int checked = 0, other_place = 0;
    for (std::uint32_t id : {2643743u, 2654710u, 5110159u, 3448439u, 2657896u, 2988507u, 1850147u, 292223u}) {
        const auto place = c.find(id);
        ASSERT_TRUE(place.has_value()) << id;
        const auto hits = c.search(place->full_name(), 1);
        ASSERT_EQ(hits.size(), 1u) << place->full_name();
        EXPECT_EQ(hits[0].geoname_id, id) << place->full_name();
    }
    // A spread sample of the whole table.
    const auto all = c.search("a", 1000);
    for (const CityPlace& p : all) {
        const auto hits = c.search(p.full_name(), 1);
        ASSERT_EQ(hits.size(), 1u) << p.full_name();
        EXPECT_EQ(hits[0].full_name(), p.full_name());
        if (hits[0].geoname_id != p.geoname_id) ++other_place;
        ++checked;
    }
    EXPECT_EQ(checked, 1000);
    EXPECT_LT(other_place, 20) << "full names shared by several places";
}

TEST(CityCatalogue, UnknownNamesFindNothing)
{
    for (const char* text : {"xyzzyqwv", "", "   ", ",", "London, Narnia", "London, England, France", "#"})
        EXPECT_TRUE(cities().search(text, 4).empty()) << text;
}

TEST(CityCatalogue, FindsPlacesById)
{
    const auto london = cities().find(2643743);
    ASSERT_TRUE(london.has_value());
    EXPECT_EQ(london->name, "London");
    EXPECT_EQ(london->region, "England");
    EXPECT_EQ(london->country, "United Kingdom");
    EXPECT_EQ(london->country_code, "GB");
    EXPECT_EQ(london->timezone, "Europe/London");
    EXPECT_NEAR(london->latitude, 51.50853, 1e-9);
    EXPECT_NEAR(london->longitude, -0.12574, 1e-9);
    EXPECT_GT(london->population, 7000000u);

    EXPECT_FALSE(cities().find(0).has_value());
    EXPECT_FALSE(cities().find(4294967295u).has_value());
}

TEST(CityCatalogue, HoldsSmallPlacesToo)
{
    // Places of 15,000 people or more carry their own time zone; smaller ones that of
    // the nearest large place of their country.
    const struct {
        std::uint32_t id;
        const char* full_name;
        const char* timezone;
    } cases[] = {
        {3040051, "les Escaldes, Escaldes-Engordany, Andorra", "Europe/Andorra"}, // 15,853 people
        {3039154, "El Tarter, Canillo, Andorra", "Europe/Andorra"},               // 1,052
        {6058560, "London, Ontario, Canada", "America/Toronto"},
    };
    for (const auto& c : cases) {
        const auto p = cities().find(c.id);
        ASSERT_TRUE(p.has_value()) << c.id;
        EXPECT_EQ(p->full_name(), c.full_name);
        EXPECT_EQ(p->timezone, c.timezone);
    }
}

TEST(CityCatalogue, ADamagedTableGivesAnEmptyCatalogue)
{
    const CityCatalogue& good = cities();
    (void)good;
    QByteArray table;
    {
        QFile f(QStringLiteral(":/cities/cities.bin"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        table = f.readAll();
    }
    ASSERT_GT(table.size(), 1000);
    for (const QByteArray& damaged : {table.left(table.size() - 1), QByteArray("SKYCITY1"), QByteArray(),
                                      QByteArray(table).replace(0, 8, "SKYCITY9")}) {
        const CityCatalogue c(damaged);
        EXPECT_EQ(c.size(), 0u);
        EXPECT_TRUE(c.search("london", 4).empty());
        EXPECT_FALSE(c.find(2643743).has_value());
    }
    const CityCatalogue copy(table);
    EXPECT_EQ(copy.size(), good.size());
}

} // namespace
} // namespace sky::weather
