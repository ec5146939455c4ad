#include "weather/city_catalogue.h"

#include <QResource>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

// The table is compiled into a static library; naming its initialiser here makes the
// linker keep it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void init_city_resources() { Q_INIT_RESOURCE(sky_cities); }

namespace sky::weather {

// The file's form (little-endian), written by tools/city-catalogue/make_city_catalogue.py:
// a 64-byte header ("SKYCITY2", then the counts of places, countries, regions, zones,
// name keys, word keys, country keys, region keys and kept full names, the text size and
// four spare words), then the tables in that order and the text (UTF-8, each string ended
// by a NUL). Strings are offsets into the text; positions are in units of 1e-5 degrees.
//   country 8: code (2 bytes), spare (2), name
//   region 12: name, code, country index (2), spare (2)
//   zone 4: name
//   place 28 (sorted by id): id, population, latitude, longitude, name, country, region
//     and zone indexes (2 each, 0xFFFF for none), spare (2)
//   name key 12 (sorted by key, then larger place first): key, the name as written,
//     place index in the low 24 bits and its kind above (bit 0: one of the place's other
//     names; bit 1: a variant key, not the name's plain fold)
//   word key 8 (sorted by the text from that word on): the offset of a later word inside
//     a name key's text, that name key's index
//   country key 8, region key 8 (sorted by key): key, index (2), flags (2; 1: a code,
//     matched only whole)
//   kept full name 12 (sorted by full name): full name, short name, place index
struct CityCatalogue::Record {
    std::uint32_t id, population;
    std::int32_t lat_e5, lon_e5;
    std::uint32_t name;
    std::uint16_t country, region, zone;
};

namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'C', 'I', 'T', 'Y', '2'};
constexpr std::size_t kHeader = 64, kCountry = 8, kRegion = 12, kZone = 4, kRecord = 28, kName = 12, kWord = 8,
                      kKey = 8, kKept = 12;
constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::uint32_t kOtherName = 1, kVariantKey = 2;
// Longer than any full name in the table; a longer text is no place's name.
constexpr std::size_t kMaxText = 200;
// Commas tried as the end of the name ("Washington, D.C., District of Columbia, ...").
constexpr int kMaxCommas = 6;
// A typo is looked for in texts of this many letters or more, and up to this many.
constexpr std::size_t kTypoMin = 4, kTypoMax = 40;

// Tiers of a name match, best first.
enum Tier : std::uint8_t { kExact = 0, kWholeWords = 1, kNameStart = 2, kWordStart = 3, kOneEdit = 4 };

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

// Appends a space unless the text is empty or already ends in one, so runs of
// separators become one space and none leads.
void separate(std::string& out)
{
    if (!out.empty() && out.back() != ' ') out += ' ';
}

bool is_apostrophe(char32_t c)
{
    return c == U'\'' || c == U'`' || c == U'\u2018' || c == U'\u2019' || c == U'\u02BB' || c == U'\u02BC' ||
           c == U'\u00B4';
}

