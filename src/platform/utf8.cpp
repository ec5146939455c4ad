#include "platform/utf8.h"

namespace sky {

std::size_t utf8_decode(std::string_view s, std::size_t i, char32_t* cp)
{
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        if (cp) *cp = c;
        return 1;
    }
    const std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || len > s.size() - i) return 0;
    char32_t code = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if (!utf8_continuation(n)) return 0;
        code = (code << 6) | (n & 0x3F);
    }
    const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0; // overlong, surrogate
    if (cp) *cp = code;
    return len;
}

bool utf8_valid(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8_decode(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::size_t utf8_length(std::string_view s)
{
    std::size_t n = 0;
    for (const char c : s)
        if (!utf8_continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string utf8_prefix(std::string_view s, std::size_t n)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (utf8_continuation(static_cast<unsigned char>(s[i]))) continue;
        if (seen == n) return std::string(s.substr(0, i));
        ++seen;
    }
    return std::string(s);
}

std::size_t utf8_next(std::string_view s, std::size_t i)
{
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && utf8_continuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

void utf8_pop_back(std::string& s)
{
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!utf8_continuation(c)) break;
    }
}

void utf8_drop_cut_tail(std::string& s)
{
    for (std::size_t back = 1; back <= 4 && back <= s.size(); ++back) {
        const auto c = static_cast<unsigned char>(s[s.size() - back]);
        if (utf8_continuation(c)) continue; // look further back for the lead
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) s.resize(s.size() - back);
        return;
    }
}

} // namespace sky
