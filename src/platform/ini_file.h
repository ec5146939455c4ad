#pragma once
// A plain INI file: "[Section]" headers, "Key Name=value" lines with key names verbatim
// (spaces kept), text values written in double quotes so commas and spaces survive.
// Opened, read or written, and closed within one frame; a close that changed something
// writes the whole file atomically, so a crash or a full disk never leaves half a file.

#include <string>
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
    void remove_section(const std::string& section);

    // Writes the file if it changed; false (and the old file untouched) if it could not.
    bool close();
    const std::string& path() const { return path_; }

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys; // key -> raw value (unquoted)
    };
    Section* find(const std::string& section);
    const Section* find(const std::string& section) const;

    std::string path_;
    std::vector<Section> sections_;
    bool dirty_ = false;
    bool closed_ = false;
};

} // namespace sky
