#include "weather/city_catalogue.h"
#include "weather/city_fold.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace sky::weather {
namespace {

const CityCatalogue& cities()
{
    const CityCatalogue& c = CityCatalogue::builtin();
    EXPECT_GT(c.size(), 130000u) << "the built-in table did not load";
    return c;
}

std::vector<std::string> full_names(const std::vector<CityMatch>& matches)
{
    std::vector<std::string> out;
    for (const CityMatch& m : matches)
        out.push_back(m.full_name);
    return out;
}

struct Case {
    const char* text;
    std::uint32_t id;
};

// Each text finds the place first.
void expect_first(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        const auto hits = cities().search(c.text, 4);
        ASSERT_FALSE(hits.empty()) << c.text;
        EXPECT_EQ(hits[0].place.geoname_id, c.id) << c.text << " found " << ::testing::PrintToString(full_names(hits));
    }
}

TEST(CityCatalogue, FoldsCaseAccentsAndPunctuation)
{
    const struct {
        const char* in;
        const char* out;
        const char* expanded;
    } cases[] = {
        {"Zürich", "zurich", "zuerich"},
        {"SÃO PAULO", "sao paulo", "sao paulo"},
        {"Saint-Étienne", "saint etienne", "saint etienne"},
        {"  New   York ", "new york", "new york"},
        {"ŁÓDŹ", "lodz", "lodz"},
        {"Straße", "strasse", "strasse"},
        {"Khor'fakkan", "khorfakkan", "khorfakkan"},
        {"Washington, D.C.", "washington d c", "washington d c"},
        {"İstanbul", "istanbul", "istanbul"},
        {"Tromsø", "tromso", "tromsoe"},
        {"MÖLNDAL", "molndal", "moelndal"},
        {"Århus", "arhus", "aarhus"},
        {"Akkol’", "akkol", "akkol"},
        {"Москва", "москва", "москва"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(city_fold(c.in), c.out) << c.in;
        EXPECT_EQ(city_fold(c.in, true), c.expanded) << c.in;
    }
}

TEST(CityCatalogue, WritesOutAbbreviationsOnlyOnceTheWordIsComplete)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(city_key_variants("St. Pölten"), (V{"st polten", "st poelten", "saint poelten", "saint polten"}));
    EXPECT_EQ(city_key_variants("Mt Vernon"), (V{"mt vernon", "mount vernon"}));
    EXPECT_EQ(city_key_variants("Nizhniy Novgorod"), (V{"nizhniy novgorod", "nizhny novgorod"}));
    // Still being typed: "st" may become "Stockholm".
    EXPECT_EQ(city_key_variants("st", false), (V{"st"}));
    EXPECT_EQ(city_key_variants("st", true), (V{"st", "saint"}));
    EXPECT_EQ(city_key_variants("Ft Worth", false), (V{"ft worth", "fort worth"}));
    EXPECT_TRUE(city_key_variants(" ,. ").empty());
}

TEST(CityCatalogue, EveryKeyOfTheTableIsHowTheAppFoldsItsName)
{
    // The table's keys are folded by the maker; a typed text by the app. They must agree,
    // or a name stops being found.
    const CityCatalogue& c = cities();
    ASSERT_GT(c.name_key_count(), c.size());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < c.name_key_count(); ++i) {
        const auto k = c.name_key(i);
        const auto variants = city_key_variants(k.written);
        const bool ok = k.variant ? std::find(variants.begin() + 1, variants.end(), k.key) != variants.end()
                                  : !variants.empty() && variants.front() == k.key;
        if (!ok && ++wrong <= 10) ADD_FAILURE() << "\"" << k.written << "\" has the key \"" << k.key << "\"";
        if (i > 0) {
            EXPECT_LE(c.name_key(i - 1).key, k.key) << "keys out of order at " << i;
        }
    }
    EXPECT_EQ(wrong, 0u);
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
        EXPECT_EQ(hits[0].place.geoname_id, c.id) << c.text;
        EXPECT_EQ(hits[0].full_name, c.full_name) << c.text;
        EXPECT_EQ(hits[0].place.full_name(), c.full_name) << c.text;
    }
}

