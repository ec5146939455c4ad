/*
 * Turns place names and typed text into the plain keys the catalogue compares. city_key_variants
 * makes the plain and expanded folds and passes both through canonical_words. city_fold handles
 * ASCII by itself and gives the whole text to fold_unicode at the first byte outside ASCII. Both
 * paths must treat ASCII letters, digits, apostrophes and separators alike, or one accent would
 * change how the rest of a name folds.
 */
#include "weather/city_fold.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace sky::weather {

namespace {

// Appends a space unless the text is empty or already ends in one, so runs of
// separators become one space and none leads.
void separate(std::string& out)
{
    if (!out.empty() && out.back() != ' ') out += ' ';
}

// Apostrophes vanish without leaving a space, so "L'Aquila" folds to "laquila".
bool is_apostrophe(char32_t c)
{
    return c == U'\'' || c == U'`' || c == U'\u2018' || c == U'\u2019' || c == U'\u02BB' || c == U'\u02BC' ||
           c == U'\u00B4';
}

// Letters that carry their mark inside them, so that decomposition leaves them whole.
const char* unmarked(char32_t c, bool expanded)
{
    switch (c) {
    case U'ß':
        return "ss";
    case U'ø':
        return expanded ? "oe" : "o";
    case U'æ':
        return "ae";
    case U'œ':
        return "oe";
    case U'ł':
        return "l";
    case U'đ':
        return "d";
    case U'ð':
        return "d";
    case U'þ':
        return "th";
    case U'ı':
        return "i";
    case U'ħ':
        return "h";
    case U'ŧ':
        return "t";
    default:
        return nullptr;
    }
}

std::string fold_unicode(std::string_view utf8, bool expanded)
{
    const QString decomposed =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).normalized(QString::NormalizationForm_KD);
    std::string out;
    out.reserve(utf8.size());
    const QList<uint> codes = decomposed.toUcs4();
    for (const uint code : codes) {
        const auto cat = QChar::category(code);
        // Decomposition puts a mark after its letter, so the letter is already in `out`, in lower
        // case: expanded, "ü" adds "u", then "e" at U+0308.
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing) {
            // German and Nordic writers spell ü ö ä as ue oe ae and å as aa.
            if (expanded && !out.empty()) {
                const char last = out.back();
                if (code == 0x0308 && (last == 'u' || last == 'o' || last == 'a'))
                    out += 'e';
                else if (code == 0x030A && last == 'a')
                    out += 'a';
            }
            continue;
        }
        // Case folding must come before unmarked(), which lists lower-case letters only: "Ø"
        // becomes "ø", then "o" or "oe".
        const char32_t c = QChar::toCaseFolded(code);
        if (is_apostrophe(c)) continue;
        if (const char* plain = unmarked(c, expanded)) {
            out += plain;
        } else if (QChar::isLetterOrNumber(c)) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                const char32_t one[1] = {c};
                out += QString::fromUcs4(one, 1).toStdString();
            }
        } else {
            separate(out);
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// St, Sankt -> saint and the like; a word ending in "iy" ends in "y" ("Nizhniy").
std::string canonical_words(std::string_view folded, bool last_word_complete)
{
    static constexpr std::pair<std::string_view, std::string_view> kWritten[] = {
        {"st", "saint"}, {"sankt", "saint"}, {"ste", "sainte"}, {"ft", "fort"}, {"mt", "mount"},
    };
    std::string out;
    out.reserve(folded.size() + 8);
    for (std::size_t at = 0; at <= folded.size();) {
        std::size_t end = folded.find(' ', at);
        if (end == std::string_view::npos) end = folded.size();
        const std::string_view word = folded.substr(at, end - at);
        // An unfinished last word stays as typed, since "st" may be the start of "stockholm"; in
        // "st iv" the space finishes it, giving "saint iv".
        const bool complete = last_word_complete || end < folded.size();
        if (!out.empty()) out += ' ';
        std::string_view written = word;
        if (complete)
            for (const auto& [abbrev, full] : kWritten)
                if (word == abbrev) written = full;
        // Needs no finished word, unlike the table above: "nizhniy" loses two letters and gains
        // "y", giving "nizhny".
        if (written == word && word.size() >= 4 && word.ends_with("iy")) {
            out += word.substr(0, word.size() - 2);
            out += 'y';
        } else {
            out += written;
        }
        at = end + 1;
    }
    return out;
}

} // namespace

bool ascii_text(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string city_fold(std::string_view utf8, bool expanded)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // Starts again from the first byte and drops what `out` holds, because a combining mark
        // here may belong to an ASCII letter already read.
        if (c >= 0x80) return fold_unicode(utf8, expanded);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if (c == '\'' || c == '`')
            continue;
        else
            separate(out);
    }
    // At most one space can trail, and without it "Paris." and "Paris" share a key.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::vector<std::string> city_key_variants(std::string_view utf8, bool last_word_complete)
{
    const std::string plain = city_fold(utf8);
    const std::string expanded = ascii_text(utf8) ? plain : city_fold(utf8, true);
    std::vector<std::string> out;
    // The plain fold stays first because search() takes the front key for its typo lookup. Repeats
    // are dropped: "St. Gallen" gives just "st gallen" and "saint gallen". A text of separators
    // alone gives an empty list, which search() skips.
    for (std::string k :
         {plain, expanded, canonical_words(expanded, last_word_complete), canonical_words(plain, last_word_complete)})
        if (!k.empty() && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(std::move(k));
    return out;
}

} // namespace sky::weather
