#include "platform/software_blend.h"

#include "platform/kernels/pixel_math.h"
#include "platform/kernels/pixel_rows.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace sky {

namespace {

using pixel::mix256;
using pixel::over;
using pixel::scale255;

// What a row is laid over: the destination's own pixels, or (Solid) one opaque colour,
// as if the row had been filled with it first.
template <bool Solid> struct Under {
    quint32 color = 0;
};

// d = s over d along a row; with a < 255 the source is first scaled by a / 255.
template <bool Solid = false> void over_row(quint32* d, const quint32* s, int n, quint32 a = 255, Under<Solid> u = {})
{
    if constexpr (Solid)
        pixel_rows::over_on(d, s, n, a, u.color);
    else
        pixel_rows::over(d, s, n, a);
}

// d = (x and y mixed with one weight w on y) over d, scaled by a / 255 first when a < 255.
template <bool Solid>
void mix_over_row(quint32* d, const quint32* x, const quint32* y, int n, quint32 w, quint32 a, Under<Solid> u)
{
    if constexpr (Solid)
        pixel_rows::mix_over_on(d, x, y, n, w, a, u.color);
    else
        pixel_rows::mix_over(d, x, y, n, w, a);
}

quint32 alpha255(double opacity) { return static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)); }

bool usable(const QImage& dst)
{
    return dst.format() == QImage::Format_RGB32 || dst.format() == QImage::Format_ARGB32_Premultiplied;
}

// Rows by address arithmetic: QImage::scanLine() checks for sharing on every call.
template <class Byte, class Pixel> struct RowsOf {
    Byte* base;
    qsizetype stride;
    Pixel* operator[](int y) const { return reinterpret_cast<Pixel*>(base + y * stride); }
};
using Rows = RowsOf<uchar, quint32>;
using ConstRows = RowsOf<const uchar, const quint32>;
Rows rows(QImage& img) { return {img.bits(), img.bytesPerLine()}; }
ConstRows rows(const QImage& img) { return {img.constBits(), img.bytesPerLine()}; }

// Device pixels whose centres lie in [lo, hi): from ceil(lo - 0.5) up to ceil(hi - 0.5).
int first_centre(double lo) { return static_cast<int>(std::ceil(lo - 0.5)); }

} // namespace

void blend_fill(QImage& dst, const QRect& clip, const QRect& rect, QRgb color, double opacity)
{
    const quint32 a = alpha255(opacity);
    const QRect area = clip.intersected(rect).intersected(dst.rect());
    if (a == 0 || area.isEmpty() || !usable(dst)) return;
    const quint32 solid = color | 0xff000000u;
    const Rows out = rows(dst);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        quint32* d = out[y] + area.left();
        if (a == 255) {
            std::fill_n(d, area.width(), solid);
        } else {
            const quint32 s = scale255(solid, a);
            for (int i = 0; i < area.width(); ++i)
                d[i] = s + scale255(d[i], 255 - a);
        }
    }
}

namespace {

void fill_solid(const Rows& out, const QRect& r, quint32 solid)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(out[y] + r.left(), r.width(), solid);
}

// Fills what of `clip` lies outside `area` (which lies inside it, or is empty).
void fill_around(const Rows& out, const QRect& clip, const QRect& area, quint32 solid)
{
    if (area.isEmpty()) {
        fill_solid(out, clip, solid);
        return;
    }
    fill_solid(out, QRect(QPoint(clip.left(), clip.top()), QPoint(clip.right(), area.top() - 1)), solid);
    fill_solid(out, QRect(QPoint(clip.left(), area.bottom() + 1), QPoint(clip.right(), clip.bottom())), solid);
    fill_solid(out, QRect(QPoint(clip.left(), area.top()), QPoint(area.left() - 1, area.bottom())), solid);
    fill_solid(out, QRect(QPoint(area.right() + 1, area.top()), QPoint(clip.right(), area.bottom())), solid);
}