TEST(CityCatalogue, FindsPlacesByTheirNamesInOtherLanguagesAndTheirFormerNames)
{
    expect_first({
        {"München", 2867714},     {"Muenchen", 2867714},     {"Munchen", 2867714},   {"Munich", 2867714},
        {"Cologne", 2886242},     {"Koeln", 2886242},        {"Köln", 2886242},      {"Geneva", 2660646},
        {"Genf", 2660646},        {"Wien", 2761369},         {"Praha", 3067696},     {"Lisboa", 2267057},
        {"Warszawa", 756135},     {"Roma", 3169070},         {"Milano", 3173435},    {"Firenze", 3176959},
        {"Napoli", 3172394},      {"Torino", 3165524},       {"Moskva", 524901},     {"Москва", 524901},
        {"Kiev", 703448},         {"Київ", 703448},          {"Gothenburg", 2711537}, {"Goeteborg", 2711537},
        {"Den Haag", 2747373},    {"Hague", 2747373},        {"Bruxelles", 2800866}, {"Seville", 2510911},
        {"Ciudad de México", 3530597}, {"CDMX", 3530597},    {"Bombay", 1275339},    {"Calcutta", 1275004},
        {"Madras", 1264527},      {"Bangalore", 1277333},    {"Peking", 1816670},    {"Saigon", 1566083},
        {"Rangoon", 1298824},     {"Astana", 1526273},       {"Nur-Sultan", 1526273}, {"Ulaanbaatar", 2028462},
        {"Naypyidaw", 6611854},   {"Washington DC", 4140963}, {"NYC", 5128581},      {"New York City", 5128581},
    });
    // A name matched in another language shows the place under its own full name.
    const auto hits = cities().search("München", 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].matched_name, "München");
    EXPECT_EQ(hits[0].full_name, "Munich, Bavaria, Germany");
    EXPECT_FALSE(hits[0].earlier_full_name);
}

TEST(CityCatalogue, FindsEverydaySpellingsAbbreviationsAndWordsInsideNames)
{
    expect_first({
        {"St. Petersburg", 498817},  {"St Petersburg", 498817},    {"Sankt Petersburg", 498817},
        {"Zuerich", 2657896},        {"Malmoe", 2692969},          {"Aarhus", 2624652},
        {"Nizhny Novgorod", 520555}, {"Tirane", 3183875},          {"Tucuman", 3836873},
        {"Jujuy", 3836564},          {"Goose Bay", 5970458},       {"Male", 1282027},
        {"Praia", 3374333},          {"St. Pölten", 2766429},      {"Saint Louis, Missouri", 4407066},
    });
    // Still typing "st": what starts so, not only the saints.
    const auto st = cities().search("st", 4);
    ASSERT_FALSE(st.empty());
    EXPECT_TRUE(city_fold(st[0].matched_name).starts_with("st")) << st[0].matched_name;
}

TEST(CityCatalogue, AnExactNameComesBeforeLongerAndBiggerOnes)
{
    // "york" is a name, "New York" has it as a whole word, "Yorkton" only starts with it.
    const auto hits = cities().search("york", 25);
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(city_fold(hits[0].matched_name), "york");
    std::size_t new_york = hits.size(), yorkton = hits.size();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (hits[i].place.geoname_id == 5128581) new_york = i;
        if (hits[i].place.name == "Yorkton") yorkton = i;
    }
    EXPECT_LT(new_york, yorkton) << ::testing::PrintToString(full_names(hits));
}

TEST(CityCatalogue, PlacesOfOneNameComeLargestFirst)
{
    const auto springfields = cities().search("springfield", 4);
    ASSERT_EQ(springfields.size(), 4u);
    for (std::size_t i = 0; i < springfields.size(); ++i) {
        EXPECT_EQ(springfields[i].place.name, "Springfield");
        if (i > 0) {
            EXPECT_GE(springfields[i - 1].place.population, springfields[i].place.population);
        }
    }
    EXPECT_EQ(springfields[0].full_name, "Springfield, Missouri, United States");

    const auto brightons = cities().search("brighton", 4);
    ASSERT_EQ(brightons.size(), 4u);
    EXPECT_EQ(brightons[0].place.geoname_id, 2654710u);
    bool american = false;
    for (const CityMatch& m : brightons)
        american = american || m.place.country == "United States";
    EXPECT_TRUE(american) << ::testing::PrintToString(full_names(brightons));
}

TEST(CityCatalogue, TheLimitCapsTheHits)
{
    const auto one = cities().search("spring", 1);
    const auto four = cities().search("spring", 4);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(one[0].place.geoname_id, four[0].place.geoname_id);
    EXPECT_TRUE(cities().search("spring", 0).empty());
    EXPECT_TRUE(cities().search("spring", -1).empty());
    // One place matched by several of its names is listed once.
    const auto many = cities().search("mos", 1000);
    std::unordered_map<std::uint32_t, int> seen;
    for (const CityMatch& m : many)
        EXPECT_EQ(++seen[m.place.geoname_id], 1) << m.full_name;
}

