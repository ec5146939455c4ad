#pragma once
// How the INI reader sees one line of a file, its ending taken off. IniFile reads through
// it, and so does the services file's key writer, so the line that writer replaces is
// always the one the reader takes the key from.

#include <cstddef>
#include <string_view>

namespace sky {

// The blanks the reader takes off around names and values.
inline constexpr std::string_view kIniBlanks = " \t\r\f\v";

// A longer line is not read.
inline constexpr std::size_t kMaxIniLineBytes = 1 << 20;

struct IniLine {
    enum Kind {
        blank,         // nothing but blanks
        unread,        // a comment, or a line that is not UTF-8, holds a NUL, is too long or has no '='
        header,        // "[name]"
        broken_header, // opens like a header but is not one: the keys after it belong to no section
        key,           // "name = value"
    };
    Kind kind = blank;
    std::string_view name;  // header: the section's name; key: the key's name
    std::string_view value; // key: the value as written, blanks around it taken off
};

IniLine classify_ini_line(std::string_view line);

// s without the blanks at either end.
std::string_view trim_ini_blanks(std::string_view s);

} // namespace sky
