#include "weather/city_table.h"

#include <algorithm>
#include <cstring>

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
namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'C', 'I', 'T', 'Y', '2'};
constexpr std::size_t kHeader = 64, kCountry = 8, kRegion = 12, kZone = 4, kRecord = 28, kName = 12, kWord = 8,
                      kKey = 8, kKept = 12;
constexpr std::uint16_t kNone = CityTable::kNone;
constexpr std::uint32_t kVariantKey = 2;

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

} // namespace

// Compares the NUL-ended string at `s` with `probe`, as std::string_view::compare would.
int compare_at(const char* s, std::string_view probe)
{
    for (std::size_t i = 0; i < probe.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(probe[i]);
        if (a != b) return a < b ? -1 : 1; // a NUL (the end of s) is below every byte of a key
    }
    return s[probe.size()] == '\0' ? 0 : 1;
}

CityTable::CityTable(QByteArray bytes) : bytes_(std::move(bytes))
{
    if (!load()) {
        places_ = countries_ = regions_ = zones_ = names_ = words_ = 0;
        country_keys_ = region_keys_ = kept_ = 0;
    }
}

bool CityTable::load()
{
    const char* p = bytes_.constData();
    const auto size = static_cast<std::size_t>(bytes_.size());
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
    places_ = places;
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

CityTable::Record CityTable::record(std::size_t i) const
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

std::uint32_t CityTable::population(std::size_t i) const { return u32(records_ + i * kRecord + 4); }

std::string_view CityTable::text_at(std::uint32_t offset) const
{
    // Every string ends in a NUL inside the text (the last byte is one).
    if (offset >= text_size_) return {};
    return std::string_view(text_ + offset);
}

CityPlace CityTable::place(std::size_t i) const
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

std::optional<std::size_t> CityTable::index_of(std::uint32_t geoname_id) const
{
    std::size_t lo = 0, hi = places_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint32_t id = u32(records_ + mid * kRecord);
        if (id == geoname_id) return mid;
        if (id < geoname_id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::nullopt;
}

std::uint16_t CityTable::region_country(std::size_t region) const { return u16(region_table_ + region * kRegion + 8); }

const char* CityTable::clamped(std::uint32_t offset) const
{
    return text_ + std::min<std::size_t>(offset, text_size_ - 1);
}

const char* CityTable::name_key_at(std::size_t i) const { return clamped(u32(name_table_ + i * kName)); }
const char* CityTable::word_key_at(std::size_t i) const { return clamped(u32(word_table_ + i * kWord)); }
const char* CityTable::country_key_at(std::size_t i) const { return clamped(u32(country_key_table_ + i * kKey)); }
const char* CityTable::region_key_at(std::size_t i) const { return clamped(u32(region_key_table_ + i * kKey)); }
const char* CityTable::kept_full_at(std::size_t i) const { return clamped(u32(kept_table_ + i * kKept)); }

std::string_view CityTable::name_written(std::size_t i) const { return text_at(u32(name_table_ + i * kName + 4)); }
std::uint32_t CityTable::name_place(std::size_t i) const { return u32(name_table_ + i * kName + 8) & 0xFFFFFFu; }
bool CityTable::name_is_variant(std::size_t i) const
{
    return ((u32(name_table_ + i * kName + 8) >> 24) & kVariantKey) != 0;
}
std::uint32_t CityTable::word_name(std::size_t i) const { return u32(word_table_ + i * kWord + 4); }
std::uint16_t CityTable::country_key_country(std::size_t i) const { return u16(country_key_table_ + i * kKey + 4); }
bool CityTable::country_key_is_code(std::size_t i) const { return (u16(country_key_table_ + i * kKey + 6) & 1) != 0; }
std::uint16_t CityTable::region_key_region(std::size_t i) const { return u16(region_key_table_ + i * kKey + 4); }
bool CityTable::region_key_is_code(std::size_t i) const { return (u16(region_key_table_ + i * kKey + 6) & 1) != 0; }
std::string_view CityTable::kept_short(std::size_t i) const { return text_at(u32(kept_table_ + i * kKept + 4)); }
std::uint32_t CityTable::kept_place(std::size_t i) const { return u32(kept_table_ + i * kKept + 8); }

} // namespace sky::weather
