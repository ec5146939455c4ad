#include "platform/decimal.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>
#include <optional>
#include <string>

namespace sky {
namespace {

TEST(Decimal, ReadsTheFormTheAppWrites)
{
    struct Case {
        const char* text;
        std::optional<double> whole; // read_decimal
        std::optional<double> plus;  // read_decimal with a '+' taken
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"0", 0.0, 0.0},
        {"12.50", 12.5, 12.5},
        {"-3", -3.0, -3.0},
        {".5", 0.5, 0.5},
        {"5.", 5.0, 5.0},
        {"1e3", 1000.0, 1000.0},
        {"-2.5E-2", -0.025, -0.025},
        {"+7", none, 7.0},
        {"+-7", none, none},
        {"++7", none, none},
        {"+", none, none},
        {"-", none, none},
        {"", none, none},
        {" 1", none, none},
        {"1 ", none, none},
        {"12 C", none, none},
        {"1,5", none, none},
        {"1e", none, none},
        {"0x10", none, none},
        {"nan", none, none},
        {"inf", none, none},
        {"-infinity", none, none},
        {"1e999", none, none},
        {"-1e999", none, none},
        {"abc", none, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_decimal(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(read_decimal(c.text, {.plus_sign = true}), c.plus) << '"' << c.text << "\" with '+'";
    }
}

TEST(Decimal, IgnoresTheLocale)
{
    // A German locale writes "1,5"; the files hold "1.5" wherever they were written.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const QLocale qt_before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(read_decimal("1.5"), 1.5);
    EXPECT_EQ(read_decimal("1,5"), std::nullopt);
    QLocale::setDefault(qt_before);
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!german) GTEST_LOG_(INFO) << "no de_DE locale here: only Qt's default was German";
}

TEST(Decimal, ReadsNumbersOneAfterAnother)
{
    const std::string text = "12.5 -3 x";
    std::size_t at = 0;
    EXPECT_EQ(read_decimal_at(text, at), 12.5);
    EXPECT_EQ(at, 4u);
    ++at;
    EXPECT_EQ(read_decimal_at(text, at), -3.0);
    EXPECT_EQ(at, 7u);
    ++at;
    EXPECT_EQ(read_decimal_at(text, at), std::nullopt);
    EXPECT_EQ(at, 8u); // left where the junk starts
    at = text.size();
    EXPECT_EQ(read_decimal_at(text, at), std::nullopt);
}

} // namespace
} // namespace sky
