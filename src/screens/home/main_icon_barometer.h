#pragma once
// The pressure gauge: the weather service's pressure, or the device's own barometer
// where it has one, graded every 15 frames.

#include "screens/home/gauge_grades.h"
#include "screens/home/main_gauge.h"

namespace sky::app {

// 1 when the device has a pressure sensor, else 0.
int device_has_barometer(Runtime& rt);

class MainIconBarometer final : public MainGauge {
public:
    static constexpr const char* kImage = "spr_barometer_base"; // dial at low, medium, high
    static constexpr const char* kSensor = "pressure";

    MainIconBarometer() : MainGauge("Pressure") {}

    void on_create() override;
    void on_timer(int index) override;
    void on_sensor(const SensorReading& reading) override;
    void on_draw(Canvas& canvas) override;
    // The sensor runs only while the home screen shows.
    void on_screen_leave() override { stop_sensor(); }
    void on_remove() override { stop_sensor(); }
    void on_app_end() override { stop_sensor(); }

    double pressure = 0; // hPa
    // A value to grade: the home place's weather, or a reading of the device's barometer.
    bool has_value = false;
    GaugeLevel level = GaugeLevel::medium;
    bool sensor_running = false;

private:
    void grade();
    void stop_sensor();
};

} // namespace sky::app
