#pragma once
// The pixel loops under software_blend, on rows of premultiplied 32-bit pixels
// (0xAARRGGBB), vectorised for the widest unit the CPU offers, chosen once at run time
// (SSE4, AVX2 or AVX-512 on x86-64, NEON or SVE on arm64). Free of Qt, so that they and
// their tests build alone, for another architecture too.
//
// n is a row's length in pixels; a is an opacity 0..255 that scales the source first; w is
// a weight 0..256 on y; `under` is an opaque colour laid under the source instead of the
// destination's pixels, which are then not read (d may be s). Every kernel gives the very
// pixels of its plain form in pixel_rows_reference.h, for valid premultiplied input.

#include <cstdint>

namespace sky::pixel_rows {

// d = s over d.
void over(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a);
// d = s over `under`.
void over_on(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under);
// out = x and y mixed with a weight per pixel (w[i], 0..256, on y[i]).
void mix_each(std::uint32_t* out, const std::uint32_t* x, const std::uint32_t* y, const std::uint32_t* w, int n);
// d = (x and y mixed with w on y) over d, or over `under`.
void mix_over(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
              std::uint32_t a);
void mix_over_on(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                 std::uint32_t a, std::uint32_t under);
// A row stretched to twice its width, sampled at the pixel centres: out[2q] mixes s[q - 1]
// and s[q] at 3/4 on s[q], out[2q + 1] mixes s[q] and s[q + 1] at 1/4 on s[q + 1], for q in
// [0, m); reads s[-1] to s[m].
void double_width(std::uint32_t* out, const std::uint32_t* s, int m);

// The name of the unit the kernels run on ("AVX2", "NEON", "SVE2", ...).
const char* target();

} // namespace sky::pixel_rows
