#pragma once
// The city catalogue's binary table, read where it lies: the header and the small tables
// are checked once, and each entry of the large ones is decoded (and kept inside the
// table) as it is read. tools/city-catalogue/make_city_catalogue.py writes the form,
// described atop city_table.cpp. The search over it is CityCatalogue's.

#include "weather/city_place.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky::weather {

class CityTable {
  public:
    static constexpr std::uint16_t kNone = 0xFFFF; // no region, no zone

    // An empty table (every count 0) when the header or a small table fails a check.
    explicit CityTable(QByteArray bytes);

    std::size_t places() const { return places_; }
    std::size_t countries() const { return countries_; }
    std::size_t regions() const { return regions_; }
    std::size_t names() const { return names_; }
    std::size_t words() const { return words_; }
    std::size_t country_keys() const { return country_keys_; }
    std::size_t region_keys() const { return region_keys_; }
    std::size_t kept() const { return kept_; }

    struct Record {
        std::uint32_t id, population;
        std::int32_t lat_e5, lon_e5;
        std::uint32_t name;
        std::uint16_t country, region, zone; // country always inside its table; kNone or inside
    };
    Record record(std::size_t i) const;
    std::uint32_t population(std::size_t i) const;
    CityPlace place(std::size_t i) const;
    // The index of the place with this id (places are sorted by id).
    std::optional<std::size_t> index_of(std::uint32_t geoname_id) const;
    // The country a region belongs to (may be outside the country table: check).
    std::uint16_t region_country(std::size_t region) const;

    // A string of the text by its offset; empty for one outside it.
    std::string_view text_at(std::uint32_t offset) const;

    // The sorted tables' strings as NUL-ended text (an offset outside the text reads as
    // the empty last string), for compare_at and key_run.
    const char* name_key_at(std::size_t i) const;
    const char* word_key_at(std::size_t i) const; // the text from a later word of a name key on
    const char* country_key_at(std::size_t i) const;
    const char* region_key_at(std::size_t i) const;
    const char* kept_full_at(std::size_t i) const;

    // Name key i: the name as written, its place (may be outside: check) and its kind.
    std::string_view name_written(std::size_t i) const;
    std::uint32_t name_place(std::size_t i) const;
    bool name_is_variant(std::size_t i) const; // not the plain fold of the name
    // Word key i: the name key it is a word of (may be outside: check).
    std::uint32_t word_name(std::size_t i) const;
    // Country and region key i: the country or region (may be outside: check), and whether
    // the key is a code, matched only whole.
    std::uint16_t country_key_country(std::size_t i) const;
    bool country_key_is_code(std::size_t i) const;
    std::uint16_t region_key_region(std::size_t i) const;
    bool region_key_is_code(std::size_t i) const;
    // Kept full name i: the short name the place had under it, and the place (may be outside).
    std::string_view kept_short(std::size_t i) const;
    std::uint32_t kept_place(std::size_t i) const;

  private:
    bool load();
    const char* clamped(std::uint32_t offset) const;

    QByteArray bytes_;
    std::size_t places_ = 0, countries_ = 0, regions_ = 0, zones_ = 0, names_ = 0, words_ = 0;
    std::size_t country_keys_ = 0, region_keys_ = 0, kept_ = 0;
    const char* country_table_ = nullptr;
    const char* region_table_ = nullptr;
    const char* zone_table_ = nullptr;
    const char* records_ = nullptr;
    const char* name_table_ = nullptr;
    const char* word_table_ = nullptr;
    const char* country_key_table_ = nullptr;
    const char* region_key_table_ = nullptr;
    const char* kept_table_ = nullptr;
    const char* text_ = nullptr;
    std::size_t text_size_ = 0;
};

// Compares the NUL-ended string at `s` with `probe`, as std::string_view::compare would.
int compare_at(const char* s, std::string_view probe);

// The first entry of a sorted table (`at(i)` its NUL-ended string) not below `probe`.
template <typename At> std::size_t lower_key(std::size_t count, At at, std::string_view probe)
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
struct KeyRun {
    std::size_t whole_begin, whole_end, end;
};
template <typename At> KeyRun key_run(std::size_t count, At at, const std::string& probe)
{
    return {lower_key(count, at, probe), lower_key(count, at, probe + '!'), lower_key(count, at, probe + '\xFF')};
}

} // namespace sky::weather
