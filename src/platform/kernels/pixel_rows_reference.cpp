#include "platform/kernels/pixel_rows_reference.h"

#include "platform/kernels/pixel_math.h"

namespace sky::pixel_rows::reference {

using pixel::mix256;
using pixel::scale255;

namespace {
inline std::uint32_t faded(std::uint32_t s, std::uint32_t a) { return a == 255 ? s : scale255(s, a); }
} // namespace

void over(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a)
{
    for (int i = 0; i < n; ++i)
        d[i] = pixel::over(faded(s[i], a), d[i]);
}

void over_on(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under)
{
    for (int i = 0; i < n; ++i)
        d[i] = pixel::over(faded(s[i], a), under);
}

void mix_each(std::uint32_t* out, const std::uint32_t* x, const std::uint32_t* y, const std::uint32_t* w, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = mix256(x[i], y[i], w[i]);
}

void mix_over(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w, std::uint32_t a)
{
    for (int i = 0; i < n; ++i)
        d[i] = pixel::over(faded(mix256(x[i], y[i], w), a), d[i]);
}

void mix_over_on(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                 std::uint32_t a, std::uint32_t under)
{
    for (int i = 0; i < n; ++i)
        d[i] = pixel::over(faded(mix256(x[i], y[i], w), a), under);
}

void double_width(std::uint32_t* out, const std::uint32_t* s, int m)
{
    for (int q = 0; q < m; ++q) {
        out[2 * q] = mix256(s[q - 1], s[q], 192);
        out[2 * q + 1] = mix256(s[q], s[q + 1], 64);
    }
}

} // namespace sky::pixel_rows::reference
