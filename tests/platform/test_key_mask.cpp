// Keys in every spelling a service or proxy may echo back are hidden whole.
#include "platform/key_mask.h"
#include "platform/log_guard.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sky;

namespace {

const std::string kHexKey = "0123456789abcdef0123456789abcdef";
// A key of the characters that change an address: every one must be hidden with the rest.
const std::string kOddKey = "Ab-Cd_Ef.Gh~Ij+Kl/Mn&q=1#Zz%41";

std::string hex_encoded(const std::string& s, bool lower, bool all)
{
    static constexpr char up[] = "0123456789ABCDEF", low[] = "0123456789abcdef";
    const char* h = lower ? low : up;
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain && !all) {
            out += ch;
        } else {
            out += '%';
            out += h[c >> 4];
            out += h[c & 15];
        }
    }
    return out;
}

std::string json_escaped(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        if (c == '/') out += "\\/";
        else if (c == '&') out += "\\u0026";
        else if (c == '=') out += "\\u003d";
        else out += c;
    }
    return out;
}

std::string html_escaped(const std::string& s)
{
    std::string out;
    for (const char c : s) out += c == '&' ? std::string("&amp;") : c == '#' ? std::string("&#35;") : std::string(1, c);
    return out;
}

// Every run of 5 characters of the key and of its encoded forms: none may be left.
std::vector<std::string> parts_of(const std::string& key)
{
    std::vector<std::string> parts;
    for (const std::string& form : {key, hex_encoded(key, false, false), hex_encoded(hex_encoded(key, false, false), false, false)})
        for (std::size_t i = 0; i + 5 <= form.size(); ++i) parts.push_back(form.substr(i, 5));
    return parts;
}

} // namespace

TEST(KeyMask, EverySpellingOfAKeyIsHiddenWhole)
{
    for (const std::string& key : {kHexKey, kOddKey}) {
        const std::string once = hex_encoded(key, false, false);
        const std::string spellings[] = {
            key,
            once,
            hex_encoded(key, true, false),
            hex_encoded(key, false, true),
            hex_encoded(once, false, false), // encoded twice
            hex_encoded(hex_encoded(once, false, false), true, false),
            json_escaped(key),
            html_escaped(key),
            "\\u00" + hex_encoded(key.substr(0, 1), true, true).substr(1) + key.substr(1), // one escaped character
        };
        for (const std::string& spelling : spellings) {
            SCOPED_TRACE(key + " as " + spelling);
            const std::string page = "<p>raw key " + spelling + " and again:" + spelling + "</p>";
            const std::string shown = mask_keys(page, std::vector<std::string>{key});
            EXPECT_EQ(shown, "<p>raw key *** and again:***</p>");
        }
    }
}

TEST(KeyMask, AKeyCutShortByTheLineIsHiddenToo)
{
    const std::vector<std::string> keys{kOddKey};
    EXPECT_EQ(mask_keys("body ends in Ab-Cd_Ef", keys), "body ends in ***");
    EXPECT_EQ(mask_keys("cut Ab-Cd_Ef.G\xE2\x80\xA6 (5000 bytes)", keys), "cut ***\xE2\x80\xA6 (5000 bytes)");
    // Three characters alone are no key: ordinary words stay.
    EXPECT_EQ(mask_keys("a table: Ab-", keys), "a table: Ab-");
}

