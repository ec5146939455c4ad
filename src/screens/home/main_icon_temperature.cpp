#include "screens/home/main_icon_temperature.h"

#include "app/pressure_keeper.h"
#include "platform/canvas.h"
#include "screens/home/gauge_grades.h"

namespace sky::app {

void MainIconTemperature::on_create() { read_slot(); }

void MainIconTemperature::on_update() { read_slot(); }

void MainIconTemperature::read_slot()
{
    const int h = home_slot();
    temperature = h < 0 ? 0 : temperature_whole(table()[h].location_temperature);
    has_weather = home_has_weather();
    set_disc(has_weather ? temperature_colour(temperature, st().pal) : gauge_no_weather_colour(st().pal));
    temp_max = temp_min = temperature;
    const PressureKeeper* keeper = rt().first<PressureKeeper>();
    if (!has_weather || !keeper) return;
    const weather::TemperatureRange range = weather::today_range(
        keeper->forecast(), table()[h].location_name, table()[h].location_temperature, rt().clock().unix_now());
    temp_max = range.high;
    temp_min = range.low;
}

void MainIconTemperature::on_draw(Canvas& canvas)
{
    draw_face(canvas);
    const std::string& units = st().temperature_units;
    TextStyle big;
    big.points = 72;
    big.bold = true;
    big.color = text_col;
    big.halign = HAlign::center;
    big.valign = VAlign::middle;
    canvas.text(x + 4, y - 20, has_weather ? temperature_text(temperature, units) : kNoValue, big);
    if (!has_weather) return;
    TextStyle small = big;
    small.points = 36;
    small.bold = false;
    canvas.text(x, y + 48, temperature_range_text(temp_max, temp_min, units), small);
}

std::string MainIconTemperature::value_in_words() const
{
    if (!has_weather) return {};
    const int shown = temperature_shown(temperature, st().temperature_units);
    return std::to_string(shown) + (shown == 1 || shown == -1 ? " degree" : " degrees");
}

} // namespace sky::app
