#include "platform/sprite_bank.h"

#include "platform/software_blend.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

// The artwork is compiled into a static library; naming its initialiser here makes the
// linker keep it. Outside any namespace, as Q_INIT_RESOURCE requires.
static void init_artwork_resources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(sky_artwork);
        return true;
    }();
    (void)done;
}

namespace sky {

namespace {

constexpr double kDefaultSide = 64; // logical px, for an SVG without a usable size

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

bool is_white(const Color& c)
{
    return channel_byte(c.r) == 255 && channel_byte(c.g) == 255 && channel_byte(c.b) == 255;
}

// The part of a cache key naming the rendering size and, unless white, the tint.
std::string size_and_tint(QSize px, const Color& tint)
{
    std::string k = '@' + std::to_string(px.width()) + 'x' + std::to_string(px.height());
    if (!is_white(tint))
        k += '*' + std::to_string(channel_byte(tint.r)) + ',' + std::to_string(channel_byte(tint.g)) + ',' +
             std::to_string(channel_byte(tint.b));
    return k;
}

// Multiplies colour into premultiplied pixels; alpha stays, so the result stays valid.
QImage tinted(const QImage& src, const Color& c)
{
    QImage out = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int tr = channel_byte(c.r), tg = channel_byte(c.g), tb = channel_byte(c.b);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qRed(p) * tr / 255, qGreen(p) * tg / 255, qBlue(p) * tb / 255, qAlpha(p));
        }
    }
    return out;
}

std::string key_prefix(const std::string& name) { return name + '\x1f'; }

// A loop laid on a colour and taken off again this often between two releases is asked for
// both ways each frame: it stays as it is.
constexpr int kMostLifts = 4;

std::vector<uchar> alpha_of(const QRgb* px, std::size_t n)
{
    std::vector<uchar> a(n);
    for (std::size_t i = 0; i < n; ++i)
        a[i] = static_cast<uchar>(px[i] >> 24);
    return a;
}

std::span<QRgb> pixels_of(QImage& img)
{
    // Loops' frames are whole images without padding: 4 bytes a pixel, rows back to back.
    return {reinterpret_cast<QRgb*>(img.bits()), static_cast<std::size_t>(img.width()) * img.height()};
}

// The pixels of `img` inside `rects`, row by row, and laid back the same way.
std::vector<QRgb> runs_of(const QImage& img, const std::vector<QRect>& rects)
{
    std::vector<QRgb> px;
    for (const QRect& r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y)) + r.x();
            px.insert(px.end(), row, row + r.width());
        }
    px.shrink_to_fit();
    return px;
}

void lay_runs(QImage& img, const std::vector<QRect>& rects, const std::vector<QRgb>& px)
{
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    const qsizetype stride = img.bytesPerLine() / 4;
    const QRgb* from = px.data();
    for (const QRect& r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y, from += r.width())
            std::memcpy(bits + y * stride + r.x(), from, static_cast<std::size_t>(r.width()) * sizeof(QRgb));
}

// Runs of kChangeTile-square tiles where two images of one size and format differ; a tile
// counts as changed when a pixel one beyond its edge did: scaled smoothly, the tile's
// pixels blend in their neighbours.
std::vector<QRect> changed_tiles(const QImage& a, const QImage& b, int t)
{
    std::vector<QRect> rects;
    const int w = a.width(), h = a.height();
    const int cols = (w + t - 1) / t;
    std::vector<char> changed(static_cast<std::size_t>(cols));
    for (int ty = 0; ty < h; ty += t) {
        std::fill(changed.begin(), changed.end(), 0);
        const int rows = std::min(t, h - ty);
        for (int y = std::max(0, ty - 1); y < std::min(h, ty + rows + 1); ++y) {
            const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int c = 0; c < cols; ++c) {
                if (changed[c]) continue;
                const int x0 = std::max(0, c * t - 1), x1 = std::min(w, c * t + t + 1);
                changed[c] = std::memcmp(la + x0, lb + x0, static_cast<std::size_t>(x1 - x0) * sizeof(QRgb)) != 0;
            }
        }
        // One rectangle per run of changed tiles along the row.
        for (int c = 0; c < cols;) {
            if (!changed[c]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < cols && changed[c]) ++c;
            rects.emplace_back(first * t, ty, std::min(c * t, w) - first * t, rows);
        }
    }
    return rects;
}

} // namespace

