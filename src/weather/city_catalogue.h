#pragma once
// The app's own table of the world's places (GeoNames places with their names in other
// languages, former names and everyday forms), searched by name without any network. The
// table is a compact binary file compiled in as a resource (tools/city-catalogue/ makes
// it), with its name index already sorted inside it: the catalogue reads it where it lies,
// builds nothing and copies nothing, so opening it costs a few checks.

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::weather {

struct CityPlace {
    std::uint32_t geoname_id = 0;
    std::string name;         // "Brighton"
    std::string region;       // first-level division, "England"; empty when unknown
    std::string region_code;  // GeoNames' code of the division, "ENG"
    std::string country;      // "United Kingdom"
    std::string country_code; // ISO 3166-1 alpha-2, "GB"
    std::string timezone;     // IANA name, "Europe/London"; empty when unknown
    std::uint32_t population = 0;
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east

    // "City, Region, Country", or "City, Country" for a place without a region.
    std::string full_name() const;
};

// One place a search found, and how.
struct CityMatch {
    CityPlace place;
    std::string matched_name; // the name the text matched, as written: "München" for Munich
    std::string full_name;    // the place's full name, or the earlier one it was found by
    bool earlier_full_name = false; // full_name is one an earlier table gave the place
};

class CityCatalogue {
  public:
    // The table compiled into the app, opened on first use; empty if it is missing or
    // damaged (every search then finds nothing).
    static const CityCatalogue& builtin();

    // Reads a table in the file's form; a table whose header or small tables fail a check
    // gives an empty catalogue, and entries of the large ones that point outside the table
    // are skipped. The bytes are shared, not copied.
    explicit CityCatalogue(QByteArray table);

    std::size_t size() const { return count_; }

    // Places named by the text, best first, at most `limit`; none for an empty text or
    // one longer than any full name. The text's first part (before a comma) is matched
    // against every name of a place, its own and its other ones, folded; the parts after
    // commas must start the place's region, its country, or both, as people write them
    // (names, translations, codes). Order: the place whose full name the text is, byte
    // for byte; then a name equal to the text; whole words of a name; a name's start; a
    // later word's start; exact qualifiers before started ones; then larger population.
    // When nothing matches, a text of four or more letters finds names one edit away.
    std::vector<CityMatch> search(std::string_view text, int limit) const;

    std::optional<CityPlace> find(std::uint32_t geoname_id) const;
    // The place at index i (0 to size() - 1), in id order.
    CityPlace at(std::size_t i) const { return place(i); }

    // The short name the place of `geoname_id` had under the earlier full name `full`,
    // if the table keeps that full name for it.
    std::optional<std::string> earlier_name(std::uint32_t geoname_id, std::string_view full) const;

    // Lower case, accents and apostrophes dropped, any other non-letter a single space:
    // "Saint-Étienne" and "saint etienne" both fold to "saint etienne". Expanded, ü ö ä
    // also add an e, å an a and ø is oe, as written without the marks: "München" folds
    // to "muenchen". tools/city-catalogue/city_fold.py folds the table's keys the same way.
    static std::string fold(std::string_view utf8, bool expanded = false);

    // Every key a text is looked up by, its plain fold first: also the expanded fold and
    // both with St, Sankt, Ste, Ft and Mt written out and a final "iy" as "y". A word is
    // written out only when complete: followed by more text, or the last one when
    // `last_word_complete` (a name, or a typed text ending in a space or a full stop).
    static std::vector<std::string> key_variants(std::string_view utf8, bool last_word_complete = true);

    // The name index, for checks: key i (in sorted order), the name it was made from and
    // whether it is a variant (not the plain fold of that name).
    struct NameKey {
        std::string_view key, written;
        bool variant = false;
    };
    std::size_t name_key_count() const { return names_; }
    NameKey name_key(std::size_t i) const;

  private:
    struct Record;
    struct Hit;
    struct Qualifier;

    bool load();
    Record record(std::size_t i) const;
    std::uint32_t population(std::size_t i) const;
    std::string_view text_at(std::uint32_t offset) const;
    CityPlace place(std::size_t i) const;
    bool qualify(const Qualifier& q, std::size_t place, int& exact) const;
    void match_name(std::string_view key, int first_tier, const Qualifier* q, std::vector<Hit>& hits) const;

    QByteArray table_;
    std::size_t count_ = 0, countries_ = 0, regions_ = 0, zones_ = 0, names_ = 0, words_ = 0;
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

} // namespace sky::weather
