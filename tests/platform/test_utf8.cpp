#include "platform/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace sky {
namespace {

TEST(Utf8, StrictCheckAtTheBoundaries)
{
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII with a NUL", std::string("a\0b", 3), true},
        {"two bytes, lowest", "\xC2\x80", true},
        {"two bytes, overlong", "\xC1\xBF", false},
        {"two bytes, overlong NUL", "\xC0\x80", false},
        {"three bytes, lowest", "\xE0\xA0\x80", true},
        {"three bytes, overlong", "\xE0\x9F\xBF", false},
        {"last before the surrogates", "\xED\x9F\xBF", true},
        {"first surrogate", "\xED\xA0\x80", false},
        {"last surrogate", "\xED\xBF\xBF", false},
        {"first after the surrogates", "\xEE\x80\x80", true},
        {"four bytes, lowest", "\xF0\x90\x80\x80", true},
        {"four bytes, overlong", "\xF0\x8F\xBF\xBF", false},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"a stray continuation", "a\x80", false},
        {"two bytes cut short", "a\xC3", false},
        {"three bytes cut short", "\xE2\x82", false},
        {"four bytes cut short", "\xF0\x9F\x98", false},
        {"a lead where a continuation belongs", "\xE2\xC3\xA9", false},
        {"Latin-1", "Caf\xE9", false},
        {"0xFF", "\xFF", false},
        {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_valid(c.text), c.valid) << c.what;
}

TEST(Utf8, DecodesCodePointsAndLengths)
{
    char32_t cp = 0;
    EXPECT_EQ(utf8_decode("A", 0, &cp), 1u);
    EXPECT_EQ(cp, U'A');
    EXPECT_EQ(utf8_decode("x\xC3\xA9", 1, &cp), 2u);
    EXPECT_EQ(cp, U'\u00E9');
    EXPECT_EQ(utf8_decode("\xE2\x80\xA8", 0, &cp), 3u);
    EXPECT_EQ(cp, U'\u2028');
    EXPECT_EQ(utf8_decode("\xF0\x9F\x98\x80", 0, &cp), 4u);
    EXPECT_EQ(cp, U'\U0001F600');
    EXPECT_EQ(utf8_decode("", 0, &cp), 0u);
    EXPECT_EQ(utf8_decode("\xF0\x9F\x98", 0, &cp), 0u);
}

TEST(Utf8, CutsAtCharacterBoundaries)
{
    const std::string mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a é € 😀
    EXPECT_EQ(utf8_length(""), 0u);
    EXPECT_EQ(utf8_length(mixed), 4u);
    EXPECT_EQ(utf8_prefix(mixed, 0), "");
    EXPECT_EQ(utf8_prefix(mixed, 2), "a\xC3\xA9");
    EXPECT_EQ(utf8_prefix(mixed, 9), mixed);
    EXPECT_EQ(utf8_next(mixed, 0), 1u);
    EXPECT_EQ(utf8_next(mixed, 1), 3u);
    EXPECT_EQ(utf8_next(mixed, 6), mixed.size());
    EXPECT_EQ(utf8_next(mixed, mixed.size()), mixed.size());

    std::string s = mixed;
    utf8_pop_back(s);
    EXPECT_EQ(s, "a\xC3\xA9\xE2\x82\xAC");
    utf8_pop_back(s);
    utf8_pop_back(s);
    utf8_pop_back(s);
    EXPECT_EQ(s, "");
    utf8_pop_back(s); // nothing left to take
    EXPECT_EQ(s, "");
}

TEST(Utf8, DropsOnlyASequenceCutShortAtTheEnd)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"ab", "ab"},
        {"a\xC3\xA9", "a\xC3\xA9"},
        {"a\xC3", "a"},
        {"a\xE2\x82", "a"},
        {"a\xF0\x9F\x98", "a"},
        {"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        utf8_drop_cut_tail(s);
        EXPECT_EQ(s, c.out);
    }
}

} // namespace
} // namespace sky