template <bool Solid>
void image_rows(QImage& dst, const QRect& clip, const QImage& src, QPoint at, double opacity, Under<Solid> u)
{
    const quint32 a = alpha255(opacity);
    if (!usable(dst)) return;
    const bool drawable = a != 0 && src.format() == QImage::Format_ARGB32_Premultiplied;
    const QRect area = drawable ? clip.intersected(QRect(at, src.size())).intersected(dst.rect()) : QRect();
    const Rows out = rows(dst);
    if constexpr (Solid) fill_around(out, clip.intersected(dst.rect()), area, u.color);
    if (area.isEmpty()) return;
    const ConstRows in = rows(src);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const quint32* s = in[y - at.y()] + (area.left() - at.x());
        quint32* d = out[y] + area.left();
        over_row<Solid>(d, s, area.width(), a, u);
    }
}

template <bool Solid>
void scaled_rows(QImage& dst, std::span<const QRect> clips, const QImage& src, const QRectF& target, double opacity,
                 Under<Solid> u)
{
    if (!usable(dst)) return;
    const quint32 a = alpha255(opacity);
    const Rows out = rows(dst);
    QRect covered;
    if (a != 0 && !src.isNull() && target.width() > 0 && target.height() > 0 &&
        src.format() == QImage::Format_ARGB32_Premultiplied)
        covered = QRect(QPoint(first_centre(target.left()), first_centre(target.top())),
                        QPoint(first_centre(target.right()) - 1, first_centre(target.bottom()) - 1))
                      .intersected(dst.rect());
    if constexpr (Solid)
        for (const QRect& clip : clips) {
            const QRect c = clip.intersected(dst.rect());
            fill_around(out, c, c.intersected(covered), u.color);
        }
    if (covered.isEmpty()) return;

    const int sw = src.width(), sh = src.height();
    const double kx = sw / target.width(), ky = sh / target.height();

    // Where a column or row samples: the near source pixel, the far one and its weight.
    struct Tap {
        int left, right;
        quint32 weight; // 0..256
    };
    auto tap = [](double u, int size) {
        if (u <= 0) return Tap{0, 0, 0};
        const int i = static_cast<int>(u);
        if (i >= size - 1) return Tap{size - 1, size - 1, 0};
        return Tap{i, i + 1, static_cast<quint32>(std::lround((u - i) * 256))};
    };

    // Twice the width exactly, from a whole pixel (a 1080-wide screen showing a picture
    // rendered at half size): the taps fall in a fixed pattern, with no lookups.
    const int offset = static_cast<int>(std::lround(target.left()));
    const bool doubled = target.width() == 2.0 * sw && target.left() == offset;
    const int width = covered.width();
    std::vector<int> left, right;
    std::vector<quint32> weight, lefts, rights;
    if (!doubled) {
        // Column taps once for the whole target; each clip takes its stretch of them.
        left.resize(static_cast<std::size_t>(width));
        right.resize(left.size());
        weight.resize(left.size());
        lefts.resize(left.size());
        rights.resize(left.size());
        for (int i = 0; i < width; ++i) {
            const Tap t = tap((covered.left() + i + 0.5 - target.left()) * kx - 0.5, sw);
            left[i] = t.left;
            right[i] = t.right;
            weight[i] = t.weight;
        }
    }

    // Source rows stretched to the clip's width first, the last two kept: going down,
    // each is mixed into the target rows around it before the next is needed.
    struct Stretched {
        int source_row = -1;
        int start = 0; // where the clip's first column is in px
        std::vector<quint32> px;
    };
    Stretched kept[2];
    kept[0].px.resize(static_cast<std::size_t>(width) + 2); // room for a doubled row starting at an odd column
    kept[1].px.resize(static_cast<std::size_t>(width) + 2);

    const ConstRows in = rows(src);
    for (const QRect& clip : clips) {
        const QRect area = clip.intersected(covered);
        if (area.isEmpty()) continue;
        const int o = area.left() - covered.left(), n = area.width();
        kept[0].source_row = kept[1].source_row = -1;
        int next_slot = 0;
        auto stretched = [&](int source_row) -> const quint32* {
            for (const Stretched& k : kept)
                if (k.source_row == source_row) return k.px.data() + k.start;
            Stretched& k = kept[next_slot];
            next_slot ^= 1;
            k.source_row = source_row;
            const quint32* line = in[source_row];
            if (doubled) {
                // Target column 2j mixes source j - 1 and j at 3/4 on j; 2j + 1 mixes j and
                // j + 1 at 1/4 on j + 1; edges repeat the edge pixel.
                const int c0 = area.left() - offset, j0 = c0 / 2, m = (c0 + n - 1) / 2 - j0 + 1;
                auto at = [&](int j) { return line[std::clamp(j, 0, sw - 1)]; };
                // Where every neighbour is inside the row the stretch runs straight off it,
                // both halves laid side by side; the row may start at an odd column.
                const int inner_from = std::max(0, 1 - j0), inner_to = std::min(m, sw - 1 - j0); // [from, to)
                quint32* px = k.px.data();
                auto edge = [&](int q) {
                    px[2 * q] = mix256(at(j0 + q - 1), at(j0 + q), 192);
                    px[2 * q + 1] = mix256(at(j0 + q), at(j0 + q + 1), 64);
                };
                for (int q = 0; q < std::min(inner_from, m); ++q)
                    edge(q);
                if (inner_to > inner_from)
                    pixel_rows::double_width(px + 2 * inner_from, line + j0 + inner_from, inner_to - inner_from);
                for (int q = std::max(inner_to, inner_from); q < m; ++q)
                    edge(q);
                k.start = c0 - 2 * j0;
                return k.px.data() + k.start;
            }
            for (int i = 0; i < n; ++i) {
                lefts[i] = line[left[o + i]];
                rights[i] = line[right[o + i]];
            }
            pixel_rows::mix_each(k.px.data(), lefts.data(), rights.data(), weight.data() + o, n);
            k.start = 0;
            return k.px.data();
        };
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const Tap r = tap((y + 0.5 - target.top()) * ky - 0.5, sh);
            const quint32* top = stretched(r.left);
            const quint32* bottom = stretched(r.right);
            quint32* d = out[y] + area.left();
            if (r.weight == 0) {
                over_row<Solid>(d, top, n, a, u);
                continue;
            }
            mix_over_row<Solid>(d, top, bottom, n, r.weight, a, u);
        }
    }
}