// Letters that carry their mark inside them, so that decomposition leaves them whole.
const char* unmarked(char32_t c, bool expanded)
{
    switch (c) {
    case U'ß':
        return "ss";
    case U'ø':
        return expanded ? "oe" : "o";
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

std::string fold_unicode(std::string_view utf8, bool expanded)
{
    const QString decomposed =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).normalized(QString::NormalizationForm_KD);
    std::string out;
    out.reserve(utf8.size());
    const QList<uint> codes = decomposed.toUcs4();
    for (const uint code : codes) {
        const auto cat = QChar::category(code);
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing) {
            // German and Nordic writers spell ü ö ä as ue oe ae and å as aa.
            if (expanded && !out.empty()) {
                const char last = out.back();
                if (code == 0x0308 && (last == 'u' || last == 'o' || last == 'a'))
                    out += 'e';
                else if (code == 0x030A && last == 'a')
                    out += 'a';
            }
            continue;
        }
        const char32_t c = QChar::toCaseFolded(code);
        if (is_apostrophe(c)) continue;
        if (const char* plain = unmarked(c, expanded)) {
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

// St, Sankt -> saint and the like; a word ending in "iy" ends in "y" ("Nizhniy").
std::string canonical_words(std::string_view folded, bool last_word_complete)
{
    static constexpr std::pair<std::string_view, std::string_view> kWritten[] = {
        {"st", "saint"}, {"sankt", "saint"}, {"ste", "sainte"}, {"ft", "fort"}, {"mt", "mount"},
    };
    std::string out;
    out.reserve(folded.size() + 8);
    for (std::size_t at = 0; at <= folded.size();) {
        std::size_t end = folded.find(' ', at);
        if (end == std::string_view::npos) end = folded.size();
        const std::string_view word = folded.substr(at, end - at);
        const bool complete = last_word_complete || end < folded.size();
        if (!out.empty()) out += ' ';
        std::string_view written = word;
        if (complete)
            for (const auto& [abbrev, full] : kWritten)
                if (word == abbrev) written = full;
        if (written == word && word.size() >= 4 && word.ends_with("iy")) {
            out += word.substr(0, word.size() - 2);
            out += 'y';
        } else {
            out += written;
        }
        at = end + 1;
    }
    return out;
}

// Compares the NUL-ended string at `s` with `probe`, as std::string_view::compare would.
int compare_at(const char* s, std::string_view probe)
{
    for (std::size_t i = 0; i < probe.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(probe[i]);
        if (a != b) return a < b ? -1 : 1; // a NUL (the end of s) is below every byte of a key
    }
    return s[probe.size()] == '\0' ? 0 : 1;
}

// One-edit neighbours of a folded ASCII text: a letter dropped, two swapped, one
// changed or one put in.
std::vector<std::string> one_edit(const std::string& s)
{
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz ";
    std::vector<std::string> out;
    out.reserve(s.size() * 56 + 28);
    for (std::size_t i = 0; i < s.size(); ++i)
        out.push_back(s.substr(0, i) + s.substr(i + 1));
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        std::string t = s;
        std::swap(t[i], t[i + 1]);
        out.push_back(std::move(t));
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        for (const char c : kLetters)
            if (c != s[i]) {
                std::string t = s;
                t[i] = c;
                out.push_back(std::move(t));
            }
    for (std::size_t i = 0; i <= s.size(); ++i)
        for (const char c : kLetters)
            out.push_back(s.substr(0, i) + c + s.substr(i));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool ascii_text(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a typed text's last word is finished: something other than a letter follows it.
bool ends_in_separator(std::string_view raw)
{
    if (raw.empty()) return false;
    const auto c = static_cast<unsigned char>(raw.back());
    return c < 0x80 && !std::isalnum(c) && c != '\'' && c != '`';
}

} // namespace

// What the parts after a comma allow: the best match (0 none, 1 started, 2 whole) of
// each region and each country.
struct CityCatalogue::Qualifier {
    std::vector<std::uint8_t> region, country;
};

struct CityCatalogue::Hit {
    std::uint32_t place;
    std::uint32_t name; // name key index, or the kept full name's index when kept
    std::uint32_t population;
    std::uint8_t first; // 0: the text is this place's full name, byte for byte
    std::uint8_t tier;
    std::uint8_t qualifier; // 0: every qualifier whole, 1: one only started
    bool kept;
};

std::string CityPlace::full_name() const
{
    std::string s = name;
    if (!region.empty()) s += ", " + region;
    s += ", " + country;
    return s;
}

std::string CityCatalogue::fold(std::string_view utf8, bool expanded)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) return fold_unicode(utf8, expanded);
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

std::vector<std::string> CityCatalogue::key_variants(std::string_view utf8, bool last_word_complete)
{
    const std::string plain = fold(utf8);
    const std::string expanded = ascii_text(utf8) ? plain : fold(utf8, true);
    std::vector<std::string> out;
    for (std::string k :
         {plain, expanded, canonical_words(expanded, last_word_complete), canonical_words(plain, last_word_complete)})
        if (!k.empty() && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(std::move(k));
    return out;
}

const CityCatalogue& CityCatalogue::builtin()
{
    static const CityCatalogue catalogue([] {
        init_city_resources();
        // An uncompressed resource is read in place, straight from the app's image.
        const QResource res(QStringLiteral(":/cities/cities.bin"));
        if (!res.isValid()) return QByteArray();
        if (res.compressionAlgorithm() == QResource::NoCompression)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()),
                                           static_cast<qsizetype>(res.size()));
        return res.uncompressedData();
    }());
    return catalogue;
}

CityCatalogue::CityCatalogue(QByteArray table) : table_(std::move(table))
{
    if (!load()) {
        count_ = countries_ = regions_ = zones_ = names_ = words_ = 0;
        country_keys_ = region_keys_ = kept_ = 0;
    }
}

bool CityCatalogue::load()
{
    const char* p = table_.constData();
    const auto size = static_cast<std::size_t>(table_.size());
    if (size < kHeader || std::memcmp(p, kMagic, sizeof kMagic) != 0) return false;
    std::size_t n[10];
    for (int i = 0; i < 10; ++i)
        n[i] = u32(p + 8 + 4 * i);
    const std::size_t places = n[0], countries = n[1], regions = n[2], zones = n[3], names = n[4], words = n[5],
                      country_keys = n[6], region_keys = n[7], kept = n[8], text_size = n[9];
    if (countries >= kNone || regions >= kNone || zones >= kNone || places >= (1u << 24)) return false;
    // Each count is below 2^32, so the sum cannot overflow a 64-bit size.
    const std::size_t need = kHeader + countries * kCountry + regions * kRegion + zones * kZone + places * kRecord +
                             names * kName + words * kWord + (country_keys + region_keys) * kKey + kept * kKept +
                             text_size;
    if (need != size || text_size == 0 || p[size - 1] != '\0') return false;

    const char* at = p + kHeader;
    auto take = [&at](std::size_t bytes) {
        const char* start = at;
        at += bytes;
        return start;
    };
    country_table_ = take(countries * kCountry);
    region_table_ = take(regions * kRegion);
    zone_table_ = take(zones * kZone);
    records_ = take(places * kRecord);
    name_table_ = take(names * kName);
    word_table_ = take(words * kWord);
    country_key_table_ = take(country_keys * kKey);
    region_key_table_ = take(region_keys * kKey);
    kept_table_ = take(kept * kKept);
    text_ = at;
    text_size_ = text_size;

    // The small tables are checked whole; entries of the large ones when they are read.
    for (std::size_t i = 0; i < countries; ++i)
        if (u32(country_table_ + i * kCountry + 4) >= text_size) return false;
    for (std::size_t i = 0; i < regions; ++i) {
        const char* r = region_table_ + i * kRegion;
        if (u32(r) >= text_size || u32(r + 4) >= text_size || u16(r + 8) >= countries) return false;
    }
    for (std::size_t i = 0; i < zones; ++i)
        if (u32(zone_table_ + i * kZone) >= text_size) return false;
    count_ = places;
    countries_ = countries;
    regions_ = regions;
    zones_ = zones;
    names_ = names;
    words_ = words;
    country_keys_ = country_keys;
    region_keys_ = region_keys;
    kept_ = kept;
    return true;
}

CityCatalogue::Record CityCatalogue::record(std::size_t i) const
{
    // Decoded byte by byte: the table's bytes carry no alignment promise.
    Record r;
    const char* b = records_ + i * kRecord;
    r.id = u32(b);
    r.population = u32(b + 4);
    r.lat_e5 = static_cast<std::int32_t>(u32(b + 8));
    r.lon_e5 = static_cast<std::int32_t>(u32(b + 12));
    r.name = u32(b + 16);
    r.country = u16(b + 20);
    r.region = u16(b + 22);
    r.zone = u16(b + 24);
    if (r.country >= countries_) r.country = 0; // a damaged entry reads as some country, never past the table
    if (r.region != kNone && r.region >= regions_) r.region = kNone;
    if (r.zone != kNone && r.zone >= zones_) r.zone = kNone;
    return r;
}

std::uint32_t CityCatalogue::population(std::size_t i) const { return u32(records_ + i * kRecord + 4); }

std::string_view CityCatalogue::text_at(std::uint32_t offset) const
{
    // Every string ends in a NUL inside the text (the last byte is one).
    if (offset >= text_size_) return {};
    return std::string_view(text_ + offset);
}

CityCatalogue::NameKey CityCatalogue::name_key(std::size_t i) const
{
    const char* e = name_table_ + i * kName;
    return {text_at(u32(e)), text_at(u32(e + 4)), ((u32(e + 8) >> 24) & kVariantKey) != 0};
}

CityPlace CityCatalogue::place(std::size_t i) const
{
    const Record r = record(i);
    CityPlace c;
    c.geoname_id = r.id;
    c.name = text_at(r.name);
    if (r.region != kNone) {
        const char* g = region_table_ + r.region * kRegion;
        c.region = text_at(u32(g));
        c.region_code = text_at(u32(g + 4));
    }
    const char* k = country_table_ + r.country * kCountry;
    c.country = text_at(u32(k + 4));
    c.country_code = std::string(k, 2);
    if (r.zone != kNone) c.timezone = text_at(u32(zone_table_ + r.zone * kZone));
    c.population = r.population;
    c.latitude = r.lat_e5 / 1e5;
    c.longitude = r.lon_e5 / 1e5;
    return c;
}

std::optional<CityPlace> CityCatalogue::find(std::uint32_t geoname_id) const
{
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

namespace {

// The first entry of a sorted table whose string (at `field` of each entry) is not below
// `probe`. Entries whose offset lies outside the text read as empty strings.
template <typename At> std::size_t lower(std::size_t count, At at, std::string_view probe)
{
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (compare_at(at(mid), probe) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The entries whose string starts with `probe`, split where whole words end: [a, b) are
// the probe itself or it followed by a space (whole words), [b, c) it followed by more of
// a word. Keys hold no byte below a space, and UTF-8 no 0xFF.
struct Run {
    std::size_t whole_begin, whole_end, end;
};
template <typename At> Run run(std::size_t count, At at, const std::string& probe)
{
    return {lower(count, at, probe), lower(count, at, probe + '!'), lower(count, at, probe + '\xFF')};
}

} // namespace

std::optional<std::string> CityCatalogue::earlier_name(std::uint32_t geoname_id, std::string_view full) const
{
    auto at = [this](std::size_t i) { return text_ + std::min<std::size_t>(u32(kept_table_ + i * kKept), text_size_ - 1); };
    for (std::size_t i = lower(kept_, at, full); i < kept_ && compare_at(at(i), full) == 0; ++i) {
        const std::uint32_t p = u32(kept_table_ + i * kKept + 8);
        if (p < count_ && record(p).id == geoname_id) return std::string(text_at(u32(kept_table_ + i * kKept + 4)));
    }
    return std::nullopt;
}

bool CityCatalogue::qualify(const Qualifier& q, std::size_t place, int& exact) const
{
    const Record r = record(place);
    int m = q.country[r.country];
    if (r.region != kNone) m = std::max<int>(m, q.region[r.region]);
    exact = m == 2 ? 0 : 1;
    return m > 0;
}

void CityCatalogue::match_name(std::string_view key, int first_tier, const Qualifier* q, std::vector<Hit>& hits) const
{
    // first_tier: kExact for the exact and whole-word runs, kNameStart for the started
    // ones, kOneEdit for a typo's exact names only.
    const std::string probe(key);
    auto name_at = [this](std::size_t i) {
        return text_ + std::min<std::size_t>(u32(name_table_ + i * kName), text_size_ - 1);
    };
    auto word_text = [this](std::size_t i) {
        return text_ + std::min<std::size_t>(u32(word_table_ + i * kWord), text_size_ - 1);
    };
    auto add = [&](std::size_t name, std::uint8_t tier) {
        const std::uint32_t p = u32(name_table_ + name * kName + 8) & 0xFFFFFFu;
        if (p >= count_) return;
        int exact = 0;
        if (q && !qualify(*q, p, exact)) return;
        hits.push_back({p, static_cast<std::uint32_t>(name), population(p), 1, tier,
                        static_cast<std::uint8_t>(exact), false});
    };
    const Run names = run(names_, name_at, probe);
    if (first_tier == kOneEdit) {
        for (std::size_t i = names.whole_begin; i < names.whole_end && compare_at(name_at(i), probe) == 0; ++i)
            add(i, kOneEdit);
        return;
    }
    if (first_tier == kExact) {
        for (std::size_t i = names.whole_begin; i < names.whole_end; ++i)
            add(i, compare_at(name_at(i), probe) == 0 ? kExact : kWholeWords);
        const Run words = run(words_, word_text, probe);
        for (std::size_t i = words.whole_begin; i < words.whole_end; ++i) {
            const std::uint32_t name = u32(word_table_ + i * kWord + 4);
            if (name < names_) add(name, kWholeWords);
        }
        return;
    }
    if (first_tier == kNameStart) {
        for (std::size_t i = names.whole_end; i < names.end; ++i)
            add(i, kNameStart);
        return;
    }
    const Run words = run(words_, word_text, probe);
    for (std::size_t i = words.whole_end; i < words.end; ++i) {
        const std::uint32_t name = u32(word_table_ + i * kWord + 4);
        if (name < names_) add(name, kWordStart);
    }
}

std::vector<CityMatch> CityCatalogue::search(std::string_view text, int limit) const
{
    std::vector<CityMatch> out;
    if (limit <= 0 || count_ == 0 || text.size() > kMaxText) return out;

    // The ways to read the text: each comma (up to a few) may end the name, since names
    // and regions hold commas themselves ("Washington, D.C."), or none does.
    struct Reading {
        std::string_view name_text;
        std::vector<std::string> keys;
        std::optional<Qualifier> qualifier;
    };
    std::vector<Reading> readings;
    auto country_at = [this](std::size_t i) {
        return text_ + std::min<std::size_t>(u32(country_key_table_ + i * kKey), text_size_ - 1);
    };
    auto region_at = [this](std::size_t i) {
        return text_ + std::min<std::size_t>(u32(region_key_table_ + i * kKey), text_size_ - 1);
    };
    // Best match of `rest` against the countries' keys: 2 whole, 1 started (names only).
    auto match_countries = [&](const std::string& rest, std::vector<std::uint8_t>& best) {
        const Run r = run(country_keys_, country_at, rest);
        for (std::size_t i = r.whole_begin; i < r.end; ++i) {
            const char* e = country_key_table_ + i * kKey;
            const std::uint16_t c = u16(e + 4);
            if (c >= countries_) continue;
            const bool whole = compare_at(country_at(i), rest) == 0;
            const bool code = (u16(e + 6) & 1) != 0;
            const std::uint8_t m = whole ? 2 : code ? 0 : 1;
            best[c] = std::max(best[c], m);
        }
    };
    auto match_regions = [&](const std::string& rest, std::vector<std::uint8_t>& best) {
        const Run r = run(region_keys_, region_at, rest);
        for (std::size_t i = r.whole_begin; i < r.end; ++i) {
            const char* e = region_key_table_ + i * kKey;
            const std::uint16_t g = u16(e + 4);
            if (g >= regions_) continue;
            const std::uint8_t m = compare_at(region_at(i), rest) == 0 ? 2 : (u16(e + 6) & 1) ? 0 : 1;
            best[g] = std::max(best[g], m);
        }
    };
    // The regions one of whose keys is `left`, whole.
    auto regions_named = [&](const std::string& left) {
        std::vector<std::uint16_t> out;
        const Run r = run(region_keys_, region_at, left);
        for (std::size_t i = r.whole_begin; i < r.whole_end && compare_at(region_at(i), left) == 0; ++i) {
            const std::uint16_t g = u16(region_key_table_ + i * kKey + 4);
            if (g < regions_) out.push_back(g);
        }
        return out;
    };
    int commas = 0;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        const bool more = comma != std::string_view::npos && commas < kMaxCommas;
        const std::string_view name_text = more ? text.substr(0, comma) : text;
        Reading reading{name_text, key_variants(name_text, more || ends_in_separator(name_text)), std::nullopt};
        if (more) {
            ++commas;
            from = comma + 1;
            const std::string_view rest_text = text.substr(comma + 1);
            Qualifier q{std::vector<std::uint8_t>(regions_, 0), std::vector<std::uint8_t>(countries_, 0)};
            bool any = false;
            std::vector<std::string> rests{fold(rest_text)};
            if (!ascii_text(rest_text)) rests.push_back(fold(rest_text, true));
            for (const std::string& rest : rests) {
                if (rest.empty()) continue;
                any = true;
                match_countries(rest, q.country);
                match_regions(rest, q.region);
                // "Region Country" (the comma between them folded away): a whole region
                // key, then what starts its country.
                for (std::size_t sp = rest.find(' '); sp != std::string::npos; sp = rest.find(' ', sp + 1)) {
                    const auto named = regions_named(rest.substr(0, sp));
                    if (named.empty()) continue;
                    std::vector<std::uint8_t> right(countries_, 0);
                    match_countries(rest.substr(sp + 1), right);
                    for (const std::uint16_t g : named) {
                        const std::uint16_t c = u16(region_table_ + g * kRegion + 8);
                        if (c < countries_) q.region[g] = std::max(q.region[g], right[c]);
                    }
                }
            }
            if (any && !reading.keys.empty()) {
                reading.qualifier = std::move(q);
                readings.push_back(std::move(reading));
            }
            continue;
        }
        if (!reading.keys.empty()) readings.push_back(std::move(reading));
        break;
    }

    std::vector<Hit> hits;
    // A full name an earlier table gave, byte for byte, leads to its place first.
    auto kept_at = [this](std::size_t i) {
        return text_ + std::min<std::size_t>(u32(kept_table_ + i * kKept), text_size_ - 1);
    };
    for (std::size_t i = lower(kept_, kept_at, text); i < kept_ && compare_at(kept_at(i), text) == 0; ++i) {
        const std::uint32_t p = u32(kept_table_ + i * kKept + 8);
        if (p < count_) hits.push_back({p, static_cast<std::uint32_t>(i), population(p), 0, kExact, 0, true});
    }

    auto better = [](const Hit& a, const Hit& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.qualifier != b.qualifier) return a.qualifier < b.qualifier;
        if (a.population != b.population) return a.population > b.population;
        if (a.place != b.place) return a.place < b.place; // places are in id order
        return a.kept > b.kept;
    };
    const auto wanted = static_cast<std::size_t>(limit);
    // The best `wanted` hits of distinct places, in order.
    auto best_places = [&](std::vector<Hit>& all) {
        std::vector<Hit> picked;
        auto pick_from = [&](std::size_t sorted) {
            picked.clear();
            std::unordered_set<std::uint32_t> seen;
            for (std::size_t i = 0; i < sorted && picked.size() < wanted; ++i)
                if (seen.insert(all[i].place).second) picked.push_back(all[i]);
        };
        const std::size_t some = std::min(all.size(), wanted * 4 + 32);
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(some), all.end(), better);
        pick_from(some);
        if (picked.size() < wanted && some < all.size()) {
            std::sort(all.begin(), all.end(), better);
            pick_from(all.size());
        }
        return picked;
    };

    const bool has_comma = text.find(',') != std::string_view::npos;
    std::vector<Hit> picked;
    // Tiers are scanned in order, and a worse tier only while the better ones found too
    // few places: a one-letter text's long runs are then read once at most.
    for (const int stage : {int(kExact), int(kNameStart), int(kWordStart)}) {
        for (const Reading& r : readings)
            for (const std::string& key : r.keys)
                match_name(key, stage, r.qualifier ? &*r.qualifier : nullptr, hits);
        if (stage == kExact && has_comma) {
            // The place whose full name the text is, byte for byte, before its twins.
            for (Hit& h : hits)
                if (!h.kept && h.tier == kExact && h.qualifier == 0 && place(h.place).full_name() == text) h.first = 0;
        }
        picked = best_places(hits);
        if (picked.size() >= wanted) break;
    }
    if (hits.empty()) {
        for (const Reading& r : readings) {
            const std::string& plain = r.keys.front();
            if (!ascii_text(plain) || plain.size() < kTypoMin || plain.size() > kTypoMax) continue;
            for (const std::string& near : one_edit(plain))
                match_name(near, kOneEdit, r.qualifier ? &*r.qualifier : nullptr, hits);
        }
        picked = best_places(hits);
    }

    out.reserve(picked.size());
    for (const Hit& h : picked) {
        CityMatch m;
        m.place = place(h.place);
        if (h.kept) {
            m.full_name = text_at(u32(kept_table_ + h.name * kKept));
            m.matched_name = text_at(u32(kept_table_ + h.name * kKept + 4));
            m.earlier_full_name = true;
        } else {
            m.full_name = m.place.full_name();
            m.matched_name = text_at(u32(name_table_ + h.name * kName + 4));
        }
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace sky::weather
