#include "devtools/sensor_kinds.h"

namespace sky::devtools {

// The platform names are those of QtSensors; "temperature" (the device's own temperature)
// has no Qt sensor, so it reads as unavailable there.
const std::array<SensorKind, kSensorKinds> kSensorKindTable = {{
    {"Button_Gyroscope", "gyroscope", "Gyroscope", 3, {"X", "Y", "Z"}, "Gyroscope Unvalible", true},
    {"Button_RotationVector", "rotation", "RotationVector", 3, {"X", "Y", "Z"}, "RotationVector Unvalible", true},
    {"Button_Accelerometer", "accelerometer", "Accelerometer", 3, {"X", "Y", "Z"}, "Accelerometer Unvalible", true},
    {"Button_AmbientTemperature",
     "ambient_temperature",
     "AmbientTemperature",
     1,
     {"Value"},
     "AmbientTemperature Unvalible",
     true},
    {"Button_Gravity", "gravity", "Gravity", 3, {"X", "Y", "Z"}, "Gravity Unvalible", true},
    {"Button_Light", "light", "Light", 1, {"Value"}, "Light Unvalible", true},
    {"Button_LinearAcceleration",
     "linear_acceleration",
     "LinearAcceleration",
     3,
     {"X", "Y", "Z"},
     "LinearAccelearation Unvalible",
     true},
    {"Button_MagneticField", "magnetometer", "MagneticField", 3, {"X", "Y", "Z"}, "MagneticField Unvalible", true},
    {"Button_Orientation", "orientation", "Orientation", 3, {"X", "Y", "Z"}, "Orientation Unvalible", true},
    {"Button_Pressure", "pressure", "Pressure", 1, {"Value"}, "Pressure Unvalible", true},
    {"Button_Proximity", "proximity", "Proximity", 1, {"Value"}, "Proximity Unvalible", true},
    {"Button_RelativeHumidity", "humidity", "RelativeHumidity", 1, {"Value"}, "RelativeHumidity Unvalible", false},
    {"Button_Temperature", "temperature", "Temperature", 1, {"X"}, "Temperature Unvalible", true},
}};

const SensorKind* sensor_kind(const std::string& component)
{
    for (const SensorKind& k : kSensorKindTable)
        if (component == k.component) return &k;
    return nullptr;
}

std::optional<SensorEvent> sensor_event(const SensorReading& reading)
{
    const SensorKind* kind = nullptr;
    for (const SensorKind& k : kSensorKindTable)
        if (reading.sensor == k.sensor) kind = &k;
    if (!kind) return std::nullopt;
    SensorEvent e{kind->type, {}};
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
