/*
 * Loads a binary table of places, checks it once, and then looks places up by id or by the start
 * of their name. load() validates the header, the sizes and every offset and index, so that later
 * reads through record() and text_at() need no checks of their own. It also builds folded copies
 * of the names and an index sorted by them. search() folds the query with the same fold(), finds a
 * run in that index, filters it by region and country, ranks the hits and has place() build only
 * the ones returned. find() bisects the records themselves, relying on their id order.
 */
#include "weather/city_catalogue.h"

#include <QFile>
#include <QResource>
#include <QString>
#include <algorithm>
#include <cstring>

// The table is compiled into a static library; naming its initialiser here makes the
// linker keep it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void init_city_resources() { Q_INIT_RESOURCE(sky_cities); }

namespace sky::weather {

// The file's form (little-endian): a 32-byte header ("SKYCITY1", then the counts of
// places, countries, regions and zones, the text size and a spare word), the countries
// (8 bytes each), regions (12), zones (4), places (28, sorted by id) and the text: UTF-8,
// each string ended by a NUL. Positions are in units of 1e-5 degrees.
struct CityCatalogue::Record {
    // name is an offset into the text; country, region and zone are indexes into their tables.
    // Region and zone may be kNone, a country may not. The fields fill 26 of the 28 bytes in the
    // file, and record() leaves the last two unread.
    std::uint32_t id, population;
    std::int32_t lat_e5, lon_e5;
    std::uint32_t name;
    std::uint16_t country, region, zone;
};

namespace {

// There is no closing NUL, so sizeof gives exactly the 8 bytes to compare.
constexpr char kMagic[8] = {'S', 'K', 'Y', 'C', 'I', 'T', 'Y', '1'};
constexpr std::size_t kHeader = 32, kCountry = 8, kRegion = 12, kZone = 4, kRecord = 28;
// Marks a place without a region or zone. load() keeps each table shorter than this value, so no
// real index can equal it.
constexpr std::uint16_t kNone = 0xFFFF;

// The bytes are read as unsigned, since a negative char would spread its sign over the higher
// bits. Shifting makes the result independent of the machine's byte order: 10 27 00 00 in hex
// gives 10000.
std::uint32_t u32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::uint16_t u16(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

bool ascii_alpha(std::string_view s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::string lower_ascii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Appends a space unless the text is empty or already ends in one, so runs of
// separators become one space and none leads.
void separate(std::string& out)
{
    if (!out.empty() && out.back() != ' ') out += ' ';
}

// Apostrophes vanish instead of becoming a space, so "L'Aquila" and "LAquila" both fold to
// "laquila".
bool is_apostrophe(char32_t c)
{
    return c == U'\'' || c == U'`' || c == U'\u2018' || c == U'\u2019' || c == U'\u02BB' || c == U'\u02BC' ||
           c == U'\u00B4';
}

// Letters that carry their mark inside them, so that decomposition leaves them whole.
const char* unmarked(char32_t c)
{
    switch (c) {
    case U'ß':
        return "ss";
    case U'ø':
        return "o";
    case U'æ':
        return "ae";
    case U'œ':
        return "oe";
    case U'ł':
        return "l";
    case U'đ':
        return "d";
    case U'ð':
        return "d";
    case U'þ':
        return "th";
    case U'ı':
        return "i";
    case U'ħ':
        return "h";
    case U'ŧ':
        return "t";
    default:
        return nullptr;
    }
}

// Decomposition splits a letter from its marks, the marks are dropped, and what remains is
// case-folded: "Łódź" becomes "lodz". Letters and digits of other scripts stay, as UTF-8.
std::string fold_unicode(std::string_view utf8)
{
    const QString decomposed =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).normalized(QString::NormalizationForm_KD);
    std::string out;
    out.reserve(utf8.size());
    const QList<uint> codes = decomposed.toUcs4();
    for (const uint code : codes) {
        const auto cat = QChar::category(code);
        // Marks must be skipped before the letter test. Otherwise they would count as separators
        // and "Étienne" would fold to "e tienne".
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        const char32_t c = QChar::toCaseFolded(code);
        if (is_apostrophe(c)) continue;
        if (const char* plain = unmarked(c)) {
            out += plain;
        } else if (QChar::isLetterOrNumber(c)) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                const char32_t one[1] = {c};
                out += QString::fromUcs4(one, 1).toStdString();
            }
        } else {
            separate(out);
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// 0: no match, 1: the qualifier starts the name (or code), 2: it is the whole of it.
int qualifier_match(std::string_view q, std::string_view folded, std::string_view code)
{
    if (folded == q || (!code.empty() && code == q)) return 2;
    return folded.starts_with(q) ? 1 : 0;
}

} // namespace

std::string CityPlace::full_name() const
{
    std::string s = name;
    if (!region.empty()) s += ", " + region;
    s += ", " + country;
    return s;
}

// Plain ASCII is folded directly. The first byte outside it drops the partial result and sends the
// whole text through fold_unicode(). Both ways must agree on ASCII characters, or an unaccented
// query would miss an accented name. "D.C." gives "d c".
std::string CityCatalogue::fold(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) return fold_unicode(utf8);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if (c == '\'' || c == '`')
            continue;
        else
            separate(out);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The table is loaded once, at the first call, and shared afterwards.
const CityCatalogue& CityCatalogue::builtin()
{
    static const CityCatalogue catalogue([] {
        // The resource must be registered before it is looked up by path.
        init_city_resources();
        // An uncompressed resource is read in place, straight from the app's image.
        const QResource res(QStringLiteral(":/cities/cities.bin"));
        if (!res.isValid()) return QByteArray();
        // The raw bytes are wrapped without a copy, which works because compiled-in resource data
        // stays in memory as long as the program. A compressed resource has to be unpacked into a
        // buffer of its own.
        if (res.compressionAlgorithm() == QResource::NoCompression)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()),
                                           static_cast<qsizetype>(res.size()));
        return res.uncompressedData();
    }());
    return catalogue;
}

// load() can fail halfway with some vectors already filled, so everything is emptied again.
// folded_at_ keeps its single 0 to hold the rule of count_ + 1 offsets. With count_ at 0, find()
// and search() return before touching records_.
CityCatalogue::CityCatalogue(QByteArray table) : table_(std::move(table))
{
    if (!load()) {
        count_ = 0;
        region_name_.clear();
        region_folded_.clear();
        region_code_.clear();
        region_code_at_.clear();
        region_country_.clear();
        country_name_.clear();
        country_folded_.clear();
        country_code_.clear();
        country_key_.clear();
        zone_name_.clear();
        folded_.clear();
        folded_at_.assign(1, 0);
        by_name_.clear();
        by_name_population_.clear();
    }
}

// Returns false at the first check that fails and leaves the clearing to the constructor. The
// order matters: sizes first, then the pointers, then the tables whose strings are read through
// those pointers.
bool CityCatalogue::load()
{
    folded_at_.assign(1, 0);
    const char* p = table_.constData();
    const auto size = static_cast<std::size_t>(table_.size());
    if (size < kHeader || std::memcmp(p, kMagic, sizeof kMagic) != 0) return false;
    const std::size_t places = u32(p + 8), countries = u32(p + 12), regions = u32(p + 16), zones = u32(p + 20);
    const std::size_t text_size = u32(p + 24);
    if (countries >= kNone || regions >= kNone || zones >= kNone) return false;
    // The parts must fill the file exactly. With 2 countries, 3 regions, 1 zone, 10 places and 100
    // bytes of text that is 32 + 16 + 36 + 4 + 280 + 100 = 468 bytes.
    const std::size_t need =
        kHeader + countries * kCountry + regions * kRegion + zones * kZone + places * kRecord + text_size;
    // The closing NUL stops text_at() from running past the end. An empty text is refused first,
    // since the last byte would then belong to the header or a table.
    if (need != size || text_size == 0 || p[size - 1] != '\0') return false;

    const char* at = p + kHeader;
    const char* country_table = at;
    at += countries * kCountry;
    const char* region_table = at;
    at += regions * kRegion;
    const char* zone_table = at;
    at += zones * kZone;
    // These pointers lead into table_'s bytes, so table_ must stay unchanged while the catalogue
    // lives.
    records_ = at;
    text_ = at + places * kRecord;
    text_size_ = text_size;
    auto text_ok = [&](std::uint32_t off) { return off < text_size_; };

    for (std::size_t i = 0; i < countries; ++i) {
        const char* c = country_table + i * kCountry;
        const std::uint32_t name = u32(c + 4);
        if (!text_ok(name)) return false;
        country_name_.push_back(name);
        country_code_.emplace_back(c, 2);
        country_key_.push_back(lower_ascii(country_code_.back()));
        country_folded_.push_back(fold(text_at(name)));
    }
    for (std::size_t i = 0; i < regions; ++i) {
        const char* r = region_table + i * kRegion;
        const std::uint32_t name = u32(r), code = u32(r + 4);
        const std::uint16_t country = u16(r + 8);
        if (!text_ok(name) || !text_ok(code) || country >= countries) return false;
        region_country_.push_back(country);
        region_name_.push_back(name);
        region_code_at_.push_back(code);
        region_folded_.push_back(fold(text_at(name)));
        const std::string_view code_text = text_at(code);
        // A code with digits or other signs is stored as empty and so never matches a query;
        // place() still returns it from the text.
        region_code_.push_back(ascii_alpha(code_text) ? lower_ascii(code_text) : std::string());
    }
    for (std::size_t i = 0; i < zones; ++i) {
        const std::uint32_t name = u32(zone_table + i * kZone);
        if (!text_ok(name)) return false;
        zone_name_.push_back(name);
    }

    count_ = places;
    folded_.reserve(places * 12);
    folded_at_.reserve(places + 1);
    std::uint32_t last_id = 0;
    for (std::size_t i = 0; i < places; ++i) {
        const Record r = record(i);
        // Ids must rise strictly, since find() bisects them and search() uses the place index as
        // its last tie-break. A duplicate id therefore rejects the whole table. The first place is
        // exempt, as it has no predecessor.
        if (!text_ok(r.name) || r.country >= countries || (r.region != kNone && r.region >= regions) ||
            (r.zone != kNone && r.zone >= zones) || (i > 0 && r.id <= last_id))
            return false;
        last_id = r.id;
        folded_ += fold(text_at(r.name));
        // Each place adds the end of its name, which is also the start of the next. "york" and
        // "bath" give "yorkbath" with offsets 0, 4, 8.
        folded_at_.push_back(static_cast<std::uint32_t>(folded_.size()));
    }
    by_name_.resize(places);
    for (std::size_t i = 0; i < places; ++i)
        by_name_[i] = static_cast<std::uint32_t>(i);
    // folded_ must be complete here, because the comparison reads views into it. The binary
    // searches in search() rely on this same bytewise order.
    std::sort(by_name_.begin(), by_name_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return folded_name(a) < folded_name(b); });
    // Runs parallel to by_name_, not to the places, so a plain search can rank its hits without
    // decoding their records.
    by_name_population_.resize(places);
    for (std::size_t i = 0; i < places; ++i)
        by_name_population_[i] = record(by_name_[i]).population;
    return true;
}

