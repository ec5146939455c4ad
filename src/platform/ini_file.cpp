#include "platform/ini_file.h"

#include "platform/decimal.h"
#include "platform/ini_line.h"
#include "platform/private_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {

namespace {

// Limits against hostile files; the app's own file stays far below them.
constexpr qint64 kMaxFileBytes = qint64(32) << 20;     // the rest of a larger file is not read
constexpr std::size_t kMaxKeys = 100000;               // further new keys are skipped
constexpr std::size_t kMaxSections = 40000;            // over a century of day sections
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Decodes a quoted value; `s` starts at the opening quote. Stops at the first unescaped
// quote; an unterminated value runs to the end.
std::string unquote(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') break;
        if (c == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            switch (n) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += n; break;
            }
            continue;
        }
        out += c;
    }
    return out;
}

std::string quote(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

std::string decode(const std::string& stored)
{
    if (!stored.empty() && stored.front() == '"') return unquote(stored);
    return stored;
}

// An unquoted value may carry a trailing comment after a blank: "2 ; two places".
std::string_view strip_inline_comment(std::string_view v)
{
    for (std::size_t i = 1; i < v.size(); ++i)
        if ((v[i] == ';' || v[i] == '#') && (v[i - 1] == ' ' || v[i - 1] == '\t')) return trim_ini_blanks(v.substr(0, i));
    return v;
}

// Whole numbers without a decimal point, others in the shortest form that reads back equal.
std::string number_text(double v)
{
    if (!std::isfinite(v) || v == 0) return "0";
    char buf[64];
    std::to_chars_result r;
    if (std::trunc(v) == v && std::fabs(v) < 1e15)
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
    else
        r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

bool has_edge_blank(std::string_view s)
{
    return kIniBlanks.find(s.front()) != std::string_view::npos || kIniBlanks.find(s.back()) != std::string_view::npos;
}

// Names that would not read back as themselves are refused.
bool valid_section_name(std::string_view s)
{
    return !s.empty() && !has_edge_blank(s) && s.find_first_of(std::string_view("]\n\r\0", 4)) == std::string_view::npos;
}

bool valid_key_name(std::string_view s)
{
    return !s.empty() && !has_edge_blank(s) && s.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos
        && s.front() != '[' && s.front() != ';' && s.front() != '#';
}

QString qpath(const std::string& p) { return QString::fromStdString(p); }

std::string file_name(const std::string& path) { return QFileInfo(qpath(path)).fileName().toStdString(); }

// "Permission denied" as the middle of a sentence.
std::string lower_first(std::string s)
{
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

} // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) { load(); }

IniFile::~IniFile()
{
    if (!closed_) close();
}

void IniFile::unreadable(std::string why)
{
    if (!unreadable_.empty()) return;
    qWarning("ini: %s: %s; it is not overwritten", path_.c_str(), why.c_str());
    unreadable_ = std::move(why);
}

void IniFile::load()
{
    if (path_.empty()) return;
    const std::string name = file_name(path_);
    // Opened without blocking and checked to be a plain file: a FIFO or a device at the
    // path would otherwise stall the frame for ever. Such a file reads as empty and is
    // never replaced.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) return;
        unreadable(e == EACCES || e == EPERM ? "no permission to read " + name
                                             : name + " cannot be opened (" + lower_first(std::strerror(e)) + ")");
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        unreadable(S_ISDIR(info.st_mode) ? name + " is a folder" : name + " is not a plain file");
        return;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        unreadable(name + " cannot be opened");
        return;
    }
    // One byte past the size it had, so a file that grew since is seen as longer.
    const QByteArray bytes = f.read(std::min<qint64>(static_cast<qint64>(info.st_size) + 1, kMaxFileBytes));
    if (f.error() != QFileDevice::NoError) {
        unreadable(name + " could not be read to its end");
        return;
    }
    std::string_view rest(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool cut_short = bytes.size() == kMaxFileBytes && !f.atEnd();
    if (cut_short) {
        // What was read stays readable, but saving it back would drop the rest for good.
        unreadable(name + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    }
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    Reading r{kNone, kNone, 0};
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        if (nl == std::string_view::npos && cut_short) break; // the last line may be cut short
        parse_line(rest.substr(0, nl), r);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
}

void IniFile::keep(std::string_view line, const Reading& r)
{
    std::string* block = &prologue_;
    if (r.current != kNone) {
        Section& s = sections_[r.current];
        if (s.kept.empty() || s.kept.back().first != s.keys.size()) s.kept.emplace_back(s.keys.size(), std::string());
        block = &s.kept.back().second;
    } else if (r.last != kNone) {
        block = &sections_[r.last].tail;
    }
    block->append(line);
    block->push_back('\n');
}

void IniFile::parse_line(std::string_view line, Reading& r)
{
    const IniLine l = classify_ini_line(line);
    switch (l.kind) {
    case IniLine::blank: return; // the writer puts its own between sections
    case IniLine::broken_header:
        // Keys after a broken header belong to no section we know: kept, not read.
        r.current = kNone;
        keep(line, r);
        return;
    case IniLine::header: {
        const std::string name(l.name);
        if (const auto it = section_index_.find(name); it != section_index_.end()) {
            r.current = it->second; // a repeated section is merged into the first
        } else if (sections_.size() < kMaxSections) {
            section_index_.emplace(name, sections_.size());
            sections_.push_back(Section{name, {}, {}, {}, {}});
            r.current = sections_.size() - 1;
        } else {
            // Saving back would drop the sections beyond the limit.
            unreadable(file_name(path_) + " has more than " + std::to_string(kMaxSections) + " sections");
            r.current = kNone;
            return;
        }
        r.last = r.current;
        return;
    }
    case IniLine::unread: keep(line, r); return;
    case IniLine::key: break;
    }
    if (r.current == kNone) {
        keep(line, r);
        return;
    }
    const std::string key(l.name);
    const std::string_view raw = l.value;
    std::string stored = !raw.empty() && raw.front() == '"' ? quote(unquote(raw)) : std::string(strip_inline_comment(raw));

    Section& s = sections_[r.current];
    if (const auto it = s.index.find(key); it != s.index.end()) {
        s.keys[it->second].second = std::move(stored); // the last one wins
    } else if (r.key_count < kMaxKeys) {
        s.index.emplace(key, s.keys.size());
        s.keys.emplace_back(key, std::move(stored));
        ++r.key_count;
    } else {
        // Saving back would drop the keys beyond the limit.
        unreadable(file_name(path_) + " has more than " + std::to_string(kMaxKeys) + " entries");
    }
}

IniFile::Section* IniFile::find(const std::string& section)
{
    const auto it = section_index_.find(section);
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Section* IniFile::find(const std::string& section) const
{
    const auto it = section_index_.find(section);
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::obtain(const std::string& section)
{
    if (Section* s = find(section)) return *s;
    section_index_.emplace(section, sections_.size());
    sections_.push_back(Section{section, {}, {}, {}, {}});
    return sections_.back();
}

void IniFile::put(const std::string& section, const std::string& key, std::string stored)
{
    if (!valid_section_name(section) || !valid_key_name(key)) {
        qWarning("ini: refusing to write key \"%s\" of section \"%s\": the name would not read back",
                 key.c_str(), section.c_str());
        return;
    }
    Section& s = obtain(section);
    if (const auto it = s.index.find(key); it != s.index.end()) {
        s.keys[it->second].second = std::move(stored);
    } else {
        s.index.emplace(key, s.keys.size());
        s.keys.emplace_back(key, std::move(stored));
    }
    dirty_ = true;
    closed_ = false;
}

std::string IniFile::read_text(const std::string& section, const std::string& key, const std::string& def) const
{
    const Section* s = find(section);
    if (!s) return def;
    const auto it = s->index.find(key);
    return it == s->index.end() ? def : decode(s->keys[it->second].second);
}

double IniFile::read_number(const std::string& section, const std::string& key, double def) const
{
    const Section* s = find(section);
    if (!s) return def;
    const auto it = s->index.find(key);
    if (it == s->index.end()) return def;
    // Blanks inside the quotes and a leading '+' are taken, as people edit the file by hand.
    return read_decimal(trim_ini_blanks(decode(s->keys[it->second].second)), {.plus_sign = true}).value_or(def);
}

bool IniFile::has_key(const std::string& section, const std::string& key) const
{
    const Section* s = find(section);
    return s && s->index.count(key) > 0;
}

void IniFile::write_text(const std::string& section, const std::string& key, const std::string& value)
{
    put(section, key, quote(value));
}

void IniFile::write_number(const std::string& section, const std::string& key, double value)
{
    put(section, key, number_text(value));
}

bool IniFile::section_exists(const std::string& section) const { return find(section) != nullptr; }

std::vector<std::string> IniFile::section_names() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

void IniFile::remove_section(const std::string& section)
{
    const auto it = section_index_.find(section);
    if (it == section_index_.end()) return;
    const std::size_t at = it->second;
    // Its own lines go with it; the lines after a broken header in it belong to no section
    // and stay where they stood, after the section before it.
    std::string& before = at == 0 ? prologue_ : sections_[at - 1].tail;
    before += sections_[at].tail;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
    section_index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) section_index_.emplace(sections_[i].name, i);
    dirty_ = true;
    closed_ = false;
}

void IniFile::remove_key(const std::string& section, const std::string& key)
{
    Section* s = find(section);
    if (!s) return;
    const auto it = s->index.find(key);
    if (it == s->index.end()) return;
    const std::size_t at = it->second;
    s->keys.erase(s->keys.begin() + static_cast<std::ptrdiff_t>(at));
    // The lines kept after the keys that followed it stay with those keys.
    for (auto& [after, lines] : s->kept)
        if (after > at) --after;
    s->index.clear();
    for (std::size_t i = 0; i < s->keys.size(); ++i) s->index.emplace(s->keys[i].first, i);
    dirty_ = true;
    closed_ = false;
}

bool IniFile::close()
{
    closed_ = true;
    if (!dirty_) return true;
    if (!unreadable_.empty()) {
        qWarning("ini: %s exists but could not be read; not overwriting it", path_.c_str());
        return false;
    }
    // A kept first line that opens with a BOM of its own (a file with two) gets one more in
    // front: the reader takes one off, so the file reads back as it was read.
    std::string text = prologue_.starts_with("\xEF\xBB\xBF") ? "\xEF\xBB\xBF" + prologue_ : prologue_;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (i > 0) text += '\n';
        text += '[';
        text += s.name;
        text += "]\n";
        std::size_t k = 0;
        for (std::size_t j = 0; j < s.keys.size(); ++j) {
            for (; k < s.kept.size() && s.kept[k].first <= j; ++k) text += s.kept[k].second;
            text += s.keys[j].first;
            text += '=';
            text += s.keys[j].second;
            text += '\n';
        }
        for (; k < s.kept.size(); ++k) text += s.kept[k].second;
        text += s.tail;
    }

    const std::string dir = QFileInfo(qpath(path_)).absolutePath().toStdString();
    if (!QFileInfo(qpath(dir)).isDir() && !make_private_dir(dir)) {
        qWarning("ini: cannot create the directory of %s", path_.c_str());
        return false;
    }
    // A save file the user made a symlink (into a synced folder, say) stays one.
    if (!write_private_file(path_, text, Symlinks::follow)) return false;
    dirty_ = false;
    return true;
}

} // namespace sky
