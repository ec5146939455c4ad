#include "geohash.h"

QString geohash_encode(double latitude, double longitude, int length)
{
    static const char k_base32[] = "0123456789bcdefghjkmnpqrstuvwxyz";
    double lat_lo = -90, lat_hi = 90, lon_lo = -180, lon_hi = 180;
    QString out;
    bool even = true; // bits alternate, longitude first
    int bit = 0, ch = 0;
    while (out.size() < length) {
        if (even) {
            const double mid = (lon_lo + lon_hi) / 2;
            ch <<= 1;
            if (longitude >= mid) { ch |= 1; lon_lo = mid; } else { lon_hi = mid; }
        } else {
            const double mid = (lat_lo + lat_hi) / 2;
            ch <<= 1;
            if (latitude >= mid) { ch |= 1; lat_lo = mid; } else { lat_hi = mid; }
        }
        even = !even;
        if (++bit == 5) {
            out.append(QLatin1Char(k_base32[ch]));
            bit = 0;
            ch = 0;
        }
    }
    return out;
}
