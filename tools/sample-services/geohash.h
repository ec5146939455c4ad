#pragma once
// Geohash of a position (degrees), as the city service writes it in "location".

#include <QString>

QString geohash_encode(double latitude, double longitude, int length = 12);