TEST(CityCatalogue, RegionsAndCountriesNarrowTheSearch)
{
    expect_first({
        {"Brighton, New York, United States", 5110159}, // smaller than Brighton GB, yet first
        {"Brighton, New York", 5110159},
        {"Brighton, England", 2654710},
        {"Aber, Wales", 2657857}, // a village of unknown population, named exactly
        {"Springfield, Illinois, United States", 4250542},
        {"springfield, illinois", 4250542},
        {"Springfield, IL", 4250542},
        {"Springfield, Massachusetts", 4951788},
        {"London, Canada", 6058560},
        {"London, Ontario, Canada", 6058560},
        {"London, ON", 6058560},
    });
}

TEST(CityCatalogue, CountriesAsPeopleWriteThem)
{
    expect_first({
        {"London, UK", 2643743},
        {"London, GB", 2643743},
        {"London, GBR", 2643743},
        {"London, Great Britain", 2643743},
        {"Paris, Frankreich", 2988507},
        {"Munich, Deutschland", 2867714},
        {"Austin, USA", 4671654},
        {"Austin, US", 4671654},
        {"Amsterdam, Holland", 2759794},
        {"Amsterdam, The Netherlands", 2759794},
        {"Brno, Czech Republic", 3078610},
        {"Kazan, Russian Federation", 551487},
        {"Busan, Korea", 1838524},
        {"Busan, South Korea", 1838524},
        {"Busan, Republic of Korea", 1838524},
        {"Hanoi, Viet Nam", 1581130},
        {"Izmir, Turkey", 311046},
        {"Abidjan, Ivory Coast", 2293538},
        {"Kinshasa, DR Congo", 2314302},
        {"Kinshasa, Democratic Republic of the Congo", 2314302},
        {"Brazzaville, Republic of the Congo", 2260535},
        {"Dili, East Timor", 1645457},
        {"Sydney, NSW", 2147714},
        {"Sydney, Australia", 2147714},
        {"Toronto, ON", 6167865},
        {"Panama City, Panama", 3703443},
        {"Springfield, IL, US", 4250542},
        {"Washington, D.C., District of Columbia, United States", 4140963},
        {"Arba Minch, Southern Nations, Nationalities, and People's Region, Ethiopia", 343663},
    });
}

TEST(CityCatalogue, ACodeForACountryAndARegionOffersBoth)
{
    // CA: California or Canada; largest first.
    const auto hits = cities().search("San Jose, CA", 25);
    bool california = false;
    for (const CityMatch& m : hits)
        california = california || m.place.region == "California";
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(california) << ::testing::PrintToString(full_names(hits));
    const auto london = cities().search("London, CA", 4);
    ASSERT_FALSE(london.empty());
    EXPECT_EQ(london[0].place.geoname_id, 6058560u); // London, Ontario
    for (std::size_t i = 1; i < london.size(); ++i) {
        EXPECT_TRUE(london[i].place.country_code == "CA" || london[i].place.region_code == "CA")
            << london[i].full_name;
    }
}

TEST(CityCatalogue, EveryFullNameFindsItsOwnPlaceFirst)
{
    // The app looks a saved place up again by its full name, with a limit of 1: over the
    // whole table. Twins that differ by an accent, a letter's case or an apostrophe are
    // told apart byte for byte; only places whose full names are the very same bytes
    // share the answer (the largest of them).
    const CityCatalogue& c = cities();
    std::unordered_map<std::string, int> shared;
    for (std::size_t i = 0; i < c.size(); ++i)
        ++shared[c.at(i).full_name()];
    std::size_t other_place = 0, wrong = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const CityPlace p = c.at(i);
        const std::string full = p.full_name();
        const auto hits = c.search(full, 1);
        if (hits.size() == 1 && hits[0].place.geoname_id == p.geoname_id) continue;
        if (hits.size() == 1 && hits[0].full_name == full && shared[full] > 1) {
            ++other_place;
            continue;
        }
        if (++wrong <= 10) ADD_FAILURE() << full << " found " << (hits.empty() ? "nothing" : hits[0].full_name);
    }
    EXPECT_EQ(wrong, 0u);
    std::size_t twins = 0;
    for (const auto& [full, n] : shared)
        if (n > 1) twins += static_cast<std::size_t>(n - 1);
    EXPECT_EQ(other_place, twins);
}

