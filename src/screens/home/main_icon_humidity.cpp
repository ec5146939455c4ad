#include "screens/home/main_icon_humidity.h"

#include "platform/canvas.h"

namespace sky::app {

void MainIconHumidity::on_create()
{
    read_slot();
    timer[0] = kRefreshFrames;
}

void MainIconHumidity::on_timer(int index)
{
    if (index != 0) return;
    refreshed = true;
    read_slot();
    timer[0] = kRefreshFrames;
}

void MainIconHumidity::read_slot()
{
    const int h = home_slot();
    humidity = h < 0 ? 0 : table()[h].location_humidity;
    level = humidity_level(humidity);
    has_weather = home_has_weather();
    set_disc(has_weather ? gauge_level_colour(level, refreshed, st().pal) : gauge_no_weather_colour(st().pal));
}

void MainIconHumidity::on_draw(Canvas& canvas)
{
    if (!has_weather) {
        draw_face(canvas);
        draw_no_value(canvas);
        return;
    }
    draw_value_gauge(canvas, humidity_text(humidity), kImage, static_cast<int>(level));
}

std::string MainIconHumidity::value_in_words() const
{
    if (!home_has_weather()) return {};
    return humidity_text(humidity);
}

} // namespace sky::app
