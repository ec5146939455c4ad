/*
 * Holds the sensor table and turns a platform reading into a panel event. The reading's sensor
 * name selects a table row, which supplies the event type and, for a reading keyed by the sensor's
 * own name, the key to store it under. Sensor names must stay distinct, as the search keeps the
 * last match.
 */
#include "devtools/sensor_kinds.h"

namespace sky::devtools {

// The platform names are those of QtSensors; "temperature" (the device's own temperature)
// has no Qt sensor, so it reads as unavailable there.
const std::array<SensorKind, kSensorKinds> kSensorKindTable = {{
    {"Button_Gyroscope", "gyroscope", "Gyroscope", 3, {"X", "Y", "Z"}, "Gyroscope Unvalible"},
    {"Button_RotationVector", "rotation", "RotationVector", 3, {"X", "Y", "Z"}, "RotationVector Unvalible"},
    {"Button_Accelerometer", "accelerometer", "Accelerometer", 3, {"X", "Y", "Z"}, "Accelerometer Unvalible"},
    {"Button_AmbientTemperature",
     "ambient_temperature",
     "AmbientTemperature",
     1,
     {"Value"},
     "AmbientTemperature Unvalible"},
    {"Button_Gravity", "gravity", "Gravity", 3, {"X", "Y", "Z"}, "Gravity Unvalible"},
    {"Button_Light", "light", "Light", 1, {"Value"}, "Light Unvalible"},
    {"Button_LinearAcceleration",
     "linear_acceleration",
     "LinearAcceleration",
     3,
     {"X", "Y", "Z"},
     "LinearAccelearation Unvalible"},
    {"Button_MagneticField", "magnetometer", "MagneticField", 3, {"X", "Y", "Z"}, "MagneticField Unvalible"},
    {"Button_Orientation", "orientation", "Orientation", 3, {"X", "Y", "Z"}, "Orientation Unvalible"},
    {"Button_Pressure", "pressure", "Pressure", 1, {"Value"}, "Pressure Unvalible"},
    {"Button_Proximity", "proximity", "Proximity", 1, {"Value"}, "Proximity Unvalible"},
    {"Button_RelativeHumidity", "humidity", "RelativeHumidity", 1, {"Value"}, "RelativeHumidity Unvalible"},
    {"Button_Temperature", "temperature", "Temperature", 1, {"X"}, "Temperature Unvalible"},
}};

std::optional<SensorEvent> sensor_event(const SensorReading& reading)
{
    const SensorKind* kind = nullptr;
    for (const SensorKind& k : kSensorKindTable)
        if (reading.sensor == k.sensor) kind = &k;
    // Below this line kind is not null and points into the static table.
    if (!kind) return std::nullopt;
    SensorEvent e{kind->type, {}};
    // Keys other than x, y, z and the sensor's own name are dropped. A light reading with light =
    // 300 becomes a Light event with Value = 300; for temperature the first key is X, so its value
    // lands there.
    for (const auto& [key, value] : reading.values) {
        if (key == "x")
            e.values["X"] = value;
        else if (key == "y")
            e.values["Y"] = value;
        else if (key == "z")
            e.values["Z"] = value;
        else if (key == reading.sensor)
            e.values[kind->keys[0]] = value;
    }
    return e;
}

} // namespace sky::devtools