SpriteBank::SpriteBank(const QString& root, qint64 cache_bytes) : cache_budget_(cache_bytes)
{
    init_artwork_resources();
    load(root);
}

SpriteBank::~SpriteBank() = default;

void SpriteBank::load(const QString& root)
{
    // Folders first: what is actually there. Each is listed once, on the way to the first
    // window: asking after every frame file alone cost as much again as the rest.
    std::map<QString, QSet<QString>> listed;
    const QDir dir(root + QStringLiteral("/sprites"));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        listed[name] = names_in(dir.filePath(name));

    // The manifest's rows, by column name so that column order does not matter.
    std::map<QString, std::map<QString, QString>> rows;
    QFile manifest(root + QStringLiteral("/manifest.tsv"));
    if (manifest.open(QIODevice::ReadOnly)) {
        QStringList header;
        const QString all = QString::fromUtf8(manifest.readAll());
        for (QString line : all.split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\r'));
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (header.isEmpty()) {
                for (const QString& c : cells) header.push_back(c.trimmed().toLower());
                continue;
            }
            std::map<QString, QString> row;
            for (int i = 0; i < cells.size() && i < header.size(); ++i) row[header[i]] = cells[i].trimmed();
            const QString name = row[QStringLiteral("name")];
            if (!name.isEmpty()) rows[name] = std::move(row);
        }
    }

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
        Entry e;
        e.info.found = true;
        bool ok = false;
        const double frames = number(row, "frames", &ok);
        e.info.frames = ok && frames >= 1 ? static_cast<int>(frames) : std::max(1, count_frames(files));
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
        entries_[name.toStdString()] = std::move(e);
    }

    for (const auto& [name, files] : listed) {
        const int present = rows.count(name) ? 0 : count_frames(files);
        if (present == 0) continue;
        Entry e;
        e.info.found = true;
        e.info.frames = present;
        for (int f = 0; f < present; ++f) e.files.push_back(frame_path(root, name, f));
        const QSizeF s = svg_size(e.files.front());
        e.info.width = s.isEmpty() ? kDefaultSide : s.width();
        e.info.height = s.isEmpty() ? kDefaultSide : s.height();
        e.info.origin_x = e.info.width / 2;
        e.info.origin_y = e.info.height / 2;
        entries_[name.toStdString()] = std::move(e);
    }

    for (auto& [name, e] : entries_) {
        e.renderers.resize(e.files.size());
        e.tried.assign(e.files.size(), false);
    }
}

SpriteInfo SpriteBank::info(const std::string& name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? SpriteInfo{} : it->second.info;
}

std::vector<std::string> SpriteBank::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void SpriteBank::add_image(const std::string& name, const QImage& image)
{
    if (image.isNull()) return;
    Entry e;
    e.raster = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    e.raster.setDevicePixelRatio(1);
    const double w = e.raster.width(), h = e.raster.height();
    e.info = SpriteInfo{true, 1, w, h, w / 2, h / 2};
    e.files.push_back(QString());
    e.renderers.resize(1);
    e.tried.assign(1, true);
    entries_[name] = std::move(e);

    // Drop renderings of a replaced image.
    const std::string prefix = key_prefix(name);
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (it->key.compare(0, prefix.size(), prefix) == 0) {
            cache_bytes_used_ -= it->image.sizeInBytes();
            index_.erase(it->key);
            it = lru_.erase(it);
        } else {
            ++it;
        }
    }
    loops_.remove_if([&](const Loop& l) { return l.key.compare(0, prefix.size(), prefix) == 0; });
    warned_.erase(name);
    changes_.clear();
    ++revision_;
}

void SpriteBank::warn_once(const std::string& name, const char* what) const
{
    if (warned_.insert(name).second) qWarning("sprite %s: %s; drawing a placeholder", name.c_str(), what);
}