// A texel of a premultiplied image, transparent beyond its edges.
inline quint32 texel(const ConstRows& in, int w, int h, int x, int y)
{
    return x >= 0 && y >= 0 && x < w && y < h ? in[y][x] : 0u;
}

// Narrows [first, last) to the steps k at which a + k * d (16.16 fixed point) lies strictly
// between lo and hi, within [0, n).
void inside_steps(qint64 a, qint64 d, qint64 lo, qint64 hi, int n, int& first, int& last)
{
    if (d == 0) {
        if (a <= lo || a >= hi) first = last = 0;
        return;
    }
    double k0 = static_cast<double>(lo - a) / static_cast<double>(d);
    double k1 = static_cast<double>(hi - a) / static_cast<double>(d);
    if (k0 > k1) std::swap(k0, k1);
    first = std::max(first, static_cast<int>(std::clamp(std::floor(k0) + 1, 0.0, static_cast<double>(n))));
    last = std::min(last, static_cast<int>(std::clamp(std::ceil(k1), 0.0, static_cast<double>(n))));
}

} // namespace

void blend_image_transformed(QImage& dst, std::span<const QRect> clips, const QImage& src, const QTransform& to_src,
                             double opacity)
{
    const quint32 a = alpha255(opacity);
    if (a == 0 || src.isNull() || !usable(dst) || src.format() != QImage::Format_ARGB32_Premultiplied ||
        !to_src.isInvertible() || to_src.type() > QTransform::TxRotate)
        return;
    const int w = src.width(), h = src.height();
    // Every pixel a texel reaches: the source's corners mapped back, and a pixel more.
    const QRect reach = to_src.inverted().mapRect(QRectF(-1, -1, w + 2, h + 2)).toAlignedRect().intersected(dst.rect());
    if (reach.isEmpty()) return;
    constexpr double kOne = 65536; // 16.16 fixed point
    const qint64 du = std::llround(to_src.m11() * kOne), dv = std::llround(to_src.m12() * kOne);
    // A sample at (u, v) reads texels when -1 < u - 0.5 < w and -1 < v - 0.5 < h.
    const qint64 u_lo = std::llround(-0.5 * kOne), u_hi = std::llround((w + 0.5) * kOne);
    const qint64 v_lo = std::llround(-0.5 * kOne), v_hi = std::llround((h + 0.5) * kOne);
    const ConstRows in = rows(src);
    const Rows out = rows(dst);
    for (const QRect& clip : clips) {
        const QRect area = clip.intersected(reach);
        if (area.isEmpty()) continue;
        const int n = area.width();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QPointF start = to_src.map(QPointF(area.left() + 0.5, y + 0.5));
            const qint64 u0 = std::llround(start.x() * kOne), v0 = std::llround(start.y() * kOne);
            int first = 0, last = n;
            inside_steps(u0, du, u_lo, u_hi, n, first, last);
            inside_steps(v0, dv, v_lo, v_hi, n, first, last);
            quint32* d = out[y] + area.left();
            qint64 u = u0 + first * du - kOne / 2, v = v0 + first * dv - kOne / 2; // texel centres on whole numbers
            for (int k = first; k < last; ++k, u += du, v += dv) {
                const int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
                const quint32 wx = static_cast<quint32>((u & 0xffff) + 128) >> 8; // 0..256
                const quint32 wy = static_cast<quint32>((v & 0xffff) + 128) >> 8;
                quint32 p00, p10, p01, p11;
                if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
                    const quint32* r0 = in[y0] + x0;
                    const quint32* r1 = in[y0 + 1] + x0;
                    p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
                } else {
                    p00 = texel(in, w, h, x0, y0), p10 = texel(in, w, h, x0 + 1, y0);
                    p01 = texel(in, w, h, x0, y0 + 1), p11 = texel(in, w, h, x0 + 1, y0 + 1);
                }
                quint32 c;
                if (p00 == p10 && p00 == p01 && p00 == p11)
                    c = p00; // inside a flat area, or wholly clear
                else
                    c = mix256(mix256(p00, p10, wx), mix256(p01, p11, wx), wy);
                if (c == 0) continue;
                if (a != 255) c = scale255(c, a);
                d[k] = over(c, d[k]);
            }
        }
    }
}