CityCatalogue::Record CityCatalogue::record(std::size_t i) const
{
    // Decoded byte by byte: the table's bytes carry no alignment promise.
    Record r;
    const char* b = records_ + i * kRecord;
    r.id = u32(b);
    r.population = u32(b + 4);
    // Southern and western positions are negative and stored as two's complement: FFFFD120 in hex
    // is -12000, which place() turns into -0.12 degrees.
    r.lat_e5 = static_cast<std::int32_t>(u32(b + 8));
    r.lon_e5 = static_cast<std::int32_t>(u32(b + 12));
    r.name = u32(b + 16);
    r.country = u16(b + 20);
    r.region = u16(b + 22);
    r.zone = u16(b + 24);
    return r;
}

std::string_view CityCatalogue::text_at(std::uint32_t offset) const
{
    // Every string ends in a NUL inside the text (the last byte is one).
    return std::string_view(text_ + offset);
}

std::string_view CityCatalogue::folded_name(std::size_t i) const
{
    return std::string_view(folded_).substr(folded_at_[i], folded_at_[i + 1] - folded_at_[i]);
}

// Tries the text as a region alone, then as region name or code followed by that region's own
// country. Folding has turned commas into spaces, so "England, GB" arrives as "england gb":
// "england" is cut off and "gb" equals the country's code, giving 2. Results are graded as in
// qualifier_match().
int CityCatalogue::region_match(std::uint16_t region, std::string_view rest) const
{
    // "England", "ENG", "England, United Kingdom", "England, GB".
    const std::string& folded = region_folded_[region];
    const int alone = qualifier_match(rest, folded, region_code_[region]);
    if (alone == 2) return 2;
    const std::size_t c = region_country_[region];
    for (const std::string_view first : {std::string_view(folded), std::string_view(region_code_[region])}) {
        // The size test ensures that something follows the space and that the index is in range.
        // The space keeps a region from matching in the middle of a longer word.
        if (first.empty() || rest.size() <= first.size() + 1 || !rest.starts_with(first) || rest[first.size()] != ' ')
            continue;
        const int m = qualifier_match(rest.substr(first.size() + 1), country_folded_[c], country_key_[c]);
        if (m > 0) return m;
    }
    return alone;
}