QSize SpriteBank::render_size(QSize pixels)
{
    double w = std::clamp(pixels.width(), 1, kMaxSide), h = std::clamp(pixels.height(), 1, kMaxSide);
    if (w * h > kMaxFramePixels) {
        const double k = std::sqrt(kMaxFramePixels / (w * h));
        w *= k;
        h *= k;
    }
    return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

QImage SpriteBank::frame_image(const std::string& name, int frame, QSize pixels, Color tint) const
{
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        warn_once(name, "unknown name");
        return {};
    }
    const Entry& e = it->second;
    if (frame < 0 || frame >= e.info.frames) {
        warn_once(name, "no such frame");
        return {};
    }
    const QSize px = render_size(pixels);
    if (loops(e, px)) {
        // Loops are kept untinted; a tint is laid on the frame asked for.
        Loop& l = loop_for(name, e, px);
        if (l.under) {
            lift_loop_off(l);
            ++l.lifts;
        }
        QImage img = loop_frame(l, e, frame, px);
        if (img.isNull()) warn_once(name, "frame file missing or unreadable");
        return img.isNull() || is_white(tint) ? img : tinted(img, tint);
    }
    const bool plain = is_white(tint);
    const std::string key = key_prefix(name) + std::to_string(frame) + size_and_tint(px, tint);
    if (const QImage* hit = cache_get(key)) return *hit;

    QImage img;
    if (plain) {
        img = render(e, frame, px);
        if (img.isNull()) {
            warn_once(name, "frame file missing or unreadable");
            return {};
        }
    } else {
        const QImage base = frame_image(name, frame, px);
        if (base.isNull()) return {};
        img = tinted(base, tint);
    }
    cache_put(key, img);
    return img;
}

QImage SpriteBank::frame_image_on(const std::string& name, int frame, QSize pixels, QRgb under) const
{
    under |= 0xff000000u;
    auto it = entries_.find(name);
    const QSize px = render_size(pixels);
    if (it == entries_.end() || frame < 0 || frame >= it->second.info.frames || !loops(it->second, px)) return {};
    const Entry& e = it->second;
    // Not made here: a loop is first built as it is, by frame_image().
    Loop* l = kept_loop(key_prefix(name) + size_and_tint(px, Color::white()));
    if (!l || (l->under && *l->under != under)) return {};
    if (!l->under) {
        if (!gone_round(*l) || l->lifts >= kMostLifts) return {};
        lay_loop_on(*l, under);
    }
    QImage img = loop_frame(*l, e, frame, px);
    // Rendering a frame took it off its colour: the caller lays this one itself.
    return l->under ? img : QImage();
}

bool SpriteBank::gone_round(const Loop& l)
{
    if (l.first_frame < 0 || l.current_frame < 0 || l.first.isNull() || l.current.isNull()) return false;
    return std::all_of(l.steps.begin(), l.steps.end(), [](const auto& s) { return s != nullptr; });
}

void SpriteBank::lay_loop_on(Loop& l, QRgb under)
{
    const bool shared = l.current.constBits() == l.first.constBits();
    l.first = l.first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    l.first_alpha = alpha_of(reinterpret_cast<const QRgb*>(l.first.constBits()),
                             static_cast<std::size_t>(l.first.width()) * l.first.height());
    lay_on(pixels_of(l.first), under);
    l.bytes += static_cast<qint64>(l.first_alpha.size());
    for (auto& s : l.steps) {
        s->alpha = alpha_of(s->pixels.data(), s->pixels.size());
        lay_on(s->pixels, under);
        if (s->undoable) {
            s->back_alpha = alpha_of(s->back.data(), s->back.size());
            lay_on(s->back, under);
        }
        l.bytes += static_cast<qint64>(s->alpha.size() + s->back_alpha.size());
    }
    if (shared) {
        l.current = l.first;
    } else {
        l.current = l.current.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        lay_on(pixels_of(l.current), under);
    }
    l.under = under;
}

void SpriteBank::lift_loop_off(Loop& l)
{
    if (!l.under) return;
    const QRgb under = *l.under;
    lift_off(pixels_of(l.first), l.first_alpha, under);
    l.bytes -= static_cast<qint64>(l.first_alpha.size());
    l.first_alpha = {};
    for (auto& s : l.steps) {
        if (!s) continue;
        lift_off(s->pixels, s->alpha, under);
        if (s->undoable) lift_off(s->back, s->back_alpha, under);
        l.bytes -= static_cast<qint64>(s->alpha.size() + s->back_alpha.size());
        s->alpha = {};
        s->back_alpha = {};
    }
    l.under.reset();
    // The frame last asked for, found again from the first along the steps: a loop is laid
    // on a colour only once every step is known.
    const int frame = l.current_frame;
    const int n = static_cast<int>(l.steps.size());
    l.current = l.first;
    l.current_frame = l.first_frame;
    while (l.current_frame != frame && n > 0) {
        const int next = (l.current_frame + 1) % n;
        const Step& s = *l.steps[static_cast<std::size_t>(next)];
        lay_runs(l.current, s.rects, s.pixels);
        l.current_frame = next;
    }
}