TEST(KeyMask, KeyParametersAreHiddenWithoutKnowingTheKey)
{
    const std::pair<std::string, std::string> cases[] = {
        {"GET /w?id=1&appid=" + kOddKey + " HTTP/1.1", "GET /w?id=1&appid=***&q=1#Zz%41 HTTP/1.1"},
        {"GET /w?id=1&appid=" + hex_encoded(kOddKey, false, false) + " HTTP", "GET /w?id=1&appid=*** HTTP"},
        {"next=%2Fw%3Fid%3D1%26appid%3D" + hex_encoded(hex_encoded(kOddKey, false, false), false, false) + "\"",
         "next=%2Fw%3Fid%3D1%26appid%3D***\""},
        {"twice %26APPID%253D0123abcd end", "twice %26APPID%253D*** end"},
        {"{\"url\":\"/w?id=1\\u0026appid\\u003d0123abcd\\u0026x=1\"}", "{\"url\":\"/w?id=1\\u0026appid\\u003d***\\u0026x=1\"}"},
        {"{\"args\":{\"appid\": \"" + json_escaped(kOddKey) + "\"}}", "{\"args\":{\"appid\": \"***\"}}"},
        {"/check?access_key=abc123&x=1", "/check?access_key=***&x=1"},
        {"no key here, key \"Location 3\" kept", "no key here, key \"Location 3\" kept"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(mask_key_parameters(text), shown) << text;
}

TEST(KeyMask, NoPartOfAnEchoedKeyStaysReadable)
{
    const std::string once = hex_encoded(kOddKey, false, false);
    const std::string page = "{\"args\":{\"appid\":\"" + json_escaped(kOddKey) + "\"},\"url\":\"http://w.test/x?id=1&appid=" +
                             once + "\"} raw key " + kOddKey + " twice " + hex_encoded(once, false, false) + " html " +
                             html_escaped(kOddKey);
    const std::string shown = mask_keys(page, std::vector<std::string>{kOddKey, ""});
    for (const std::string& part : parts_of(kOddKey)) EXPECT_EQ(shown.find(part), std::string::npos) << part << " in " << shown;
    EXPECT_NE(shown.find("raw key ***"), std::string::npos) << shown;
}

namespace {

std::vector<std::string>* g_lines = nullptr;
void keep_line(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_lines) g_lines->push_back(message.toStdString());
}

} // namespace

// What the guard writes: the keys it knows hidden whole in any case, and then the value of
// any key parameter, the key of another service included.
TEST(KeyMask, TheLogGuardAlsoHidesKeyParametersOfKeysItDoesNotKnow)
{
    std::vector<std::string> lines;
    g_lines = &lines;
    qInstallMessageHandler(keep_line);
    log_guard_install({kHexKey});
    qWarning("GET /data/2.5/weather?id=1&appid=f00dfeedf00dfeed HTTP/1.1");
    qWarning("geo: /check?access_key=0a1b2c3d4e&output=json");
    qWarning("raw %s here", "0123456789ABCDEF0123456789ABCDEF");
    qInstallMessageHandler(nullptr); // Qt's own again
    g_lines = nullptr;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "GET /data/2.5/weather?id=1&appid=*** HTTP/1.1");
    EXPECT_EQ(lines[1], "geo: /check?access_key=***&output=json");
    EXPECT_EQ(lines[2], "raw *** here");
    EXPECT_EQ(log_guard_mask("x?key=abcd1234&y=" + kHexKey), "x?key=***&y=***");
}

// JSON writes "/" as "\/": inside a value that is still the value, hidden to its end.
TEST(KeyMask, AnEscapedSlashInsideAValueDoesNotEndIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"GET /w?appid=Ab-Cd\\/Ef.Gh&x=1", "GET /w?appid=***&x=1"},
        {"{\"url\":\"http:\\/\\/w.test\\/x?appid=Ab\\/Cd\\/Ef\"}", "{\"url\":\"http:\\/\\/w.test\\/x?appid=***\"}"},
        {"{\"key\": \"Ab\\/Cd\\/Ef\"}", "{\"key\": \"***\"}"},
        // Any other backslash ends it, as in "\u0026" after a value.
        {"appid=Ab\\u0026x=1", "appid=***\\u0026x=1"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(mask_key_parameters(text), shown) << text;
}

// A value ends at a space, a control character, & # " ' < > or a backslash; everything
// else an address or a key may hold is part of it.
TEST(KeyMask, AValueEndsAtExactlyTheseCharacters)
{
    for (const std::string end : {" ", "\t", "\n", "\x01", "\x7f", "&", "#", "\"", "'", "<", ">", "\\"}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(end[0])));
        EXPECT_EQ(mask_key_parameters("appid=ab12" + end + "rest"), "appid=***" + end + "rest");
    }
    for (const std::string inside : {"%", "+", ".", "/", "=", ";", ":", "-", "_", "~", "!", "(", "\xc3\xa9"}) {
        SCOPED_TRACE(inside);
        EXPECT_EQ(mask_key_parameters("appid=ab12" + inside + "rest"), "appid=***");
    }
    EXPECT_EQ(mask_key_parameters("appid=&x=1"), "appid=&x=1") << "no value, nothing to hide";
}

// A key cut off at the text's end or at an ellipsis is hidden from its fourth character on;
// a key shorter than that only whole.
TEST(KeyMask, ACutKeyIsHiddenFromFourCharacters)
{
    const std::vector<std::string> keys{kOddKey};
    EXPECT_EQ(mask_keys("ends Ab-C", keys), "ends ***");
    EXPECT_EQ(mask_keys("ends ab-c", keys), "ends ***") << "in any case";
    EXPECT_EQ(mask_keys("ends Ab-", keys), "ends Ab-");
    EXPECT_EQ(mask_keys("cut Ab-C\xE2\x80\xA6", keys), "cut ***\xE2\x80\xA6");
    EXPECT_EQ(mask_keys("cut Ab-\xE2\x80\xA6", keys), "cut Ab-\xE2\x80\xA6");
    const std::vector<std::string> short_key{"q7z"};
    EXPECT_EQ(mask_keys("a q7z b", short_key), "a *** b");
    EXPECT_EQ(mask_keys("a Q7Z", short_key), "a ***");
    EXPECT_EQ(mask_keys("a q7", short_key), "a q7");
}
