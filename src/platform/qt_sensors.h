#pragma once
// Device sensors through Qt Sensors. Names: "pressure" (hPa), "accelerometer", "gravity",
// "linear_acceleration" (m/s^2), "gyroscope" (deg/s), "magnetometer" (tesla), "rotation"
// (degrees), "light" (lux), "orientation" (Qt's face-orientation code), "ambient_temperature"
// (deg C), "proximity" (1 when near), "humidity" (per cent). Three-axis readings carry
// "x", "y", "z"; the others one value under the sensor's name.

#include "platform/devices.h"

#include <deque>
#include <map>
#include <memory>

class QSensor;

namespace sky {

class QtSensors final : public Sensors {
public:
    QtSensors();
    ~QtSensors() override;
    QtSensors(const QtSensors&) = delete;
    QtSensors& operator=(const QtSensors&) = delete;

    bool available(const std::string& sensor) const override;
    void start(const std::string& sensor) override;
    void stop(const std::string& sensor) override;
    std::vector<SensorReading> take_readings() override;

    // Readings kept between two frames; the oldest go first (fast sensors report at 100 Hz+).
    static constexpr std::size_t kMaxQueued = 256;

private:
    void on_reading(const std::string& name, QSensor& s);

    std::map<std::string, std::unique_ptr<QSensor>> running_;
    std::deque<SensorReading> readings_;
};

} // namespace sky
