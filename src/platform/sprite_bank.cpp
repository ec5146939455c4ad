#include "platform/sprite_bank.h"

#include "platform/sprite_manifest.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>
#include <algorithm>
#include <cmath>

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

} // namespace

SpriteBank::SpriteBank(const QString& root, qint64 cache_bytes) : cache_(cache_bytes)
{
    init_artwork_resources();
    for (auto& [name, source] : read_sprites(root)) {
        Entry e;
        e.info = source.info;
        e.files = std::move(source.files);
        e.renderers.resize(e.files.size());
        e.tried.assign(e.files.size(), false);
        entries_[name] = std::move(e);
    }
}

SpriteBank::~SpriteBank() = default;

SpriteInfo SpriteBank::info(const std::string& name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? SpriteInfo{} : it->second.info;
}

std::vector<std::string> SpriteBank::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_)
        out.push_back(name);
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
    cache_.drop_prefix(prefix);
    loops_.remove_if([&](const Kept& l) { return l.key.compare(0, prefix.size(), prefix) == 0; });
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
        Kept& l = loop_for(name, e, px);
        if (l.loop.under()) {
            l.loop.lift_off();
            ++l.lifts;
        }
        QImage img = l.loop.go_to(frame, renderer_of(e, px));
        if (img.isNull()) warn_once(name, "frame file missing or unreadable");
        return img.isNull() || is_white(tint) ? img : tinted(img, tint);
    }
    const bool plain = is_white(tint);
    const std::string key = key_prefix(name) + std::to_string(frame) + size_and_tint(px, tint);
    if (const QImage* hit = cache_.get(key)) return *hit;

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
    cache_.put(key, img);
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
    Kept* l = kept_loop(key_prefix(name) + size_and_tint(px, Color::white()));
    if (!l || (l->loop.under() && *l->loop.under() != under)) return {};
    if (!l->loop.under()) {
        if (!l->loop.gone_round() || l->lifts >= kMostLifts) return {};
        l->loop.lay_on(under);
    }
    QImage img = l->loop.go_to(frame, renderer_of(e, px));
    // Rendering a frame took it off its colour: the caller lays this one itself.
    return l->loop.under() ? img : QImage();
}

bool SpriteBank::loops(const Entry& e, QSize px)
{
    return e.raster.isNull() && e.info.frames >= kMinLoopFrames &&
           static_cast<qint64>(px.width()) * px.height() >= kMinLoopPixels;
}

SpriteBank::Kept* SpriteBank::kept_loop(const std::string& key) const
{
    auto it = std::find_if(loops_.begin(), loops_.end(), [&](const Kept& l) { return l.key == key; });
    if (it == loops_.end()) return nullptr;
    loops_.splice(loops_.begin(), loops_, it);
    loops_.front().used = true;
    return &loops_.front();
}

SpriteBank::Kept& SpriteBank::loop_for(const std::string& name, const Entry& e, QSize px) const
{
    const std::string key = key_prefix(name) + size_and_tint(px, Color::white());
    if (Kept* kept = kept_loop(key)) return *kept;
    loops_.push_front(Kept{key, PictureLoop(e.info.frames)});
    while (loops_.size() > kMaxLoops)
        loops_.pop_back();
    return loops_.front();
}

PictureLoop::Render SpriteBank::renderer_of(const Entry& e, QSize px) const
{
    return [this, &e, px](int frame) { return render(e, frame, px); };
}

qint64 SpriteBank::cached_bytes() const
{
    qint64 bytes = cache_.bytes();
    for (const Kept& l : loops_)
        bytes += l.loop.bytes();
    return bytes;
}

void SpriteBank::release_unused() const
{
    loops_.remove_if([](const Kept& l) { return !l.used; });
    for (Kept& l : loops_) {
        l.used = false;
        l.lifts = 0;
    }
}

QImage SpriteBank::placeholder_image(QSize pixels) const
{
    const QSize px = render_size(pixels);
    const std::string key = "\x1f#placeholder@" + std::to_string(px.width()) + 'x' + std::to_string(px.height());
    if (const QImage* hit = cache_.get(key)) return *hit;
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
    cache_.put(key, img);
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
            PictureLoop& l = loop_for(name, e, px).loop;
            if (!l.changes_into(frame_b)) {
                if (l.go_to(frame_a, renderer_of(e, px)).isNull()) return {};
                if (l.go_to(frame_b, renderer_of(e, px)).isNull()) return {};
            }
            const std::vector<QRect>* step = l.changes_into(frame_b);
            if (!step) return {};
            return {true, px, *step};
        }
        // A few frames on (a frame not drawn in between): its known steps together, so
        // that the loop is not played from its first frame to find them.
        const int ahead = ((frame_b - frame_a) % n + n) % n;
        if (frame_a >= 0 && frame_a < n && ahead > 1 && ahead <= kMostStepsJoined) {
            const PictureLoop& l = loop_for(name, e, px).loop;
            FrameChanges out{true, px, {}};
            for (int k = 1; k <= ahead && out.known; ++k) {
                if (const std::vector<QRect>* step = l.changes_into((frame_a + k) % n))
                    out.rects.insert(out.rects.end(), step->begin(), step->end());
                else
                    out.known = false;
            }
            if (out.known) return out;
        }
    }

    std::string key =
        key_prefix(name) + std::to_string(frame_a) + '>' + std::to_string(frame_b) + size_and_tint(px, tint);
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

} // namespace sky
