#include "platform/app_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace sky {

namespace {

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

QFont app_font(double points, bool bold)
{
    QFont f;
    if (!family().isEmpty()) {
        f.setFamily(family());
    } else {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPointSizeF(points > 0 ? points : 1);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace sky
