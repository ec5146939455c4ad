#include "platform/ini_line.h"

#include "platform/utf8.h"

namespace sky {

std::string_view trim_ini_blanks(std::string_view s)
{
    const auto b = s.find_first_not_of(kIniBlanks);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(kIniBlanks);
    return s.substr(b, e - b + 1);
}

IniLine classify_ini_line(std::string_view line)
{
    const std::string_view t = trim_ini_blanks(line);
    if (t.empty()) return {};
    const bool readable = line.size() <= kMaxIniLineBytes && line.find('\0') == std::string_view::npos && utf8_valid(line);
    if (t.front() == '[') {
        if (readable) {
            const auto close_at = t.rfind(']');
            if (close_at != std::string_view::npos) {
                const std::string_view name = trim_ini_blanks(t.substr(1, close_at - 1));
                if (!name.empty()) return {IniLine::header, name, {}};
            }
        }
        return {IniLine::broken_header, {}, {}};
    }
    const auto eq = t.find('=');
    if (!readable || t.front() == ';' || t.front() == '#' || eq == std::string_view::npos) return {IniLine::unread, {}, {}};
    const std::string_view name = trim_ini_blanks(t.substr(0, eq));
    if (name.empty()) return {IniLine::unread, {}, {}};
    return {IniLine::key, name, trim_ini_blanks(t.substr(eq + 1))};
}

} // namespace sky
