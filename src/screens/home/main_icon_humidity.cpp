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
    humidity = h < 0 ? 0 : table().location_humidity[h];
    level = humidity_level(humidity);
    bg_col = gauge_level_colour(level, refreshed, st().pal);
}

void MainIconHumidity::on_draw(Canvas& canvas)
{
    draw_value_gauge(canvas, humidity_text(humidity), kImage, static_cast<int>(level));
}

} // namespace sky::app
