#pragma once
// The plain forms of the kernels in pixel_rows.h, pixel by pixel: what they are tested
// against, on every unit they run on.

#include <cstdint>

namespace sky::pixel_rows::reference {

void over(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a);
void over_on(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a, std::uint32_t under);
void mix_each(std::uint32_t* out, const std::uint32_t* x, const std::uint32_t* y, const std::uint32_t* w, int n);
void mix_over(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
              std::uint32_t a);
void mix_over_on(std::uint32_t* d, const std::uint32_t* x, const std::uint32_t* y, int n, std::uint32_t w,
                 std::uint32_t a, std::uint32_t under);
void double_width(std::uint32_t* out, const std::uint32_t* s, int m);

} // namespace sky::pixel_rows::reference
