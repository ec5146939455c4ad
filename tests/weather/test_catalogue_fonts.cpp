// Every character of the catalogue's names (places, regions, countries, and every other
// name a place is found by) is drawn by a font the package depends on or recommends:
// Roboto and the app's fallback set. A character none of them has would show as an empty
// box; the test lists each, by code point, with a name that holds it.

#include "platform/app_fonts.h"
#include "weather/city_catalogue.h"

#include <QChar>
#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace sky::weather {
namespace {

constexpr const char* kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// Characters nothing draws on its own: spaces, and the invisible marks of direction and
// joining.
bool drawn(char32_t c)
{
    const QChar::Category cat = QChar::category(c);
    return !QChar::isSpace(c) && cat != QChar::Other_Format && cat != QChar::Other_Control;
}

// Each character of the catalogue's names once, with a name that holds it.
std::map<char32_t, std::string> catalogue_characters()
{
    const CityCatalogue& c = CityCatalogue::builtin();
    std::map<char32_t, std::string> example;
    const auto add = [&example](std::string_view utf8) {
        const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        for (const char32_t ch : s.toUcs4())
            if (drawn(ch)) example.try_emplace(ch, utf8);
    };
    for (std::size_t i = 0; i < c.size(); ++i) {
        const CityPlace p = c.at(i);
        add(p.name);
        add(p.region);
        add(p.country);
    }
    for (std::size_t i = 0; i < c.name_key_count(); ++i)
        add(c.name_key(i).written);
    return example;
}

std::string code_point(char32_t ch, const std::string& name)
{
    return QStringLiteral("U+%1 in \"%2\"\n")
        .arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0'))
        .arg(QString::fromStdString(name))
        .toStdString();
}

TEST(CatalogueFonts, EveryCharacterOfEveryNameHasADeclaredFontThatDrawsIt)
{
    std::vector<QRawFont> fonts;
    std::vector<std::string> files{kRoboto};
    for (const FallbackFont& f : app_fallback_fonts())
        files.emplace_back(f.file);
    for (const std::string& file : files) {
        const QString path = QString::fromStdString(file);
        ASSERT_TRUE(QFile::exists(path)) << file << " is missing: tools/deps.sh installs the fonts";
        fonts.emplace_back(path, 24);
        ASSERT_TRUE(fonts.back().isValid()) << file;
    }
    const std::map<char32_t, std::string> example = catalogue_characters();
    ASSERT_GT(example.size(), 4000u);
    std::string missing;
    int missing_count = 0;
    for (const auto& [ch, name] : example) {
        bool found = false;
        for (const QRawFont& f : fonts)
            found = found || f.supportsCharacter(ch);
        if (found) continue;
        ++missing_count;
        if (missing_count <= 200) missing += code_point(ch, name);
    }
    EXPECT_EQ(missing_count, 0) << missing_count << " of " << example.size()
                                << " characters no declared font draws (the first 200):\n"
                                << missing;
}

// Through Qt's own font matching, as the canvas lays text out: the app font with its
// fallbacks gives every character a real glyph, none the empty box (glyph 0).
TEST(CatalogueFonts, TheAppFontLaysOutEveryCharacterWithARealGlyph)
{
    register_app_fonts();
    // Qt says so for each font of the list it passes over for a script that needs shaping
    // tables (Roboto for Devanagari, say): hundreds of lines that are no fault.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.contains(QStringLiteral("OpenType support missing"))) previous(type, context, text);
    });
    const std::map<char32_t, std::string> example = catalogue_characters();
    std::string missing;
    int missing_count = 0;
    for (const auto& [ch, name] : example) {
        // One character at a time, in the name it came from: shaping needs its neighbours.
        QTextLayout layout(QString::fromStdString(name), app_font(24, false));
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        bool boxed = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 g : run.glyphIndexes())
                boxed = boxed || g == 0;
        if (!boxed) continue;
        ++missing_count;
        if (missing_count <= 200) missing += code_point(ch, name);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(missing_count, 0) << missing_count << " names draw an empty box (the first 200):\n" << missing;
}

} // namespace
} // namespace sky::weather
