#include "screens/home/main_icon_barometer.h"

#include "app/pressure_keeper.h"
#include "platform/canvas.h"
#include "weather/weather_text.h"

#include <cmath>
#include <numbers>

namespace sky::app {

int device_has_barometer(Runtime& rt) { return rt.sensors().available(MainIconBarometer::kSensor) ? 1 : 0; }

void MainIconBarometer::on_create()
{
    const int h = home_slot();
    pressure = h < 0 ? 0 : table()[h].location_pressure;
    has_value = home_has_weather();
    grade();
    timer[0] = kRefreshFrames;
}

void MainIconBarometer::on_timer(int index)
{
    if (index != 0) return;
    if (device_has_barometer(rt()) == 0) {
        const int h = home_slot();
        pressure = h < 0 ? 0 : table()[h].location_pressure;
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
    set_disc(has_value ? gauge_level_colour(level, true, st().pal) : gauge_no_weather_colour(st().pal));
    const PressureKeeper* keeper = rt().first<PressureKeeper>();
    arrow = keeper && has_value ? keeper->arrow() : weather::PressureArrow::none;
}

void MainIconBarometer::stop_sensor()
{
    if (!sensor_running) return;
    sensor_running = false;
    rt().sensors().stop(kSensor);
}

namespace {

// An arrow through (cx, cy) pointing at `degrees` (counter-clockwise from the right), its
// head at the tip; a second head behind the first for a fast fall.
void draw_arrow(Canvas& canvas, double cx, double cy, double degrees, bool double_head, Color c)
{
    const double a = degrees * std::numbers::pi / 180, dx = std::cos(a), dy = -std::sin(a);
    const double half = MainIconBarometer::kArrowHalf, head = MainIconBarometer::kArrowHead;
    const double w = MainIconBarometer::kArrowLine;
    canvas.line(cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half, c, w);
    const auto barbs = [&](double tip_x, double tip_y) {
        for (const double turn : {0.7, -0.7}) { // about 40 degrees each side of the shaft
            const double bx = dx * std::cos(turn) - dy * std::sin(turn), by = dx * std::sin(turn) + dy * std::cos(turn);
            canvas.line(tip_x, tip_y, tip_x - bx * head, tip_y - by * head, c, w);
        }
    };
    barbs(cx + dx * half, cy + dy * half);
    if (double_head) barbs(cx + dx * (half - 10), cy + dy * (half - 10));
}

} // namespace

Pos MainIconBarometer::arrow_centre(double x, double y, double grade_width)
{
    return {x + grade_width / 2 + kArrowGap + kArrowHalf, y + kGradeTop + 22}; // about the grade's middle
}

std::string MainIconBarometer::value_text(double hpa) { return std::to_string(weather::whole_number(hpa)) + " hPa"; }

void MainIconBarometer::on_draw(Canvas& canvas)
{
    if (!has_value) {
        draw_face(canvas);
        draw_no_value(canvas);
        return;
    }
    const char* text = pressure_text(level);
    draw_face(canvas);
    TextStyle t;
    t.points = 36;
    t.bold = true;
    t.color = text_col;
    t.halign = HAlign::center;
    canvas.text(x, y + kGradeTop, text, t);
    t.points = kValuePoints;
    t.bold = false;
    canvas.text(x, y + kValueTop, value_text(pressure), t);
    SpriteStyle dial;
    dial.scale_x = dial.scale_y = kDialScale;
    canvas.sprite(kImage, static_cast<int>(level), x, y - kDialRaise, dial);
    if (arrow == weather::PressureArrow::none) return;
    const Pos c = arrow_centre(x, y, rt().measure().text_width(text, 36, true));
    double degrees = 0;
    switch (arrow) {
    case weather::PressureArrow::rising: degrees = 45; break;
    case weather::PressureArrow::steady: degrees = 0; break;
    case weather::PressureArrow::falling: degrees = -45; break;
    case weather::PressureArrow::falling_fast: degrees = -90; break;
    case weather::PressureArrow::none: return;
    }
    draw_arrow(canvas, c.x, c.y, degrees, arrow == weather::PressureArrow::falling_fast, text_col);
}

std::string MainIconBarometer::value_in_words() const
{
    if (!has_value) return {};
    return value_text(pressure);
}

} // namespace sky::app
