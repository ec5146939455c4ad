#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The one reader of decimal numbers in text the app keeps (the save file, the INI files,
// the values it stores as text). The form is the one it writes, whatever the locale: an
// optional '-', digits with an optional '.', an optional exponent ("1e-3"). No blanks, no
// hexadecimal, no "inf" or "nan", no value beyond a double's range.
namespace sky {

struct DecimalForm {
    bool plus_sign = false; // a single leading '+' is taken too (as people write in an INI file)
};

// The number the whole text holds; nothing for an empty, malformed or out-of-range text.
std::optional<double> read_decimal(std::string_view text, DecimalForm form = {});

// The number that starts at text[at], at moved past it; nothing, at unchanged, where no
// number starts there or the one there is out of range.
std::optional<double> read_decimal_at(std::string_view text, std::size_t& at);

} // namespace sky
