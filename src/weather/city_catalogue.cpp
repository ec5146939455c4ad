#include "weather/city_catalogue.h"

#include "weather/city_fold.h"

#include <QResource>
#include <algorithm>
#include <cctype>
#include <unordered_set>

// The table is compiled into a static library; naming its initialiser here makes the
// linker keep it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void init_city_resources() { Q_INIT_RESOURCE(sky_cities); }

namespace sky::weather {

namespace {

// Longer than any full name in the table; a longer text is no place's name.
constexpr std::size_t kMaxText = 200;
// Commas tried as the end of the name ("Washington, D.C., District of Columbia, ...").
constexpr int kMaxCommas = 6;
// A typo is looked for in texts of this many letters or more, and up to this many.
constexpr std::size_t kTypoMin = 4, kTypoMax = 40;

// Tiers of a name match, best first.
enum Tier : std::uint8_t { kExact = 0, kWholeWords = 1, kNameStart = 2, kWordStart = 3, kOneEdit = 4 };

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

CityCatalogue::CityCatalogue(QByteArray table) : table_(std::move(table)) {}

CityCatalogue::NameKey CityCatalogue::name_key(std::size_t i) const
{
    return {table_.name_key_at(i), table_.name_written(i), table_.name_is_variant(i)};
}

std::optional<CityPlace> CityCatalogue::find(std::uint32_t geoname_id) const
{
    const auto i = table_.index_of(geoname_id);
    if (!i) return std::nullopt;
    return table_.place(*i);
}

std::optional<std::string> CityCatalogue::earlier_name(std::uint32_t geoname_id, std::string_view full) const
{
    auto at = [this](std::size_t i) { return table_.kept_full_at(i); };
    for (std::size_t i = lower_key(table_.kept(), at, full); i < table_.kept() && compare_at(at(i), full) == 0; ++i) {
        const std::uint32_t p = table_.kept_place(i);
        if (p < table_.places() && table_.record(p).id == geoname_id) return std::string(table_.kept_short(i));
    }
    return std::nullopt;
}

bool CityCatalogue::qualify(const Qualifier& q, std::size_t place, int& exact) const
{
    const CityTable::Record r = table_.record(place);
    int m = q.country[r.country];
    if (r.region != CityTable::kNone) m = std::max<int>(m, q.region[r.region]);
    exact = m == 2 ? 0 : 1;
    return m > 0;
}

void CityCatalogue::match_name(std::string_view key, int first_tier, const Qualifier* q, std::vector<Hit>& hits) const
{
    // first_tier: kExact for the exact and whole-word runs, kNameStart for the started
    // ones, kOneEdit for a typo's exact names only.
    const std::string probe(key);
    auto name_at = [this](std::size_t i) { return table_.name_key_at(i); };
    auto word_text = [this](std::size_t i) { return table_.word_key_at(i); };
    auto add = [&](std::size_t name, std::uint8_t tier) {
        const std::uint32_t p = table_.name_place(name);
        if (p >= table_.places()) return;
        int exact = 0;
        if (q && !qualify(*q, p, exact)) return;
        hits.push_back({p, static_cast<std::uint32_t>(name), table_.population(p), 1, tier,
                        static_cast<std::uint8_t>(exact), false});
    };
    const KeyRun names = key_run(table_.names(), name_at, probe);
    if (first_tier == kOneEdit) {
        for (std::size_t i = names.whole_begin; i < names.whole_end && compare_at(name_at(i), probe) == 0; ++i)
            add(i, kOneEdit);
        return;
    }
    if (first_tier == kExact) {
        for (std::size_t i = names.whole_begin; i < names.whole_end; ++i)
            add(i, compare_at(name_at(i), probe) == 0 ? kExact : kWholeWords);
        const KeyRun words = key_run(table_.words(), word_text, probe);
        for (std::size_t i = words.whole_begin; i < words.whole_end; ++i) {
            const std::uint32_t name = table_.word_name(i);
            if (name < table_.names()) add(name, kWholeWords);
        }
        return;
    }
    if (first_tier == kNameStart) {
        for (std::size_t i = names.whole_end; i < names.end; ++i)
            add(i, kNameStart);
        return;
    }
    const KeyRun words = key_run(table_.words(), word_text, probe);
    for (std::size_t i = words.whole_end; i < words.end; ++i) {
        const std::uint32_t name = table_.word_name(i);
        if (name < table_.names()) add(name, kWordStart);
    }
}

std::vector<CityMatch> CityCatalogue::search(std::string_view text, int limit) const
{
    std::vector<CityMatch> out;
    if (limit <= 0 || table_.places() == 0 || text.size() > kMaxText) return out;

    // The ways to read the text: each comma (up to a few) may end the name, since names
    // and regions hold commas themselves ("Washington, D.C."), or none does.
    struct Reading {
        std::string_view name_text;
        std::vector<std::string> keys;
        std::optional<Qualifier> qualifier;
    };
    std::vector<Reading> readings;
    const std::size_t countries = table_.countries(), regions = table_.regions();
    auto country_at = [this](std::size_t i) { return table_.country_key_at(i); };
    auto region_at = [this](std::size_t i) { return table_.region_key_at(i); };
    // Best match of `rest` against the countries' keys: 2 whole, 1 started (names only).
    auto match_countries = [&](const std::string& rest, std::vector<std::uint8_t>& best) {
        const KeyRun r = key_run(table_.country_keys(), country_at, rest);
        for (std::size_t i = r.whole_begin; i < r.end; ++i) {
            const std::uint16_t c = table_.country_key_country(i);
            if (c >= countries) continue;
            const bool whole = compare_at(country_at(i), rest) == 0;
            const bool code = table_.country_key_is_code(i);
            const std::uint8_t m = whole ? 2 : code ? 0 : 1;
            best[c] = std::max(best[c], m);
        }
    };
    auto match_regions = [&](const std::string& rest, std::vector<std::uint8_t>& best) {
        const KeyRun r = key_run(table_.region_keys(), region_at, rest);
        for (std::size_t i = r.whole_begin; i < r.end; ++i) {
            const std::uint16_t g = table_.region_key_region(i);
            if (g >= regions) continue;
            const std::uint8_t m = compare_at(region_at(i), rest) == 0 ? 2 : table_.region_key_is_code(i) ? 0 : 1;
            best[g] = std::max(best[g], m);
        }
    };
    // The regions one of whose keys is `left`, whole.
    auto regions_named = [&](const std::string& left) {
        std::vector<std::uint16_t> out;
        const KeyRun r = key_run(table_.region_keys(), region_at, left);
        for (std::size_t i = r.whole_begin; i < r.whole_end && compare_at(region_at(i), left) == 0; ++i) {
            const std::uint16_t g = table_.region_key_region(i);
            if (g < regions) out.push_back(g);
        }
        return out;
    };
    int commas = 0;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        const bool more = comma != std::string_view::npos && commas < kMaxCommas;
        const std::string_view name_text = more ? text.substr(0, comma) : text;
        Reading reading{name_text, city_key_variants(name_text, more || ends_in_separator(name_text)), std::nullopt};
        if (more) {
            ++commas;
            from = comma + 1;
            const std::string_view rest_text = text.substr(comma + 1);
            Qualifier q{std::vector<std::uint8_t>(regions, 0), std::vector<std::uint8_t>(countries, 0)};
            bool any = false;
            std::vector<std::string> rests{city_fold(rest_text)};
            if (!ascii_text(rest_text)) rests.push_back(city_fold(rest_text, true));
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
                    std::vector<std::uint8_t> right(countries, 0);
                    match_countries(rest.substr(sp + 1), right);
                    for (const std::uint16_t g : named) {
                        const std::uint16_t c = table_.region_country(g);
                        if (c < countries) q.region[g] = std::max(q.region[g], right[c]);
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
    auto kept_at = [this](std::size_t i) { return table_.kept_full_at(i); };
    for (std::size_t i = lower_key(table_.kept(), kept_at, text); i < table_.kept() && compare_at(kept_at(i), text) == 0;
         ++i) {
        const std::uint32_t p = table_.kept_place(i);
        if (p < table_.places())
            hits.push_back({p, static_cast<std::uint32_t>(i), table_.population(p), 0, kExact, 0, true});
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
                if (!h.kept && h.tier == kExact && h.qualifier == 0 && table_.place(h.place).full_name() == text) h.first = 0;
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
        m.place = table_.place(h.place);
        if (h.kept) {
            m.full_name = table_.kept_full_at(h.name);
            m.matched_name = table_.kept_short(h.name);
            m.earlier_full_name = true;
        } else {
            m.full_name = m.place.full_name();
            m.matched_name = table_.name_written(h.name);
        }
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace sky::weather
