#include "platform/app_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace sky {

namespace {

#define SKY_NOTO(family, file)                                                                                         \
    FallbackFont { family, "/usr/share/fonts/truetype/noto/" file, "fonts-noto-core" }
// Measured over the catalogue's 4,225 distinct characters: these draw every one that
// Roboto does not (WenQuanYi Micro Hei: the 2,454 Han, kana and Hangul, as many as Noto
// Sans CJK at a twentieth of its size; Noto: the other scripts).
constexpr std::array kFallbacks = {
    SKY_NOTO("Noto Sans", "NotoSans-Regular.ttf"),
    FallbackFont{"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
    SKY_NOTO("Noto Sans Arabic", "NotoSansArabic-Regular.ttf"),
    SKY_NOTO("Noto Sans Hebrew", "NotoSansHebrew-Regular.ttf"),
    SKY_NOTO("Noto Sans Armenian", "NotoSansArmenian-Regular.ttf"),
    SKY_NOTO("Noto Sans Georgian", "NotoSansGeorgian-Regular.ttf"),
    SKY_NOTO("Noto Sans Devanagari", "NotoSansDevanagari-Regular.ttf"),
    SKY_NOTO("Noto Sans Bengali", "NotoSansBengali-Regular.ttf"),
    SKY_NOTO("Noto Sans Gurmukhi", "NotoSansGurmukhi-Regular.ttf"),
    SKY_NOTO("Noto Sans Gujarati", "NotoSansGujarati-Regular.ttf"),
    SKY_NOTO("Noto Sans Oriya", "NotoSansOriya-Regular.ttf"),
    SKY_NOTO("Noto Sans Tamil", "NotoSansTamil-Regular.ttf"),
    SKY_NOTO("Noto Sans Telugu", "NotoSansTelugu-Regular.ttf"),
    SKY_NOTO("Noto Sans Kannada", "NotoSansKannada-Regular.ttf"),
    SKY_NOTO("Noto Sans Malayalam", "NotoSansMalayalam-Regular.ttf"),
    SKY_NOTO("Noto Sans Sinhala", "NotoSansSinhala-Regular.ttf"),
    SKY_NOTO("Noto Sans Grantha", "NotoSansGrantha-Regular.ttf"),
    SKY_NOTO("Noto Sans Thai", "NotoSansThai-Regular.ttf"),
    SKY_NOTO("Noto Sans Lao", "NotoSansLao-Regular.ttf"),
    SKY_NOTO("Noto Sans Khmer", "NotoSansKhmer-Regular.ttf"),
    SKY_NOTO("Noto Sans Myanmar", "NotoSansMyanmar-Regular.ttf"),
    SKY_NOTO("Noto Serif Tibetan", "NotoSerifTibetan-Regular.ttf"),
    SKY_NOTO("Noto Sans Ethiopic", "NotoSansEthiopic-Regular.ttf"),
    SKY_NOTO("Noto Sans Thaana", "NotoSansThaana-Regular.ttf"),
    SKY_NOTO("Noto Sans Syriac", "NotoSansSyriac-Regular.ttf"),
    SKY_NOTO("Noto Sans Cherokee", "NotoSansCherokee-Regular.ttf"),
    SKY_NOTO("Noto Sans Canadian Aboriginal", "NotoSansCanadianAboriginal-Regular.ttf"),
    SKY_NOTO("Noto Sans Tifinagh", "NotoSansTifinagh-Regular.ttf"),
};
#undef SKY_NOTO

QStringList with_fallbacks(const QString& first)
{
    QStringList l{first};
    for (const FallbackFont& f : kFallbacks)
        l << QString::fromLatin1(f.family);
    return l;
}

QString register_family()
{
    // Bundled copies first (a phone build may add them), then Debian's fonts-roboto.
    const QStringList dirs = {
        QStringLiteral(":/assets/fonts"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/hinted"),
    };
    for (const QString& dir : dirs) {
        const QString regular = dir + QStringLiteral("/Roboto-Regular.ttf");
        if (!QFile::exists(regular)) continue;
        const int id = QFontDatabase::addApplicationFont(regular);
        if (id < 0) continue;
        QFontDatabase::addApplicationFont(dir + QStringLiteral("/Roboto-Bold.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.first();
    }
    return {};
}

const QString& family()
{
    static const QString f = register_family();
    return f;
}

} // namespace

void register_app_fonts() { (void)family(); }

std::span<const FallbackFont> app_fallback_fonts() { return kFallbacks; }

QFont app_font(double points, bool bold)
{
    QFont f;
    if (!family().isEmpty()) {
        // A family missing on the device is skipped; the system's own fallback follows.
        static const QStringList families = with_fallbacks(family());
        f.setFamilies(families);
    } else {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setStyleHint(QFont::SansSerif);
        f.setFamilies(with_fallbacks(f.family()));
    }
    f.setPointSizeF(points > 0 ? points : 1);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace sky
