#include "platform/sprite_manifest.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <algorithm>

namespace sky {

namespace {

constexpr double kDefaultSide = 64; // logical px, for an SVG without a usable size
constexpr double kMostFrames = 10000;

QString frame_path(const QString& root, const QString& name, int frame)
{
    return root + QStringLiteral("/sprites/") + name + QLatin1Char('/') + QString::number(frame) +
           QStringLiteral(".svg");
}

QString frame_file(int frame) { return QString::number(frame) + QStringLiteral(".svg"); }

// Qt keeps a resource folder's own listing protected; reading it costs a fraction of
// walking the folder with QDir.
class ResourceFolder final : public QResource {
  public:
    using QResource::children;
    using QResource::isDir;
    using QResource::QResource;
};

// The names in a folder, of the app's resources or of the file system.
QSet<QString> names_in(const QString& folder)
{
    QStringList names;
    if (folder.startsWith(QLatin1Char(':'))) {
        const ResourceFolder r(folder);
        if (r.isValid() && r.isDir()) names = r.children();
    } else {
        names = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    }
    return QSet<QString>(names.begin(), names.end());
}

// Frames present from 0 on, stopping at the first gap, among a folder's names.
int count_frames(const QSet<QString>& files)
{
    int n = 0;
    while (files.contains(frame_file(n)))
        ++n;
    return n;
}

QSizeF svg_size(const QString& path)
{
    if (path.isEmpty()) return {};
    QSvgRenderer r(path);
    if (!r.isValid()) return {};
    QSizeF s = r.viewBoxF().size();
    if (s.isEmpty()) s = QSizeF(r.defaultSize());
    return s;
}

} // namespace

ManifestRows parse_manifest(const QString& text)
{
    ManifestRows rows;
    QStringList header;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            for (const QString& c : cells)
                header.push_back(c.trimmed().toLower());
            continue;
        }
        std::map<QString, QString> row;
        for (int i = 0; i < cells.size() && i < header.size(); ++i)
            row[header[i]] = cells[i].trimmed();
        const QString name = row[QStringLiteral("name")];
        if (!name.isEmpty()) rows[name] = std::move(row);
    }
    return rows;
}

std::map<std::string, SpriteSource> read_sprites(const QString& root)
{
    std::map<std::string, SpriteSource> entries;
    // Folders first: what is actually there. Each is listed once, on the way to the first
    // window: asking after every frame file alone cost as much again as the rest.
    std::map<QString, QSet<QString>> listed;
    const QDir dir(root + QStringLiteral("/sprites"));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        listed[name] = names_in(dir.filePath(name));

    // The manifest's rows, by column name so that column order does not matter.
    ManifestRows rows;
    QFile manifest(root + QStringLiteral("/manifest.tsv"));
    if (manifest.open(QIODevice::ReadOnly)) rows = parse_manifest(QString::fromUtf8(manifest.readAll()));

    auto number = [](const std::map<QString, QString>& row, const char* col, bool* ok) {
        auto it = row.find(QString::fromLatin1(col));
        if (it == row.end()) {
            *ok = false;
            return 0.0;
        }
        return it->second.toDouble(ok);
    };

    for (const auto& [name, row] : rows) {
        const auto there = listed.find(name);
        const QSet<QString>& files = there != listed.end() ? there->second : QSet<QString>();
        SpriteSource e;
        e.info.found = true;
        bool ok = false;
        const double frames = number(row, "frames", &ok);
        // A count beyond any animation's (or not a number) is taken from the folder instead:
        // converted as it stands it would overflow an int and ask for that many frames.
        e.info.frames =
            ok && frames >= 1 && frames <= kMostFrames ? static_cast<int>(frames) : std::max(1, count_frames(files));
        for (int f = 0; f < e.info.frames; ++f)
            e.files.push_back(files.contains(frame_file(f)) ? frame_path(root, name, f) : QString());
        QSizeF nominal;
        auto first_size = [&] {
            if (nominal.isEmpty())
                for (const QString& p : e.files)
                    if (!(nominal = svg_size(p)).isEmpty()) break;
            return nominal;
        };
        bool okw = false, okh = false;
        const double w = number(row, "width", &okw), h = number(row, "height", &okh);
        e.info.width = okw && w > 0 ? w : (first_size().isEmpty() ? kDefaultSide : first_size().width());
        e.info.height = okh && h > 0 ? h : (first_size().isEmpty() ? kDefaultSide : first_size().height());
        bool okx = false, oky = false;
        const double ox = number(row, "origin_x", &okx), oy = number(row, "origin_y", &oky);
        e.info.origin_x = okx ? ox : e.info.width / 2;
        e.info.origin_y = oky ? oy : e.info.height / 2;
        entries[name.toStdString()] = std::move(e);
    }

    for (const auto& [name, files] : listed) {
        const int present = rows.count(name) ? 0 : count_frames(files);
        if (present == 0) continue;
        SpriteSource e;
        e.info.found = true;
        e.info.frames = present;
        for (int f = 0; f < present; ++f)
            e.files.push_back(frame_path(root, name, f));
        const QSizeF s = svg_size(e.files.front());
        e.info.width = s.isEmpty() ? kDefaultSide : s.width();
        e.info.height = s.isEmpty() ? kDefaultSide : s.height();
        e.info.origin_x = e.info.width / 2;
        e.info.origin_y = e.info.height / 2;
        entries[name.toStdString()] = std::move(e);
    }

    return entries;
}

} // namespace sky
