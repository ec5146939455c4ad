#include "screens/home/main_icon_barometer.h"

#include "platform/canvas.h"

#include <cmath>

namespace sky::app {

int device_has_barometer(Runtime& rt) { return rt.sensors().available(MainIconBarometer::kSensor) ? 1 : 0; }

void MainIconBarometer::on_create()
{
    const int h = home_slot();
    pressure = h < 0 ? 0 : table().location_pressure[h];
    has_value = home_has_weather();
    grade();
    timer[0] = kRefreshFrames;
}

void MainIconBarometer::on_timer(int index)
{
    if (index != 0) return;
    if (device_has_barometer(rt()) == 0) {
        const int h = home_slot();
        pressure = h < 0 ? 0 : table().location_pressure[h];
        has_value = home_has_weather();
    } else if (!sensor_running) {
        rt().sensors().start(kSensor);
        sensor_running = true;
    }
    grade();
    timer[0] = kRefreshFrames;
}

void MainIconBarometer::on_sensor(const SensorReading& reading)
{
    if (reading.sensor != kSensor) return;
    auto it = reading.values.find(kSensor);
    // A broken reading must not stick on the dial.
    if (it != reading.values.end() && std::isfinite(it->second)) {
        pressure = it->second;
        has_value = true;
    }
}

void MainIconBarometer::grade()
{
    level = pressure_level(pressure);
    bg_col = has_value ? gauge_level_colour(level, true, st().pal) : gauge_no_weather_colour(st().pal);
}

void MainIconBarometer::stop_sensor()
{
    if (!sensor_running) return;
    sensor_running = false;
    rt().sensors().stop(kSensor);
}

void MainIconBarometer::on_draw(Canvas& canvas)
{
    if (!has_value) {
        draw_face(canvas);
        draw_no_value(canvas);
        return;
    }
    draw_value_gauge(canvas, pressure_text(level), kImage, static_cast<int>(level));
}

} // namespace sky::app
