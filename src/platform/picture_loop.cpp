#include "platform/picture_loop.h"

#include "platform/software_blend.h"
#include "platform/tile_mask.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace sky {

namespace {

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

} // namespace

std::vector<QRect> changed_tiles(const QImage& a, const QImage& b, int t)
{
    const int w = a.width(), h = a.height();
    TileMask changed(a.size(), t);
    for (int row = 0; row < changed.rows(); ++row) {
        const int ty = row * t, rows = std::min(t, h - ty);
        for (int y = std::max(0, ty - 1); y < std::min(h, ty + rows + 1); ++y) {
            const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int c = 0; c < changed.cols(); ++c) {
                if (changed.test(c, row)) continue;
                const int x0 = std::max(0, c * t - 1), x1 = std::min(w, c * t + t + 1);
                changed.set(c, row,
                            std::memcmp(la + x0, lb + x0, static_cast<std::size_t>(x1 - x0) * sizeof(QRgb)) != 0);
            }
        }
    }
    return changed.runs();
}

PictureLoop::PictureLoop(int frames) : steps_(static_cast<std::size_t>(std::max(1, frames))) {}

void PictureLoop::reset()
{
    const int n = frames();
    *this = PictureLoop(n);
}

const std::vector<QRect>* PictureLoop::changes_into(int frame) const
{
    if (frame < 0 || frame >= frames()) return nullptr;
    const Step* s = steps_[static_cast<std::size_t>(frame)].get();
    return s ? &s->rects : nullptr;
}

bool PictureLoop::gone_round() const
{
    if (first_frame_ < 0 || current_frame_ < 0 || first_.isNull() || current_.isNull()) return false;
    return std::all_of(steps_.begin(), steps_.end(), [](const auto& s) { return s != nullptr; });
}

qint64 PictureLoop::bytes() const
{
    qint64 b = step_bytes_ + first_.sizeInBytes();
    if (current_.constBits() != first_.constBits()) b += current_.sizeInBytes();
    return b;
}

void PictureLoop::lay_on(QRgb under)
{
    if (under_) lift_off();
    const bool shared = current_.constBits() == first_.constBits();
    first_ = first_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    first_alpha_ = alpha_of(reinterpret_cast<const QRgb*>(first_.constBits()),
                            static_cast<std::size_t>(first_.width()) * first_.height());
    sky::lay_on(pixels_of(first_), under);
    step_bytes_ += static_cast<qint64>(first_alpha_.size());
    for (auto& s : steps_) {
        if (!s) continue;
        s->alpha = alpha_of(s->pixels.data(), s->pixels.size());
        sky::lay_on(s->pixels, under);
        if (s->undoable) {
            s->back_alpha = alpha_of(s->back.data(), s->back.size());
            sky::lay_on(s->back, under);
        }
        step_bytes_ += static_cast<qint64>(s->alpha.size() + s->back_alpha.size());
    }
    if (shared) {
        current_ = first_;
    } else {
        current_ = current_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        sky::lay_on(pixels_of(current_), under);
    }
    under_ = under;
}

void PictureLoop::lift_off()
{
    if (!under_) return;
    const QRgb under = *under_;
    sky::lift_off(pixels_of(first_), first_alpha_, under);
    step_bytes_ -= static_cast<qint64>(first_alpha_.size());
    first_alpha_ = {};
    for (auto& s : steps_) {
        if (!s) continue;
        sky::lift_off(s->pixels, s->alpha, under);
        if (s->undoable) sky::lift_off(s->back, s->back_alpha, under);
        step_bytes_ -= static_cast<qint64>(s->alpha.size() + s->back_alpha.size());
        s->alpha = {};
        s->back_alpha = {};
    }
    under_.reset();
    // The current frame, found again from the first along the steps: a loop is laid on a
    // colour only once every step is known.
    const int frame = current_frame_;
    const int n = frames();
    current_ = first_;
    current_frame_ = first_frame_;
    while (current_frame_ != frame && n > 0) {
        const int next = (current_frame_ + 1) % n;
        const Step& s = *steps_[static_cast<std::size_t>(next)];
        lay_runs(current_, s.rects, s.pixels);
        current_frame_ = next;
    }
}

std::unique_ptr<PictureLoop::Step> PictureLoop::new_step(const QImage& from, const QImage& to)
{
    auto s = std::make_unique<Step>();
    s->rects = changed_tiles(from, to, kChangeTile);
    s->pixels = runs_of(to, s->rects);
    step_bytes_ += static_cast<qint64>(s->pixels.size() * sizeof(QRgb) + s->rects.size() * sizeof(QRect));
    return s;
}

QImage PictureLoop::step(int by, const Render& render)
{
    const int n = frames();
    if (current_frame_ < 0) return go_to(((by % n) + n) % n, render);
    return go_to(((current_frame_ + by) % n + n) % n, render);
}

QImage PictureLoop::go_to(int frame, const Render& render)
{
    const int n = frames();
    if (frame < 0 || frame >= n) return {};
    if (frame == current_frame_) return current_;
    if (current_frame_ >= 0 && frame == (current_frame_ + 1) % n) {
        auto& step = steps_[static_cast<std::size_t>(frame)];
        if (step) {
            // Moved on in place; copied first only while a caller still holds the frame before.
            lay_runs(current_, step->rects, step->pixels);
        } else {
            lift_off(); // what is rendered is not laid on it
            QImage next = render(frame);
            if (next.isNull()) return {};
            step = new_step(current_, next);
            current_ = std::move(next);
        }
        current_frame_ = frame;
        return current_;
    }
    if (current_frame_ >= 0 && frame == (current_frame_ - 1 + n) % n) {
        // One step back: undone in place once the pixels it undoes are known, else the
        // frame is rendered and they are taken from it.
        auto& undo = steps_[static_cast<std::size_t>(current_frame_)];
        if (undo && undo->undoable) {
            lay_runs(current_, undo->rects, undo->back);
        } else {
            lift_off();
            QImage before = render(frame);
            if (before.isNull()) return {};
            if (!undo) undo = new_step(before, current_);
            undo->back = runs_of(before, undo->rects);
            undo->undoable = true;
            step_bytes_ += static_cast<qint64>(undo->back.size() * sizeof(QRgb));
            current_ = std::move(before);
        }
        current_frame_ = frame;
        return current_;
    }
    // A jump: from the first frame along the known steps, else rendered anew.
    bool known = first_frame_ >= 0;
    for (int k = first_frame_; known && k != frame;) {
        k = (k + 1) % n;
        known = steps_[static_cast<std::size_t>(k)] != nullptr;
    }
    if (known) {
        current_ = first_;
        current_frame_ = first_frame_;
        while (current_frame_ != frame)
            go_to((current_frame_ + 1) % n, render);
        return current_;
    }
    lift_off();
    QImage img = render(frame);
    if (img.isNull()) return {};
    current_ = img;
    current_frame_ = frame;
    if (first_frame_ < 0) {
        first_ = img;
        first_frame_ = frame;
    }
    return current_;
}

} // namespace sky
