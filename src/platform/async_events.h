#pragma once
// Events that arrive from outside the loop and are delivered at its event point.

#include <map>
#include <string>

namespace sky {

struct DialogAnswer {
    int id = -1;
    bool accepted = false; // false: cancelled
    std::string text;
};

struct SensorReading {
    std::string sensor;                 // e.g. "pressure"
    std::map<std::string, double> values; // e.g. {"pressure", 1013.2} in hPa
};

struct ImageLoaded {
    int id = -1;
    bool ok = false;
    std::string sprite; // name under which the image can be drawn
};

} // namespace sky
