// Compiled once for every unit Highway targets (foreach_target re-includes this file);
// the calls at the end pick the best the CPU has, once, on the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/kernels/pixel_rows.cpp"
#include "platform/kernels/pixel_rows.h"

#include "platform/kernels/pixel_rows_reference.h"

#include <cstring>
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace sky::pixel_rows::HWY_NAMESPACE {

#if HWY_TARGET == HWY_SCALAR
// One lane at a time offers no gain (and HWY_SCALAR has no lanes of other widths): the
// plain forms. Taken on x86-64 without SSSE3 only.
void OverImpl(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a) { reference::over(d, s, n, a); }
void OverOnImpl(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under)
{
    reference::over_on(d, s, n, a, under);
}
void MixEachImpl(std::uint32_t* out, const std::uint32_t* x, const std::uint32_t* y, const std::uint32_t* w, int n)
{
    reference::mix_each(out, x, y, w, n);
}
void MixOverImpl(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                 std::uint32_t a)
{
    reference::mix_over(d, x, y, n, w, a);
}
void MixOverOnImpl(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                   std::uint32_t a, std::uint32_t under)
{
    reference::mix_over_on(d, x, y, n, w, a, under);
}
void DoubleWidthImpl(std::uint32_t* out, const std::uint32_t* s, int m) { reference::double_width(out, s, m); }
#else
namespace hn = hwy::HWY_NAMESPACE;
using D32 = hn::ScalableTag<std::uint32_t>;
using D16 = hn::Repartition<std::uint16_t, D32>;
using D8 = hn::Repartition<std::uint8_t, D32>;
using V32 = hn::Vec<D32>;
using V16 = hn::Vec<D16>;

// The channels are worked on two to a 32-bit pixel as in pixel_math.h, red and blue in the
// low bytes of its 16-bit halves, alpha and green in the high ones: no widening, so lanes
// keep their order on every vector width.

// A value per pixel (0..256) in both 16-bit halves of its lane.
HWY_INLINE V16 Pairs(V32 f) { return hn::BitCast(D16(), hn::Or(f, hn::ShiftLeft<16>(f))); }

// Every channel times a16 / 255, rounded to nearest; a16 is 0..255 in each 16-bit lane.
HWY_INLINE V32 Scale255(V32 x, V16 a16)
{
    const D16 d16;
    const V16 x16 = hn::BitCast(d16, x), half = hn::Set(d16, 128);
    V16 rb = hn::Add(hn::Mul(hn::And(x16, hn::Set(d16, 0x00ff)), a16), half);
    rb = hn::ShiftRight<8>(hn::Add(rb, hn::ShiftRight<8>(rb)));
    V16 ag = hn::Add(hn::Mul(hn::ShiftRight<8>(x16), a16), half);
    ag = hn::And(hn::Add(ag, hn::ShiftRight<8>(ag)), hn::Set(d16, 0xff00));
    return hn::BitCast(D32(), hn::Or(rb, ag));
}

// x and y mixed with weights v16 on x and w16 on y (v + w = 256), rounded down.
HWY_INLINE V32 Mix(V32 x, V32 y, V16 v16, V16 w16)
{
    const D16 d16;
    const V16 x16 = hn::BitCast(d16, x), y16 = hn::BitCast(d16, y), low = hn::Set(d16, 0x00ff);
    const V16 rb = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::And(x16, low), v16), hn::Mul(hn::And(y16, low), w16)));
    const V16 ag = hn::And(hn::Add(hn::Mul(hn::ShiftRight<8>(x16), v16), hn::Mul(hn::ShiftRight<8>(y16), w16)),
                           hn::Set(d16, 0xff00));
    return hn::BitCast(D32(), hn::Or(rb, ag));
}

// floor((a + b) / 2) in every channel, with no overflow.
HWY_INLINE V32 Half(V32 a, V32 b)
{
    const D8 d8;
    const auto a8 = hn::BitCast(d8, a), b8 = hn::BitCast(d8, b);
    return hn::BitCast(D32(), hn::Add(hn::And(a8, b8), hn::ShiftRight<1>(hn::Xor(a8, b8))));
}

// Mix at the weights a 2x stretch takes, from two halvings of all four channels at once:
// floor((x + 3y) / 4) is floor((floor((x + y) / 2) + y) / 2), exactly.
HWY_INLINE V32 MixThreeQuarters(V32 x, V32 y) { return Half(Half(x, y), y); }

