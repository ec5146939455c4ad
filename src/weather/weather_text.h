#pragma once
// Text helpers of the weather data: query encoding, geoids from city links, decimal text.

#include <string>
#include <string_view>

namespace sky::weather {

// The weather service answers in kelvin; the app's degrees are kelvin minus 273.
inline constexpr double kelvin_offset = 273.0;
inline constexpr double celsius_from_kelvin(double kelvin) { return kelvin - kelvin_offset; }

// Encodes UTF-8 text as one query value or path segment: A-Z a-z 0-9 - . _ ~ stay,
// every other byte becomes %XX (uppercase hex).
std::string percent_encode(std::string_view text);

// The geoid in a city link ".../geonameid:2654710/": the text between the last colon and
// the link's last character, which is always dropped. Without a colon: all but the last
// character; empty for a link of zero or one characters.
std::string geoid_byurl(std::string_view url);

// The nearest whole number, halves away from zero, for showing a value: held within
// +-1e9 (beyond any weather), so a huge value from a broken answer or a hand-edited save
// file never overflows an integer; 0 for a value that is no number.
int whole_number(double value);

// A whole number without a decimal point ("25", "-3"), any other rounded to two decimals
// and written with both ("12.50", "12.15"). Non-finite numbers are written "0".
std::string decimal_text(double value);

} // namespace sky::weather
