#include "platform/ini_line.h"

namespace sky {

namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";

std::string_view trim(std::string_view s)
{
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

} // namespace

bool valid_utf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned lo = 0x80, hi = 0xBF; // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c == 0xE0) extra = 2, lo = 0xA0;
        else if (c == 0xED) extra = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) extra = 2;
        else if (c == 0xF0) extra = 3, lo = 0x90;
        else if (c == 0xF4) extra = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3) extra = 3;
        else return false;
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false; // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if (k == 1 ? (n < lo || n > hi) : (n < 0x80 || n > 0xBF)) return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

IniLine classify_ini_line(std::string_view line)
{
    const std::string_view t = trim(line);
    if (t.empty()) return {};
    const bool readable = line.size() <= kMaxIniLineBytes && line.find('\0') == std::string_view::npos && valid_utf8(line);
    if (t.front() == '[') {
        if (readable) {
            const auto close_at = t.rfind(']');
            if (close_at != std::string_view::npos) {
                const std::string_view name = trim(t.substr(1, close_at - 1));
                if (!name.empty()) return {IniLine::header, name, {}};
            }
        }
        return {IniLine::broken_header, {}, {}};
    }
    const auto eq = t.find('=');
    if (!readable || t.front() == ';' || t.front() == '#' || eq == std::string_view::npos) return {IniLine::unread, {}, {}};
    const std::string_view name = trim(t.substr(0, eq));
    if (name.empty()) return {IniLine::unread, {}, {}};
    return {IniLine::key, name, trim(t.substr(eq + 1))};
}

} // namespace sky