HWY_INLINE V32 Over(V32 s, V32 d)
{
    const D32 d32;
    const V32 under = Scale255(d, Pairs(hn::Sub(hn::Set(d32, 255), hn::ShiftRight<24>(s))));
    return hn::BitCast(d32, hn::SaturatedAdd(hn::BitCast(D8(), s), hn::BitCast(D8(), under)));
}

// A vector of source pixels laid at d, scaled by a / 255 first when a < 255. Pictures are
// mostly empty or solid, and those need no arithmetic. With Solid, what lies under them
// is `under`, and d's own pixels are not read.
template <bool Solid> HWY_INLINE void Lay(std::uint32_t* d, V32 src, std::uint32_t a, V16 a16, V32 under)
{
    const D32 d32;
    if (a != 255) src = Scale255(src, a16);
    if (hn::AllTrue(d32, hn::Eq(src, hn::Zero(d32)))) {
        if constexpr (Solid) hn::StoreU(under, d32, d);
        return;
    }
    const V32 opaque = hn::Set(d32, 0xff000000u);
    if (hn::AllTrue(d32, hn::Eq(hn::And(src, opaque), opaque)))
        hn::StoreU(src, d32, d);
    else
        hn::StoreU(Over(src, Solid ? under : hn::LoadU(d32, d)), d32, d);
}

// A row's last pixels, fewer than a vector holds, are copied into a vector's worth of room
// (kRoom pixels, zero beyond them), worked on whole there and copied back: some ten times
// cheaper than pixel by pixel, and the very same pixels.
constexpr int kRoom = HWY_MAX_BYTES / 4 + 2;
struct Room {
    alignas(64) std::uint32_t px[2 * kRoom] = {};
    std::uint32_t* hold(const std::uint32_t* from, int count)
    {
        std::memcpy(px, from, static_cast<std::size_t>(count) * 4);
        return px;
    }
};
inline void give(std::uint32_t* to, const Room& r, int count)
{
    std::memcpy(to, r.px, static_cast<std::size_t>(count) * 4);
}

template <bool Solid>
HWY_INLINE void OverRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under)
{
    const D32 d32;
    const int lanes = static_cast<int>(hn::Lanes(d32));
    const V16 a16 = hn::Set(D16(), static_cast<std::uint16_t>(a));
    const V32 u = hn::Set(d32, under);
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        Lay<Solid>(d + i, hn::LoadU(d32, s + i), a, a16, u);
    if (const int r = n - i; r > 0) {
        Room src, dst;
        src.hold(s + i, r); // before d's pixels: d may be s
        if constexpr (!Solid) dst.hold(d + i, r);
        Lay<Solid>(dst.px, hn::Load(d32, src.px), a, a16, u);
        give(d + i, dst, r);
    }
}

void OverImpl(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a) { OverRow<false>(d, s, n, a, 0); }

void OverOnImpl(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under)
{
    OverRow<true>(d, s, n, a, under);
}

void MixEachImpl(std::uint32_t* out, const std::uint32_t* x, const std::uint32_t* y, const std::uint32_t* w, int n)
{
    const D32 d32;
    const int lanes = static_cast<int>(hn::Lanes(d32));
    const V32 full = hn::Set(d32, 256);
    auto one = [&](std::uint32_t* o, const std::uint32_t* xs, const std::uint32_t* ys, const std::uint32_t* ws) {
        const V32 w32 = hn::LoadU(d32, ws);
        hn::StoreU(Mix(hn::LoadU(d32, xs), hn::LoadU(d32, ys), Pairs(hn::Sub(full, w32)), Pairs(w32)), d32, o);
    };
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        one(out + i, x + i, y + i, w + i);
    if (const int r = n - i; r > 0) {
        Room xs, ys, ws, o;
        one(o.px, xs.hold(x + i, r), ys.hold(y + i, r), ws.hold(w + i, r));
        give(out + i, o, r);
    }
}

