#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 at the byte level: the one strict check, sequence decoding, and cutting a text at
// character boundaries. Counts are of code points, not of what a font draws.
namespace sky {

// A byte that continues a multi-byte sequence (10xxxxxx).
constexpr bool utf8_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length in bytes of the well-formed sequence starting at s[i], its code point in *cp;
// 0 for a broken one (a stray continuation, an overlong form, a surrogate, past U+10FFFF,
// cut short). An ASCII byte, NUL included, is a sequence of 1.
std::size_t utf8_decode(std::string_view s, std::size_t i, char32_t* cp = nullptr);

// Strict UTF-8: every byte part of a well-formed sequence. The empty text is valid.
bool utf8_valid(std::string_view s);

// The number of characters: the bytes that are not continuation bytes.
std::size_t utf8_length(std::string_view s);

// The text cut to its first n characters.
std::string utf8_prefix(std::string_view s, std::size_t n);

// The index just past the character that starts at s[i]: its lead byte, then its
// continuation bytes. s.size() at the end.
std::size_t utf8_next(std::string_view s, std::size_t i);

// Drops the last character, not just its last byte (what a backspace takes).
void utf8_pop_back(std::string& s);

// Drops a multi-byte sequence cut short at the end of s, as a text cut at a byte budget
// leaves it; a whole last character stays.
void utf8_drop_cut_tail(std::string& s);

} // namespace sky
