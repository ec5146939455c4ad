#pragma once
// Comparing pictures: the largest difference of any colour channel between two images,
// over a rectangle or the whole of them (256 when their sizes differ).

#include <QImage>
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

} // namespace sky::test