// Copies the texts into the result, so it stays valid on its own. kNone must be ruled out before
// region or zone is used as an index.
CityPlace CityCatalogue::place(std::size_t i) const
{
    const Record r = record(i);
    CityPlace c;
    c.geoname_id = r.id;
    c.name = text_at(r.name);
    if (r.region != kNone) {
        c.region = text_at(region_name_[r.region]);
        c.region_code = text_at(region_code_at_[r.region]);
    }
    c.country = text_at(country_name_[r.country]);
    c.country_code = country_code_[r.country];
    if (r.zone != kNone) c.timezone = text_at(zone_name_[r.zone]);
    c.population = r.population;
    c.latitude = r.lat_e5 / 1e5;
    c.longitude = r.lon_e5 / 1e5;
    return c;
}

std::optional<CityPlace> CityCatalogue::find(std::uint32_t geoname_id) const
{
    // The id being sought, if present, lies in [lo, hi). Only the first four bytes of a record are
    // read until it is found.
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint32_t id = u32(records_ + mid * kRecord);
        if (id == geoname_id) return place(mid);
        if (id < geoname_id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::nullopt;
}

std::vector<CityPlace> CityCatalogue::search(std::string_view text, int limit) const
{
    std::vector<CityPlace> out;
    // Past this point limit is positive, so its later cast to an unsigned size cannot wrap.
    if (limit <= 0 || count_ == 0) return out;

    struct Hit {
        std::uint32_t place;
        int tier; // 0: named exactly by a text with a comma
        std::uint32_t population;
    };
    std::vector<Hit> hits;
    // Names and regions may hold commas themselves ("Washington, D.C."; "Southern
    // Nations, Nationalities, and People's Region"), so every comma is tried as the end
    // of the name; what follows it must start the region, the country, or both.
    for (std::size_t from = 0;;) {
        // "Washington, D.C., US" is tried as "washington" with "d c us", then as "washington d c"
        // with "us", and finally whole as a name without a qualifier.
        const std::size_t comma = text.find(',', from);
        const bool more = comma != std::string_view::npos;
        if (more) from = comma + 1;
        const std::string name = fold(text.substr(0, comma));
        const std::string rest = more ? fold(text.substr(comma + 1)) : std::string();
        // A split with an empty side is skipped, and from has already moved on, so the loop
        // advances. "Paris," thus ends up as a plain search for "paris", while a text of nothing
        // but punctuation finds nothing.
        if (name.empty() || (more && rest.empty())) {
            if (more) continue;
            break;
        }
        // Folded names are sorted, so the places they start form one run of the index.
        const auto lo = std::lower_bound(by_name_.begin(), by_name_.end(), name,
                                         [this](std::uint32_t i, const std::string& q) { return folded_name(i) < q; });
        // Cutting each name to the query's length makes all names that start with it compare
        // equal, so the bound falls just after them. In "bath", "york", "yorkshire", "zug" the
        // query "york" gives the run from 1 up to, but not including, 3.
        const auto hi = std::upper_bound(lo, by_name_.end(), name, [this](const std::string& q, std::uint32_t i) {
            return q < folded_name(i).substr(0, q.size());
        });
        if (!more) {
            for (auto it = lo; it != hi; ++it)
                hits.push_back({*it, 1, by_name_population_[static_cast<std::size_t>(it - by_name_.begin())]});
            break;
        }
        for (auto it = lo; it != hi; ++it) {
            const Record r = record(*it);
            // The better of the two readings counts, so "Springfield, US" passes on the country
            // alone, whatever the region.
            const int m = std::max(r.region == kNone ? 0 : region_match(r.region, rest),
                                   qualifier_match(rest, country_folded_[r.country], country_key_[r.country]));
            if (m == 0) continue;
            // The name is known to start with the query, so equal lengths mean equal names.
            const bool exact = m == 2 && folded_name(*it).size() == name.size();
            hits.push_back({*it, exact ? 0 : 1, r.population});
        }
        if (!more) break;
    }
    // The place index settles the last ties, so the order is the same on each run although the
    // sorts are not stable.
    auto better = [](const Hit& a, const Hit& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.population != b.population) return a.population > b.population;
        return a.place < b.place; // places are in id order
    };
    if (text.find(',') != std::string_view::npos) {
        // One place can match under several splits of the text: keep its best.
        std::sort(hits.begin(), hits.end(),
                  [&](const Hit& a, const Hit& b) { return a.place != b.place ? a.place < b.place : better(a, b); });
        hits.erase(std::unique(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.place == b.place; }),
                   hits.end());
    }
    const std::size_t n = std::min(hits.size(), static_cast<std::size_t>(limit));
    // Only the first n hits are put in order; the rest are dropped unsorted, which saves work when
    // a short query matches many places.
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(), better);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(place(hits[i].place));
    return out;
}

} // namespace sky::weather
