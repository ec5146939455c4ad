#pragma once
// Small value types shared by the runtime and the app.

#include <cmath>
#include <cstdint>

namespace sky {

// The handle of a drawing layer; -1 for none.
using LayerId = int;

// An RGB colour; channels 0..255 held as doubles so tweens can move them.
struct Color {
    double r = 0, g = 0, b = 0;

    constexpr Color() = default;
    constexpr Color(double red, double green, double blue) : r(red), g(green), b(blue) {}

    static constexpr Color white() { return {255, 255, 255}; }
    static constexpr Color black() { return {0, 0, 0}; }

    // Equal once rounded to whole channels, which is all a screen can show.
    bool same_as(const Color& o) const
    {
        return std::lround(r) == std::lround(o.r) && std::lround(g) == std::lround(o.g) &&
               std::lround(b) == std::lround(o.b);
    }
    friend bool operator==(const Color& a, const Color& b) = default;
};

// A colour channel as a screen byte: rounded and kept within 0..255.
inline int channel_byte(double v)
{
    const long n = std::lround(v);
    return n < 0 ? 0 : n > 255 ? 255 : static_cast<int>(n);
}

// Horizontal and vertical text alignment.
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// The logical canvas is always this wide; its height follows the window's aspect.
inline constexpr int kCanvasWidth = 1080;
inline constexpr int kDefaultCanvasHeight = 1920;

// Frames per second of the fixed-rate loop; tweens advance 1/kFrameRate s a frame.
inline constexpr int kFrameRate = 60;

} // namespace sky
