#pragma once
// The pressure gauge: the weather service's pressure, or the device's own barometer
// where it has one, graded every 15 frames; beside the grade an arrow says where the
// pressure went over the last 3 hours (none while that is unknown), and under the grade
// the value itself in hPa, for those who watch the number.

#include "app/choreo.h"
#include "screens/home/gauge_grades.h"
#include "screens/home/main_gauge.h"
#include "weather/pressure_trend.h"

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
    weather::PressureArrow arrow = weather::PressureArrow::none;
    bool sensor_running = false;

    // The arrow's centre, px, beside the grade text of this width.
    static Pos arrow_centre(double x, double y, double grade_width);
    // The grade's top and the hPa line's, px below the centre, and the dial drawn smaller
    // and higher, so that both lines fit between the dial and the label pill.
    static constexpr double kGradeTop = 2;
    static constexpr double kValueTop = 53;
    static constexpr double kValuePoints = 21;
    static constexpr double kDialScale = 0.8;
    static constexpr double kDialRaise = 22; // px
    // "1012 hPa", the value to the nearest whole hPa.
    static std::string value_text(double hpa);
    // Small enough that beside "HIGH" it stays well inside the disc.
    static constexpr double kArrowHalf = 13;  // px from the centre to the tip
    static constexpr double kArrowHead = 10;  // px of each barb
    static constexpr double kArrowGap = 6;    // px between the grade and the arrow
    static constexpr double kArrowLine = 5;   // px

private:
    void grade();
    void stop_sensor();
};

} // namespace sky::app