template <bool Solid, class MixFn>
HWY_INLINE void MixOverLoop(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t a,
                            std::uint32_t under, const MixFn& mix)
{
    const D32 d32;
    const int lanes = static_cast<int>(hn::Lanes(d32));
    const V16 a16 = hn::Set(D16(), static_cast<std::uint16_t>(a));
    const V32 u = hn::Set(d32, under);
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        Lay<Solid>(d + i, mix(hn::LoadU(d32, x + i), hn::LoadU(d32, y + i)), a, a16, u);
    if (const int r = n - i; r > 0) {
        Room xs, ys, dst;
        xs.hold(x + i, r);
        ys.hold(y + i, r);
        if constexpr (!Solid) dst.hold(d + i, r);
        Lay<Solid>(dst.px, mix(hn::Load(d32, xs.px), hn::Load(d32, ys.px)), a, a16, u);
        give(d + i, dst, r);
    }
}

// The rows of a 2x stretch mix at 1/4 and 3/4 only, which halvings give for less.
template <bool Solid>
HWY_INLINE void MixOverRow(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                           std::uint32_t a, std::uint32_t under)
{
    if (w == 192) return MixOverLoop<Solid>(d, x, y, n, a, under, [](V32 p, V32 q) { return MixThreeQuarters(p, q); });
    if (w == 64) return MixOverLoop<Solid>(d, x, y, n, a, under, [](V32 p, V32 q) { return MixThreeQuarters(q, p); });
    const D16 d16;
    const V16 v16 = hn::Set(d16, static_cast<std::uint16_t>(256 - w)),
              w16 = hn::Set(d16, static_cast<std::uint16_t>(w));
    MixOverLoop<Solid>(d, x, y, n, a, under, [&](V32 p, V32 q) { return Mix(p, q, v16, w16); });
}

void MixOverImpl(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                 std::uint32_t a)
{
    MixOverRow<false>(d, x, y, n, w, a, 0);
}

void MixOverOnImpl(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                   std::uint32_t a, std::uint32_t under)
{
    MixOverRow<true>(d, x, y, n, w, a, under);
}

void DoubleWidthImpl(std::uint32_t* out, const std::uint32_t* s, int m)
{
    const D32 d32;
    const int lanes = static_cast<int>(hn::Lanes(d32));
    // Source pixels q to q + lanes - 1 make output pixels 2q to 2q + 2 lanes - 1.
    auto one = [&](std::uint32_t* o, const std::uint32_t* at_q) {
        const V32 before = hn::LoadU(d32, at_q - 1), at = hn::LoadU(d32, at_q), after = hn::LoadU(d32, at_q + 1);
        hn::StoreInterleaved2(MixThreeQuarters(before, at), MixThreeQuarters(after, at), d32, o);
    };
    int q = 0;
    for (; q + lanes <= m; q += lanes)
        one(out + 2 * q, s + q);
    if (const int r = m - q; r > 0) {
        Room src, o;
        src.hold(s + q - 1, r + 2); // with the neighbours either side
        one(o.px, src.px + 1);
        give(out + 2 * q, o, 2 * r);
    }
}

#endif

std::int64_t TargetImpl() { return HWY_TARGET; }

} // namespace sky::pixel_rows::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace sky::pixel_rows {

HWY_EXPORT(OverImpl);
HWY_EXPORT(OverOnImpl);
HWY_EXPORT(MixEachImpl);
HWY_EXPORT(MixOverImpl);
HWY_EXPORT(MixOverOnImpl);
HWY_EXPORT(DoubleWidthImpl);
HWY_EXPORT(TargetImpl);

void over(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a)
{
    HWY_DYNAMIC_DISPATCH(OverImpl)(d, s, n, a);
}

void over_on(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under)
{
    HWY_DYNAMIC_DISPATCH(OverOnImpl)(d, s, n, a, under);
}

void mix_each(std::uint32_t* out, const std::uint32_t* x, const std::uint32_t* y, const std::uint32_t* w, int n)
{
    HWY_DYNAMIC_DISPATCH(MixEachImpl)(out, x, y, w, n);
}

void mix_over(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w, std::uint32_t a)
{
    HWY_DYNAMIC_DISPATCH(MixOverImpl)(d, x, y, n, w, a);
}

void mix_over_on(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                 std::uint32_t a, std::uint32_t under)
{
    HWY_DYNAMIC_DISPATCH(MixOverOnImpl)(d, x, y, n, w, a, under);
}

void double_width(std::uint32_t* out, const std::uint32_t* s, int m)
{
    HWY_DYNAMIC_DISPATCH(DoubleWidthImpl)(out, s, m);
}

const char* target() { return hwy::TargetName(HWY_DYNAMIC_DISPATCH(TargetImpl)()); }

} // namespace sky::pixel_rows
#endif