bool SpriteBank::loops(const Entry& e, QSize px)
{
    return e.raster.isNull() && e.info.frames >= kMinLoopFrames &&
           static_cast<qint64>(px.width()) * px.height() >= kMinLoopPixels;
}

SpriteBank::Loop* SpriteBank::kept_loop(const std::string& key) const
{
    auto it = std::find_if(loops_.begin(), loops_.end(), [&](const Loop& l) { return l.key == key; });
    if (it == loops_.end()) return nullptr;
    loops_.splice(loops_.begin(), loops_, it);
    loops_.front().used = true;
    return &loops_.front();
}

SpriteBank::Loop& SpriteBank::loop_for(const std::string& name, const Entry& e, QSize px) const
{
    const std::string key = key_prefix(name) + size_and_tint(px, Color::white());
    if (Loop* kept = kept_loop(key)) return *kept;
    loops_.emplace_front();
    loops_.front().key = key;
    loops_.front().steps.resize(static_cast<std::size_t>(e.info.frames));
    while (loops_.size() > kMaxLoops)
        loops_.pop_back();
    return loops_.front();
}

std::unique_ptr<SpriteBank::Step> SpriteBank::new_step(Loop& l, const QImage& from, const QImage& to)
{
    auto s = std::make_unique<Step>();
    s->rects = changed_tiles(from, to, kChangeTile);
    s->pixels = runs_of(to, s->rects);
    l.bytes += static_cast<qint64>(s->pixels.size() * sizeof(QRgb) + s->rects.size() * sizeof(QRect));
    return s;
}

QImage SpriteBank::loop_frame(Loop& l, const Entry& e, int frame, QSize px) const
{
    if (frame == l.current_frame) return l.current;
    const int n = e.info.frames;
    if (l.current_frame >= 0 && frame == (l.current_frame + 1) % n) {
        auto& step = l.steps[static_cast<std::size_t>(frame)];
        if (step) {
            // Moved on in place; copied first only while a caller still holds the frame before.
            lay_runs(l.current, step->rects, step->pixels);
        } else {
            lift_loop_off(l); // what is rendered is not laid on it
            QImage next = render(e, frame, px);
            if (next.isNull()) return {};
            step = new_step(l, l.current, next);
            l.current = std::move(next);
        }
        l.current_frame = frame;
        return l.current;
    }
    if (l.current_frame >= 0 && frame == (l.current_frame - 1 + n) % n) {
        // One step back: undone in place once the pixels it undoes are known, else the
        // frame is rendered and they are taken from it.
        auto& undo = l.steps[static_cast<std::size_t>(l.current_frame)];
        if (undo && undo->undoable) {
            lay_runs(l.current, undo->rects, undo->back);
        } else {
            lift_loop_off(l);
            QImage before = render(e, frame, px);
            if (before.isNull()) return {};
            if (!undo) undo = new_step(l, before, l.current);
            undo->back = runs_of(before, undo->rects);
            undo->undoable = true;
            l.bytes += static_cast<qint64>(undo->back.size() * sizeof(QRgb));
            l.current = std::move(before);
        }
        l.current_frame = frame;
        return l.current;
    }
    // A jump: from the first frame along the known steps, else rendered anew.
    bool known = l.first_frame >= 0;
    for (int k = l.first_frame; known && k != frame;) {
        k = (k + 1) % n;
        known = l.steps[static_cast<std::size_t>(k)] != nullptr;
    }
    if (known) {
        l.current = l.first;
        l.current_frame = l.first_frame;
        while (l.current_frame != frame) loop_frame(l, e, (l.current_frame + 1) % n, px);
        return l.current;
    }
    lift_loop_off(l);
    QImage img = render(e, frame, px);
    if (img.isNull()) return {};
    l.current = img;
    l.current_frame = frame;
    if (l.first_frame < 0) {
        l.first = img;
        l.first_frame = frame;
    }
    return l.current;
}

qint64 SpriteBank::cached_bytes() const
{
    qint64 bytes = cache_bytes_used_;
    for (const Loop& l : loops_) {
        bytes += l.bytes + l.first.sizeInBytes();
        if (l.current.constBits() != l.first.constBits()) bytes += l.current.sizeInBytes();
    }
    return bytes;
}

void SpriteBank::release_unused() const
{
    loops_.remove_if([](const Loop& l) { return !l.used; });
    for (Loop& l : loops_) {
        l.used = false;
        l.lifts = 0;
    }
}

