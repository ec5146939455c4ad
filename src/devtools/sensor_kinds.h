#pragma once
// The thirteen sensor kinds of the sensor test panel, and the translation of a platform
// reading into the panel's event form: a type name with the reading under "X", "Y", "Z"
// or "Value".

#include "platform/async_events.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace sky::devtools {

struct SensorKind {
    const char* component;           // "Button_Gyroscope"
    const char* sensor;              // the platform's sensor name, "gyroscope"
    const char* type;                // the event type name, "Gyroscope"
    int boxes;                       // 1 or 3
    std::array<const char*, 3> keys; // event keys of the boxes, in order
    const char* unavailable;         // the message when the device lacks the sensor
};

inline constexpr int kSensorKinds = 13;
extern const std::array<SensorKind, kSensorKinds> kSensorKindTable;

struct SensorEvent {
    std::string type;                     // "Gyroscope"
    std::map<std::string, double> values; // "X", "Y", "Z" or "Value"
};

// A platform reading as the panel sees it. Axes "x", "y", "z" become "X", "Y", "Z"; a
// one-value reading goes under the kind's first key. Nothing for a sensor the panel lacks.
std::optional<SensorEvent> sensor_event(const SensorReading& reading);

} // namespace sky::devtools
