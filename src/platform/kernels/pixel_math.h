#pragma once
// One premultiplied pixel's arithmetic, the plain form every vector kernel rounds like.
// Pixels are four 8-bit channels in a 32-bit word (0xAARRGGBB); the forms below work on
// two channels at a time, red with blue and alpha with green, each in its own 16 bits.

#include <cstdint>

namespace sky::pixel {

constexpr std::uint32_t kLow = 0x00ff00ffu;

// Every channel times a / 255, rounded to nearest; a is 0..255.
inline std::uint32_t scale255(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t rb = (x & kLow) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
    std::uint32_t ag = ((x >> 8) & kLow) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & kLow)) & ~kLow;
    return rb | ag;
}

// x and y mixed with weight w / 256 on y, rounded down; w is 0..256.
inline std::uint32_t mix256(std::uint32_t x, std::uint32_t y, std::uint32_t w)
{
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((x & kLow) * v + (y & kLow) * w) >> 8) & kLow;
    const std::uint32_t ag = (((x >> 8) & kLow) * v + ((y >> 8) & kLow) * w) & ~kLow;
    return rb | ag;
}

// Premultiplied source over destination; exact for an opaque or an empty source.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) { return s + scale255(d, 255 - (s >> 24)); }

} // namespace sky::pixel