void blend_image(QImage& dst, const QRect& clip, const QImage& src, QPoint at, double opacity)
{
    image_rows<false>(dst, clip, src, at, opacity, {});
}

void blend_image_on(QImage& dst, const QRect& clip, QRgb under, const QImage& src, QPoint at, double opacity)
{
    image_rows<true>(dst, clip, src, at, opacity, {under | 0xff000000u});
}

void lay_on(std::span<QRgb> pixels, QRgb under)
{
    // In place: each group of pixels is read before it is written.
    over_row<true>(pixels.data(), pixels.data(), static_cast<int>(pixels.size()), 255, {under | 0xff000000u});
}

void lift_off(std::span<QRgb> pixels, std::span<const uchar> alpha, QRgb under)
{
    // Laying added scale255(under, 255 - a) to every channel, alpha included (to 255),
    // and never carried over one: taken away, it leaves the pixel as it was.
    under |= 0xff000000u;
    const std::size_t n = std::min(pixels.size(), alpha.size());
    for (std::size_t i = 0; i < n; ++i)
        pixels[i] -= scale255(under, 255u - alpha[i]);
}

void blend_image_scaled(QImage& dst, const QRect& clip, const QImage& src, const QRectF& target, double opacity)
{
    blend_image_scaled(dst, std::span<const QRect>(&clip, 1), src, target, opacity);
}

void blend_image_scaled(QImage& dst, std::span<const QRect> clips, const QImage& src, const QRectF& target,
                        double opacity)
{
    scaled_rows<false>(dst, clips, src, target, opacity, {});
}

void blend_image_scaled_on(QImage& dst, std::span<const QRect> clips, QRgb under, const QImage& src,
                           const QRectF& target, double opacity)
{
    scaled_rows<true>(dst, clips, src, target, opacity, {under | 0xff000000u});
}

} // namespace sky
