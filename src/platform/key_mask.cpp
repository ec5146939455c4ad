#include "platform/key_mask.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace sky {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A key cut off by the text's end still hides this many of its first characters, or all
// of a shorter key: enough that no other text is taken for it by chance.
constexpr std::size_t kShortestCut = 4;

int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte spelt by two hex digits at t[j], or -1.
int hex_pair(std::string_view t, std::size_t j)
{
    if (j + 2 > t.size()) return -1;
    const int hi = hex_value(t[j]), lo = hex_value(t[j + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

bool starts_with_nocase(std::string_view t, std::size_t j, std::string_view word)
{
    if (j > t.size() || t.size() - j < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(t[j + k])) != word[k]) return false;
    return true;
}

// Keys are matched without regard to letter case: a service may quote one upper-cased,
// and a hex key means the same in either case.
bool same_byte(int b, unsigned char c)
{
    const auto lower = [](int x) { return x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x; };
    return b >= 0 && lower(b) == lower(c);
}

// The lengths of every spelling of byte c that starts at t[j], at most a few.
struct Forms {
    std::size_t length[8];
    int count = 0;
    void add(std::size_t n)
    {
        if (count < 8) length[count++] = n;
    }
};

// "&#38;", "&#x26;": the byte an HTML character reference spells, and its length.
std::size_t numeric_entity(std::string_view t, std::size_t j, unsigned char c)
{
    if (!t.substr(j).starts_with("&#")) return 0;
    std::size_t k = j + 2;
    const bool hex = k < t.size() && (t[k] == 'x' || t[k] == 'X');
    if (hex) ++k;
    long value = 0;
    const std::size_t first = k;
    while (k < t.size() && k - first < 8) {
        const int d = hex ? hex_value(t[k]) : (std::isdigit(static_cast<unsigned char>(t[k])) ? t[k] - '0' : -1);
        if (d < 0) break;
        value = value * (hex ? 16 : 10) + d;
        ++k;
    }
    if (k == first || k >= t.size() || t[k] != ';' || value > 255 || !same_byte(static_cast<int>(value), c)) return 0;
    return k + 1 - j;
}

Forms forms_of(std::string_view t, std::size_t j, unsigned char c)
{
    Forms f;
    if (j >= t.size()) return f;
    if (same_byte(static_cast<unsigned char>(t[j]), c)) f.add(1);
    if (t[j] == '%') {
        // "%" then any number of "25" layers, then the byte's own two digits.
        for (std::size_t k = j + 1; hex_pair(t, k) >= 0; k += 2) {
            const int b = hex_pair(t, k);
            if (same_byte(b, c)) f.add(k + 2 - j);
            if (b != '%') break;
        }
    }
    if (t[j] == '\\' && j + 1 < t.size()) {
        const char e = t[j + 1];
        if ((e == '/' && c == '/') || (e == '"' && c == '"') || (e == '\\' && c == '\\')) f.add(2);
        const bool escape = (e == 'u' || e == 'U') && j + 6 <= t.size() && t.substr(j + 2, 2) == "00";
        if (escape && same_byte(hex_pair(t, j + 4), c)) f.add(6);
    }
    if (t[j] == '&') {
        static constexpr std::pair<std::string_view, char> named[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [entity, byte] : named)
            if (byte == static_cast<char>(c) && starts_with_nocase(t, j, entity)) f.add(entity.size());
        if (const std::size_t n = numeric_entity(t, j, c)) f.add(n);
    }
    if (t[j] == '+' && c == ' ') f.add(1);
    return f;
}

// The end of the longest spelling of the key starting at t[i], or 0 when there is none.
// Followed as a set of positions, one step per character of the key: only a "%" of the
// key can be spelt in ways of different lengths, so the set stays tiny.
std::size_t match_at(std::string_view t, std::size_t i, std::string_view key)
{
    if (key.empty() || forms_of(t, i, static_cast<unsigned char>(key[0])).count == 0) return 0;
    std::vector<std::size_t> at{i}, next;
    std::size_t best = 0;
    for (std::size_t k = 0; k < key.size() && !at.empty(); ++k) {
        next.clear();
        for (const std::size_t j : at) {
            const bool cut_here = j == t.size() || t.substr(j).starts_with(kEllipsis);
            if (cut_here && k >= std::min(kShortestCut, key.size())) best = std::max(best, j);
            const Forms f = forms_of(t, j, static_cast<unsigned char>(key[k]));
            for (int a = 0; a < f.count; ++a)
                if (std::find(next.begin(), next.end(), j + f.length[a]) == next.end()) next.push_back(j + f.length[a]);
        }
        at.swap(next);
    }
    for (const std::size_t j : at) best = std::max(best, j);
    return best;
}

// --- key parameters --------------------------------------------------------------------

constexpr std::string_view kNames[] = {"appid", "key"};
constexpr std::string_view kEquals[] = {"=", "%3d", "%253d", "\\u003d"};

bool ends_value(std::string_view t, std::size_t j)
{
    const auto c = static_cast<unsigned char>(t[j]);
    if (c <= 0x20 || c == 0x7F) return true;
    if (c == '\\') return !(j + 1 < t.size() && t[j + 1] == '/');
    return c == '&' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>';
}

// After a name at t[p]: the length of an "=" spelling, or 0.
std::size_t equals_at(std::string_view t, std::size_t p)
{
    for (const std::string_view e : kEquals)
        if (starts_with_nocase(t, p, e)) return e.size();
    return 0;
}

// After a name at t[p]: `": "` up to and with the value's opening quote, or 0.
std::size_t json_member_at(std::string_view t, std::size_t p)
{
    std::size_t k = p;
    if (k >= t.size() || t[k] != '"') return 0;
    ++k;
    while (k < t.size() && (t[k] == ' ' || t[k] == '\t')) ++k;
    if (k >= t.size() || t[k] != ':') return 0;
    ++k;
    while (k < t.size() && (t[k] == ' ' || t[k] == '\t')) ++k;
    if (k >= t.size() || t[k] != '"') return 0;
    return k + 1 - p;
}

} // namespace

std::string mask_keys(std::string_view text, std::span<const std::string> keys)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = 0;
        for (const std::string& key : keys)
            if (!key.empty()) end = std::max(end, match_at(text, i, key));
        if (end > i) {
            out += kMaskedKey;
            i = end;
            continue;
        }
        out += text[i++];
    }
    return mask_key_parameters(out);
}

std::string mask_key_parameters(std::string_view t)
{
    std::string out;
    out.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t name = 0;
        for (const std::string_view n : kNames)
            if (starts_with_nocase(t, i, n)) name = n.size();
        if (name == 0) {
            out += t[i++];
            continue;
        }
        const std::size_t p = i + name;
        if (const std::size_t eq = equals_at(t, p)) {
            std::size_t j = p + eq;
            while (j < t.size() && !ends_value(t, j)) j += t[j] == '\\' ? 2 : 1;
            j = std::min(j, t.size());
            out += t.substr(i, p + eq - i);
            if (j > p + eq) out += kMaskedKey;
            i = j;
        } else if (const std::size_t open = json_member_at(t, p)) {
            std::size_t j = p + open;
            while (j < t.size() && t[j] != '"') j += t[j] == '\\' ? 2 : 1;
            j = std::min(j, t.size());
            out += t.substr(i, p + open - i);
            if (j > p + open) out += kMaskedKey;
            i = j; // the closing quote stays
        } else {
            out += t.substr(i, name);
            i = p;
        }
    }
    return out;
}

} // namespace sky
