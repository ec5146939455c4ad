#pragma once
// The app's own table of the world's places (GeoNames places of 1,000 people or more),
// searched by name without any network. The table is a compact binary file compiled in
// as a resource (tools/city-catalogue/ makes it); the catalogue reads it where it lies
// and keeps only a sorted index of folded names beside it.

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

class CityCatalogue {
  public:
    // The table compiled into the app, loaded on first use; empty if it is missing or
    // damaged (every search then finds nothing).
    static const CityCatalogue& builtin();

    // Reads a table in the file's form; a table that fails any check gives an empty
    // catalogue. The bytes are shared, not copied.
    explicit CityCatalogue(QByteArray table);

    std::size_t size() const { return count_; }

    // Places whose name starts with the text's first part, and whose region and country
    // start with the parts after its commas ("Brighton, England", "Springfield, US",
    // "London, England, United Kingdom"); case and accents are ignored. When the text has
    // a comma, a place named exactly by every part comes first; otherwise, and among
    // equals, larger population first. At most `limit` places; none for an empty text.
    std::vector<CityPlace> search(std::string_view text, int limit) const;

    std::optional<CityPlace> find(std::uint32_t geoname_id) const;

    // Lower case, accents and apostrophes dropped, any other non-letter a single space:
    // "Saint-Étienne" and "saint etienne" both fold to "saint etienne".
    static std::string fold(std::string_view utf8);

  private:
    struct Record;

    bool load();
    Record record(std::size_t i) const;
    std::string_view text_at(std::uint32_t offset) const;
    std::string_view folded_name(std::size_t i) const;
    int region_match(std::uint16_t region, std::string_view rest) const;
    CityPlace place(std::size_t i) const;

    QByteArray table_;
    std::size_t count_ = 0;
    const char* records_ = nullptr;
    const char* text_ = nullptr;
    std::size_t text_size_ = 0;
    std::vector<std::uint32_t> region_name_; // text offsets, by region index
    std::vector<std::string> region_folded_;
    std::vector<std::uint32_t> region_code_at_; // text offsets, by region index
    std::vector<std::string> region_code_;      // lower case; empty unless letters
    std::vector<std::uint16_t> region_country_;
    std::vector<std::uint32_t> country_name_;
    std::vector<std::string> country_folded_;
    std::vector<std::string> country_code_; // as in the table, "GB"
    std::vector<std::string> country_key_;  // lower case, for matching
    std::vector<std::uint32_t> zone_name_;

    std::string folded_;                            // every place's folded name, in place order
    std::vector<std::uint32_t> folded_at_;          // count_ + 1 offsets into folded_
    std::vector<std::uint32_t> by_name_;            // place indexes sorted by folded name
    std::vector<std::uint32_t> by_name_population_; // their populations, for plain searches
};

} // namespace sky::weather
