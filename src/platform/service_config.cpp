#include "platform/service_config.h"

#include "platform/ini_file.h"
#include "platform/ini_line.h"
#include "platform/private_file.h"
#include "platform/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>

namespace sky {

namespace {

const std::string kSection = "services";

// The value of a key: the user's file if it has the key, else the installed defaults.
std::string setting(const IniFile& user, const IniFile* defaults, const std::string& key)
{
    if (user.has_key(kSection, key) || !defaults) return user.read_text(kSection, key, "");
    return defaults->read_text(kSection, key, "");
}

// A services.ini is a few lines; anything far larger is no file of ours to rewrite.
constexpr qint64 kMaxConfigBytes = 1 << 20;

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view trimmed(std::string_view s)
{
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// Code points of a printable UTF-8 text, or -1 for a control character (C0, DEL, C1, the
// Unicode line and paragraph separators) or a broken sequence.
long printable_length(std::string_view s)
{
    long n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        char32_t cp = 0;
        const std::size_t len = utf8_decode(s, i, &cp);
        if (len == 0) return -1;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return -1;
        i += len;
    }
    return n;
}

// As the INI reader takes it back: in double quotes, with a quote and a backslash escaped.
std::string key_line(std::string_view key)
{
    std::string line = "weather_key=\"";
    for (const char c : key) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    return line + '"';
}

struct Line {
    std::string text; // without its ending
    std::string end;  // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> split_lines(const std::string& bytes)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        std::size_t text_end = nl;
        if (text_end > start && bytes[text_end - 1] == '\r') --text_end;
        lines.push_back({bytes.substr(start, text_end - start), bytes.substr(text_end, nl + 1 - text_end)});
        start = nl + 1;
    }
    return lines;
}

// The file with the key's line replaced or added and every other line as it was.
std::string with_key(const std::string& bytes, std::string_view key)
{
    std::vector<Line> lines = split_lines(bytes);
    const std::string eol = bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    bool in_services = false;
    std::optional<std::size_t> key_at, last_services_line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i].text;
        if (i == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a BOM
        const IniLine l = classify_ini_line(text);
        if (l.kind == IniLine::header || l.kind == IniLine::broken_header) {
            in_services = l.kind == IniLine::header && l.name == kSection;
            if (in_services) last_services_line = i;
            continue;
        }
        if (!in_services || l.kind != IniLine::key) continue;
        last_services_line = i;
        if (l.name == "weather_key") key_at = i; // the last one is the one read
    }
    const std::string line = key_line(key);
    if (key_at) {
        lines[*key_at].text = line;
    } else if (last_services_line) {
        Line& before = lines[*last_services_line];
        if (before.end.empty()) before.end = eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*last_services_line) + 1, Line{line, eol});
    } else {
        if (!lines.empty() && lines.back().end.empty()) lines.back().end = eol;
        lines.push_back({"[" + kSection + "]", eol});
        lines.push_back({line, eol});
    }
    std::string out;
    out.reserve(bytes.size() + line.size() + 16);
    for (const Line& l : lines)
        out += l.text + l.end;
    return out;
}

} // namespace

ServiceConfig ServiceConfig::load(const std::string& config_dir, const std::string& defaults_file)
{
    ServiceConfig c;
    c.city_base_url = kBuiltinCityBaseUrl;
    c.weather_provider = "auto";
    std::optional<IniFile> defaults;
    if (!defaults_file.empty()) defaults.emplace(defaults_file);
    if (config_dir.empty() && !defaults) return c;
    IniFile ini(config_dir.empty() ? std::string() : config_dir + "/services.ini");
    const IniFile* d = defaults ? &*defaults : nullptr;
    c.weather_base_url = setting(ini, d, "weather_base_url");
    const std::string city = setting(ini, d, "city_base_url");
    if (city.find_first_not_of(" \t/") != std::string::npos) c.city_base_url = city;
    c.weather_icon_base_url = setting(ini, d, "weather_icon_base_url");
    c.weather_key = setting(ini, d, "weather_key");
    if (const std::string p = setting(ini, d, "weather_provider"); !p.empty()) c.weather_provider = p;
    c.open_meteo_base_url = setting(ini, d, "open_meteo_base_url");
    c.open_meteo_air_base_url = setting(ini, d, "open_meteo_air_base_url");
    c.geoip_base_url = setting(ini, d, "geoip_base_url");
    c.geoip_key = setting(ini, d, "geoip_key");
    return c;
}

std::string installed_service_defaults(const std::string& binary_dir)
{
    if (binary_dir.empty()) return {};
    const QString dir = QString::fromStdString(binary_dir);
    for (const QString& p : {dir + "/../share/skyease/services.ini", dir + "/share/skyease/services.ini"}) {
        const QString path = QDir::cleanPath(p);
        if (QFileInfo(path).isFile()) return path.toStdString();
    }
    return {};
}

CleanedKey weather_key_cleaned(std::string_view typed)
{
    const std::string_view key = trimmed(typed);
    if (key.empty()) return {};
    const long n = printable_length(key);
    if (n < 0) return {CleanedKey::not_printable, {}};
    if (static_cast<std::size_t>(n) > kWeatherKeyMaxLength) return {CleanedKey::too_long, {}};
    return {CleanedKey::ok, std::string(key)};
}

KeyStoreResult store_weather_key(const std::string& config_dir, std::string_view key)
{
    if (config_dir.empty()) return KeyStoreResult::not_written;
    const QString path = QString::fromStdString(config_dir) + "/services.ini";
    std::string bytes;
    const QFileInfo info(path);
    if (info.exists()) {
        // Only a plain file we can read whole is rewritten; anything else stays as it is.
        QFile in(path);
        if (!info.isFile() || info.size() > kMaxConfigBytes || !in.open(QIODevice::ReadOnly))
            return KeyStoreResult::unreadable;
        const QByteArray all = in.read(kMaxConfigBytes + 1);
        if (all.size() > kMaxConfigBytes || in.error() != QFileDevice::NoError) return KeyStoreResult::unreadable;
        bytes = all.toStdString();
    }
    // The folder is made only now, when something goes into it: for the user alone.
    if (!make_private_dir(config_dir) && !QFileInfo(QString::fromStdString(config_dir)).isDir())
        return KeyStoreResult::not_written;
    // Written whole and private, as every file of the app; a link the user made stays one.
    return write_private_file(path.toStdString(), with_key(bytes, key), Symlinks::follow) ? KeyStoreResult::stored
                                                                                          : KeyStoreResult::not_written;
}

} // namespace sky