QImage SpriteBank::placeholder_image(QSize pixels) const
{
    const QSize px = render_size(pixels);
    const std::string key = "\x1f#placeholder@" + std::to_string(px.width()) + 'x' + std::to_string(px.height());
    if (const QImage* hit = cache_get(key)) return *hit;
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = px.width(), h = px.height();
    const double pen = std::max(1.0, std::min(w, h) / 24);
    p.setPen(QPen(Qt::black, pen));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(pen / 2, pen / 2, w - pen, h - pen));
    p.end();
    cache_put(key, img);
    return img;
}

QImage SpriteBank::render(const Entry& e, int frame, QSize px) const
{
    if (!e.raster.isNull()) {
        if (e.raster.size() == px) return e.raster;
        return e.raster.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const auto f = static_cast<std::size_t>(frame);
    if (!e.tried[f]) {
        e.tried[f] = true;
        if (!e.files[f].isEmpty()) {
            auto r = std::make_unique<QSvgRenderer>(e.files[f]);
            if (r->isValid()) e.renderers[f] = std::move(r);
        }
    }
    if (!e.renderers[f]) return {};
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    e.renderers[f]->render(&p, QRectF(0, 0, px.width(), px.height()));
    ++renders_;
    return img;
}

SpriteBank::FrameChanges SpriteBank::frame_changes(const std::string& name, int frame_a, int frame_b, QSize pixels,
                                                  Color tint) const
{
    const QSize px = render_size(pixels);
    // A loop's next frame: its step, kept with the loop.
    if (auto it = entries_.find(name); it != entries_.end() && loops(it->second, px)) {
        const Entry& e = it->second;
        const int n = e.info.frames;
        if (frame_a >= 0 && frame_a < n && frame_b == (frame_a + 1) % n) {
            // Untinted: a tint changes no pixel that was alike.
            Loop& l = loop_for(name, e, px);
            if (!l.steps[static_cast<std::size_t>(frame_b)]) {
                if (loop_frame(l, e, frame_a, px).isNull()) return {};
                if (loop_frame(l, e, frame_b, px).isNull()) return {};
            }
            const Step* step = l.steps[static_cast<std::size_t>(frame_b)].get();
            if (!step) return {};
            return {true, px, step->rects};
        }
        // A few frames on (a frame not drawn in between): its known steps together, so
        // that the loop is not played from its first frame to find them.
        const int ahead = ((frame_b - frame_a) % n + n) % n;
        if (frame_a >= 0 && frame_a < n && ahead > 1 && ahead <= kMostStepsJoined) {
            Loop& l = loop_for(name, e, px);
            FrameChanges out{true, px, {}};
            for (int k = 1; k <= ahead && out.known; ++k) {
                const Step* step = l.steps[static_cast<std::size_t>((frame_a + k) % n)].get();
                if (step)
                    out.rects.insert(out.rects.end(), step->rects.begin(), step->rects.end());
                else
                    out.known = false;
            }
            if (out.known) return out;
        }
    }

    std::string key = key_prefix(name) + std::to_string(frame_a) + '>' + std::to_string(frame_b) +
                      size_and_tint(px, tint);
    if (auto it = changes_.find(key); it != changes_.end()) return it->second;

    const QImage a = frame_image(name, frame_a, pixels, tint);
    const QImage b = frame_image(name, frame_b, pixels, tint);
    FrameChanges out;
    if (a.isNull() || b.isNull() || a.size() != b.size() || a.format() != b.format()) return out;
    out.known = true;
    out.rendered = a.size();
    out.rects = changed_tiles(a, b, kChangeTile);
    // A long-running app animates only a few pictures; forget the rest now and then.
    if (changes_.size() >= 4096) changes_.clear();
    changes_.emplace(std::move(key), out);
    return out;
}

const QImage* SpriteBank::cache_get(const std::string& key) const
{
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->image;
}

void SpriteBank::cache_put(const std::string& key, const QImage& image) const
{
    lru_.push_front(Cached{key, image});
    index_[key] = lru_.begin();
    cache_bytes_used_ += image.sizeInBytes();
    // Keep at least the newest, even when it alone is over the budget.
    while (cache_bytes_used_ > cache_budget_ && lru_.size() > 1) {
        cache_bytes_used_ -= lru_.back().image.sizeInBytes();
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

} // namespace sky
