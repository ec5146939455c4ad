#pragma once
// The app's own table of the world's places (GeoNames places with their names in other
// languages, former names and everyday forms), searched by name without any network. The
// table is a compact binary file compiled in as a resource (tools/city-catalogue/ makes
// it), with its name index already sorted inside it: the catalogue reads it where it lies,
// builds nothing and copies nothing, so opening it costs a few checks. The table's form is
// city_table's, the folding of names city_fold's; this is the search and its ranking.

#include "weather/city_place.h"
#include "weather/city_table.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::weather {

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

    std::size_t size() const { return table_.places(); }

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
    CityPlace at(std::size_t i) const { return table_.place(i); }

    // The short name the place of `geoname_id` had under the earlier full name `full`,
    // if the table keeps that full name for it.
    std::optional<std::string> earlier_name(std::uint32_t geoname_id, std::string_view full) const;

    // The name index, for checks: key i (in sorted order), the name it was made from and
    // whether it is a variant (not the plain fold of that name).
    struct NameKey {
        std::string_view key, written;
        bool variant = false;
    };
    std::size_t name_key_count() const { return table_.names(); }
    NameKey name_key(std::size_t i) const;

  private:
    struct Hit;
    struct Qualifier;

    bool qualify(const Qualifier& q, std::size_t place, int& exact) const;
    void match_name(std::string_view key, int first_tier, const Qualifier* q, std::vector<Hit>& hits) const;

    CityTable table_;
};

} // namespace sky::weather
