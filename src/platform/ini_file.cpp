#include "platform/ini_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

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
constexpr std::size_t kMaxLineBytes = 1 << 20;        // a longer line is skipped
constexpr qint64 kMaxFileBytes = qint64(32) << 20;     // the rest of a larger file is not read
constexpr std::size_t kMaxKeys = 100000;               // further new keys are skipped
constexpr std::size_t kMaxSections = 40000;            // over a century of day sections
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

constexpr std::string_view kBlanks = " \t\r\f\v";

std::string_view trim(std::string_view s)
{
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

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
        if ((v[i] == ';' || v[i] == '#') && (v[i - 1] == ' ' || v[i - 1] == '\t')) return trim(v.substr(0, i));
    return v;
}

bool parse_number(std::string_view text, double& out)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    }
    if (text.empty()) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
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
    return kBlanks.find(s.front()) != std::string_view::npos || kBlanks.find(s.back()) != std::string_view::npos;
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

// Writes `text` to a temporary file beside `path` and renames it over the old one only when
// every byte is known to be on the file system. QSaveFile alone is not enough: with its
// write buffer a failed write (a full disk) surfaces only inside commit(), which then still
// renames the short file over the old one and reports success. So the file is written
// unbuffered, every write and the flush are checked, and the size on disk is compared with
// the text before the rename.
bool write_whole_file(const QString& path, const std::string& text)
{
    const QByteArray name = path.toLocal8Bit();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qWarning("ini: cannot write %s: %s", name.constData(), qPrintable(out.errorString()));
        return false;
    }
    const auto fail = [&](const char* what) {
        qWarning("ini: %s %s failed: %s", what, name.constData(), qPrintable(out.errorString()));
        out.cancelWriting();
        return false;
    };
    const char* data = text.data();
    qint64 left = static_cast<qint64>(text.size());
    while (left > 0) {
        const qint64 n = out.write(data, left);
        if (n <= 0) return fail("writing");
        data += n;
        left -= n;
    }
    if (!out.flush() || out.error() != QFileDevice::NoError) return fail("flushing");
    struct stat info {};
    if (out.handle() < 0 || ::fstat(out.handle(), &info) != 0 || info.st_size != static_cast<off_t>(text.size()))
        return fail("checking the size of");
    if (!out.commit()) {
        qWarning("ini: saving %s failed: %s", name.constData(), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) { load(); }

IniFile::~IniFile()
{
    if (!closed_) close();
}

void IniFile::load()
{
    if (path_.empty()) return;
    // Opened without blocking and checked to be a plain file: a FIFO or a device at the
    // path would otherwise stall the frame for ever. Such a file reads as empty and is
    // never replaced.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;
        unreadable_ = true;
        qWarning("ini: cannot read %s: %s", path_.c_str(), std::strerror(errno));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        unreadable_ = true;
        qWarning("ini: %s is not a plain file; not reading it", path_.c_str());
        return;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        unreadable_ = true;
        qWarning("ini: cannot read %s: %s", path_.c_str(), qPrintable(f.errorString()));
        return;
    }
    std::size_t current = kNone;
    std::size_t key_count = 0;
    std::string line;
    bool overlong = false;
    bool first = true;
    qint64 total = 0;
    QByteArray chunk;
    while (total < kMaxFileBytes) {
        chunk = f.read(std::min<qint64>(64 * 1024, kMaxFileBytes - total));
        if (chunk.isEmpty()) {
            if (f.error() != QFileDevice::NoError) {
                unreadable_ = true;
                qWarning("ini: error reading %s: %s", path_.c_str(), qPrintable(f.errorString()));
                return;
            }
            break;
        }
        total += chunk.size();
        std::string_view rest(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        while (!rest.empty()) {
            const auto nl = rest.find('\n');
            const std::string_view piece = rest.substr(0, nl);
            if (!overlong) {
                if (line.size() + piece.size() > kMaxLineBytes) {
                    overlong = true;
                    line.clear();
                    line.shrink_to_fit();
                } else {
                    line.append(piece);
                }
            }
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
            if (!overlong) {
                std::string_view l(line);
                if (first && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
                parse_line(l, current, key_count);
            }
            first = false;
            overlong = false;
            line.clear();
        }
    }
    if (total >= kMaxFileBytes && !f.atEnd()) {
        // What was read stays readable, but saving it back would drop the rest for good.
        unreadable_ = true;
        qWarning("ini: %s is larger than %lld bytes; the rest is ignored and the file is not overwritten",
                 path_.c_str(), static_cast<long long>(kMaxFileBytes));
        return; // the last line may be cut short
    }
    if (!overlong && !line.empty()) {
        std::string_view l(line);
        if (first && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
        parse_line(l, current, key_count);
    }
}

void IniFile::parse_line(std::string_view line, std::size_t& current, std::size_t& key_count)
{
    if (line.find('\0') != std::string_view::npos) return; // binary garbage
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (line.front() == '[') {
        // Keys after a broken header belong to no section we know, so they are skipped.
        current = kNone;
        const auto close_at = line.rfind(']');
        if (close_at == std::string_view::npos) return;
        const std::string name(trim(line.substr(1, close_at - 1)));
        if (name.empty()) return;
        if (const auto it = section_index_.find(name); it != section_index_.end()) {
            current = it->second; // a repeated section is merged into the first
        } else if (sections_.size() < kMaxSections) {
            section_index_.emplace(name, sections_.size());
            sections_.push_back(Section{name, {}, {}});
            current = sections_.size() - 1;
        } else if (!unreadable_) {
            unreadable_ = true; // saving back would drop the sections beyond the limit
            qWarning("ini: %s has more than %zu sections; the rest is ignored and the file is not overwritten",
                     path_.c_str(), kMaxSections);
        }
        return;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || current == kNone) return;
    const std::string key(trim(line.substr(0, eq)));
    if (key.empty()) return;
    const std::string_view raw = trim(line.substr(eq + 1));
    std::string stored = !raw.empty() && raw.front() == '"' ? quote(unquote(raw)) : std::string(strip_inline_comment(raw));

    Section& s = sections_[current];
    if (const auto it = s.index.find(key); it != s.index.end()) {
        s.keys[it->second].second = std::move(stored); // the last one wins
    } else if (key_count < kMaxKeys) {
        s.index.emplace(key, s.keys.size());
        s.keys.emplace_back(key, std::move(stored));
        ++key_count;
    } else if (!unreadable_) {
        unreadable_ = true; // saving back would drop the keys beyond the limit
        qWarning("ini: %s has more than %zu keys; the rest is ignored and the file is not overwritten", path_.c_str(),
                 kMaxKeys);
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
    sections_.push_back(Section{section, {}, {}});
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
    double v = 0;
    return parse_number(decode(s->keys[it->second].second), v) ? v : def;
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
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    section_index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) section_index_.emplace(sections_[i].name, i);
    dirty_ = true;
    closed_ = false;
}

bool IniFile::close()
{
    closed_ = true;
    if (!dirty_) return true;
    if (unreadable_) {
        qWarning("ini: %s exists but could not be read; not overwriting it", path_.c_str());
        return false;
    }
    std::string text;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) text += '\n';
        text += '[';
        text += sections_[i].name;
        text += "]\n";
        for (const auto& [k, v] : sections_[i].keys) {
            text += k;
            text += '=';
            text += v;
            text += '\n';
        }
    }

    const QString p = qpath(path_);
    const QString dir = QFileInfo(p).absolutePath();
    if (!QDir().mkpath(dir)) {
        qWarning("ini: cannot create the directory of %s", path_.c_str());
        return false;
    }
    if (!write_whole_file(p, text)) return false;
    dirty_ = false;
    return true;
}

} // namespace sky
