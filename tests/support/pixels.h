#pragma once
// Comparing pictures: the largest difference of any colour channel between two images,
// over a rectangle or the whole of them (256 when their sizes differ).

#include "platform/types.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace sky::test {

inline int largest_difference(const QImage& a, const QImage& b, const QRect& within)
{
    if (a.size() != b.size()) return 256;
    int worst = 0;
    const QRect r = within.intersected(a.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

inline int largest_difference(const QImage& a, const QImage& b) { return largest_difference(a, b, a.rect()); }

// The share of pixels (0..1) whose colour differs by more than the tolerance in a channel
// (1 when the sizes differ).
inline double share_differing(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size() || a.isNull()) return 1;
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                 std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return static_cast<double>(n) / (static_cast<double>(a.width()) * a.height());
}

// Whether the pixel at (x, y) has the colour, each channel within the tolerance.
inline ::testing::AssertionResult pixel_near(const QImage& img, int x, int y, Color want, int tolerance)
{
    const QColor c = img.pixelColor(x, y);
    if (std::abs(c.red() - channel_byte(want.r)) <= tolerance &&
        std::abs(c.green() - channel_byte(want.g)) <= tolerance &&
        std::abs(c.blue() - channel_byte(want.b)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << c.red() << "," << c.green() << ","
                                         << c.blue() << ", not " << want.r << "," << want.g << "," << want.b;
}

} // namespace sky::test