TEST(CityCatalogue, TwinsAreToldApartByTheirExactFullNames)
{
    const auto plain = cities().search("Akkol, Aqmola, Kazakhstan", 4);
    ASSERT_GE(plain.size(), 2u);
    EXPECT_EQ(plain[0].place.geoname_id, 1526443u);
    EXPECT_EQ(plain[1].place.geoname_id, 1526797u); // its twin, "Akkol’", next
    const auto marked = cities().search("Akkol’, Aqmola, Kazakhstan", 4);
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked[0].place.geoname_id, 1526797u);
    EXPECT_EQ(marked[1].place.geoname_id, 1526443u);
}

TEST(CityCatalogue, OneTypoIsForgivenWhenNothingElseMatches)
{
    expect_first({{"Muncih", 2867714}, {"Zuirch", 2657896}, {"Londno", 2643743}, {"Parsi, France", 2988507}});
    // A text that matches something gets no near misses with it.
    for (const CityMatch& m : cities().search("Pari", 25))
        EXPECT_TRUE(city_fold(m.matched_name).find("pari") != std::string::npos) << m.matched_name;
    // Three letters are too few to guess from.
    EXPECT_TRUE(cities().search("Lnd", 4).empty());
}

TEST(CityCatalogue, BadTextsFindNothingAndReturn)
{
    const std::string long_text(500, 'a');
    const std::string long_commas(500, ',');
    for (const std::string& text : {std::string("xyzzyqwv"), std::string(), std::string("   "), std::string(","),
                                   std::string("!!!?"), std::string("London, Narnia"),
                                   std::string("London, England, France"), std::string("#"), long_text, long_commas,
                                   std::string("Москваabcxyz"), std::string("東京Londonxq")})
        EXPECT_TRUE(cities().search(text, 4).empty()) << text.substr(0, 40);
}

TEST(CityCatalogue, AFullNameAnEarlierTableGaveStillFindsItsPlace)
{
    // Saved before the capital got its name back.
    const std::string earlier = "Nur-Sultan, Nur-Sultan, Kazakhstan";
    const auto hits = cities().search(earlier, 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].place.geoname_id, 1526273u);
    EXPECT_EQ(hits[0].place.full_name(), "Astana, Astana, Kazakhstan");
    EXPECT_TRUE(hits[0].earlier_full_name);
    EXPECT_EQ(hits[0].full_name, earlier);
    EXPECT_EQ(cities().earlier_name(1526273, earlier), "Nur-Sultan");
    EXPECT_FALSE(cities().earlier_name(2643743, earlier).has_value());
    EXPECT_FALSE(cities().earlier_name(1526273, "Astana, Astana, Kazakhstan").has_value());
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
        {2657857, "Aber, Wales, United Kingdom", "Europe/London"}, // population unknown
        {712374, "Berezhany, Ternopil Oblast, Ukraine", "Europe/Kiev"}, // named in Cyrillic only before
    };
    for (const auto& c : cases) {
        const auto p = cities().find(c.id);
        ASSERT_TRUE(p.has_value()) << c.id;
        EXPECT_EQ(p->full_name(), c.full_name);
        EXPECT_EQ(p->timezone, c.timezone);
    }
    expect_first({{"Berezhany", 712374}, {"Бережани", 712374}});
}

TEST(CityCatalogue, ADamagedTableGivesAnEmptyCatalogue)
{
    const CityCatalogue& good = cities();
    QByteArray table;
    {
        QFile f(QStringLiteral(":/cities/cities.bin"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        table = f.readAll();
    }
    ASSERT_GT(table.size(), 1000);
    for (const QByteArray& damaged : {table.left(table.size() - 1), QByteArray("SKYCITY2"), QByteArray(),
                                      QByteArray(table).replace(0, 8, "SKYCITY9")}) {
        const CityCatalogue c(damaged);
        EXPECT_EQ(c.size(), 0u);
        EXPECT_TRUE(c.search("london", 4).empty());
        EXPECT_FALSE(c.find(2643743).has_value());
    }
    // Offsets and indexes pointing outside the table are skipped, not followed.
    QByteArray scrambled = table;
    for (qsizetype i = 64; i < scrambled.size() - 64; i += 97)
        scrambled[i] = static_cast<char>(0xFF);
    const CityCatalogue broken(scrambled);
    (void)broken.search("london", 4);
    (void)broken.search("a", 25);
    (void)broken.search("Londno, UK", 4);
    (void)broken.find(2643743);
    const CityCatalogue copy(table);
    EXPECT_EQ(copy.size(), good.size());
}

} // namespace
} // namespace sky::weather
