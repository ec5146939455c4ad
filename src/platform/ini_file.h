#pragma once
// A plain INI file: "[Section]" headers, "Key Name=value" lines with key names verbatim
// (spaces kept), text values written in double quotes so commas and spaces survive.
// Opened, read or written, and closed within one frame; a close that changed something
// writes the whole file atomically (0600, through a symlink at the path to its target), so
// a crash or a full disk never leaves half a file.
// Reading tolerates CRLF, a BOM, ";" and "#" comments, blanks around "=" and unquoted values.
// Hostile input: lines over 1 MiB, lines with NUL bytes or that are not UTF-8, lines that are
// neither a header nor key=value, and keys outside a section are not read (what they held
// reads as missing); a repeated section is merged into the first; of a repeated key the
// last value wins; names are case-sensitive. Every line not read, comments included, is
// written back byte for byte where it stood (blank lines aside), so a save never loses one;
// a line that opens like a header but is not one ends its section, and it and the lines
// after it up to the next header stay after that section's keys. A file cut short by the
// limits (32 MiB, 40000 sections, 100000 keys) reads as far as it goes but is never
// overwritten, and neither is a path that is no plain file (a FIFO, a device, a folder)
// or cannot be read, which reads as empty without blocking; unreadable_reason() says why.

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
    // One key of a section; the section stays, empty or not.
    void remove_key(const std::string& section, const std::string& key);

    // Writes the file if it changed; false (and the old file untouched) if it could not.
    bool close();
    const std::string& path() const { return path_; }
    // Why the file exists but was not read whole ("savefile.ini is a folder"), in words
    // for the user; empty when it was read whole or is missing.
    const std::string& unreadable_reason() const { return unreadable_; }

private:
    struct Section {
        std::string name;
        // key -> the value as the file holds it: a quoted, escaped text or a plain number
        std::vector<std::pair<std::string, std::string>> keys;
        std::unordered_map<std::string, std::size_t> index; // key -> position in keys
        // Lines not read, each ending in "\n", written after the first `first` keys.
        std::vector<std::pair<std::size_t, std::string>> kept;
        // A broken header and the lines after it up to the next header, after all keys.
        std::string tail;
    };
    struct Reading {
        std::size_t current;   // the section keys go to; none after a broken header
        std::size_t last;      // the last section opened, whose tail takes the lines then
        std::size_t key_count;
    };
    Section* find(const std::string& section);
    const Section* find(const std::string& section) const;

    std::string path_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> section_index_; // name -> position in sections_
    std::string prologue_; // lines not read before the first section, each ending in "\n"
    bool dirty_ = false;
    bool closed_ = false;
    std::string unreadable_; // why it exists but could not be read whole: never overwritten

    void load();
    void unreadable(std::string why);
    void parse_line(std::string_view line, Reading& r);
    void keep(std::string_view line, const Reading& r);
    Section& obtain(const std::string& section);
    void put(const std::string& section, const std::string& key, std::string stored);
};

} // namespace sky
