#pragma once
// A plain INI file: "[Section]" headers, "Key Name=value" lines with key names verbatim
// (spaces kept), text values written in double quotes so commas and spaces survive.
// Opened, read or written, and closed within one frame; a close that changed something
// writes the whole file atomically, so a crash or a full disk never leaves half a file.
// Reading tolerates CRLF, a BOM, ";" and "#" comments, blanks around "=" and unquoted values.
// Hostile input: lines over 1 MiB, lines with NUL bytes, lines that are neither a header nor
// key=value, and keys outside a section are skipped; a repeated section is merged into the
// first; of a repeated key the last value wins; names are case-sensitive. A file cut short
// by the limits (32 MiB, 40000 sections, 100000 keys) reads as far as it goes but is never
// overwritten, and neither is a path that is no plain file (a FIFO, a device), which reads
// as empty without blocking.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sky {

class IniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit IniFile(std::string path);
    ~IniFile(); // closes (writes if changed)
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    std::string read_text(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that is not a number reads as the default.
    double read_number(const std::string& section, const std::string& key, double def) const;
    bool has_key(const std::string& section, const std::string& key) const;
    void write_text(const std::string& section, const std::string& key, const std::string& value);
    void write_number(const std::string& section, const std::string& key, double value);
    bool section_exists(const std::string& section) const;
    // Every section's name, in the order the file holds them.
    std::vector<std::string> section_names() const;
    void remove_section(const std::string& section);

    // Writes the file if it changed; false (and the old file untouched) if it could not.
    bool close();
    const std::string& path() const { return path_; }

private:
    struct Section {
        std::string name;
        // key -> the value as the file holds it: a quoted, escaped text or a plain number
        std::vector<std::pair<std::string, std::string>> keys;
        std::unordered_map<std::string, std::size_t> index; // key -> position in keys
    };
    Section* find(const std::string& section);
    const Section* find(const std::string& section) const;

    std::string path_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> section_index_; // name -> position in sections_
    bool dirty_ = false;
    bool closed_ = false;
    bool unreadable_ = false; // exists but could not be read whole: never overwritten

    void load();
    void parse_line(std::string_view line, std::size_t& current, std::size_t& key_count);
    Section& obtain(const std::string& section);
    void put(const std::string& section, const std::string& key, std::string stored);
};

} // namespace sky
