#include "screens/home/main_icon_windspeed.h"

#include "app/text_contrast.h"
#include "platform/canvas.h"

namespace sky::app {

namespace {

constexpr double kLoopSpeed = 0.5; // frames per frame

} // namespace

void MainIconWindspeed::on_create()
{
    image = kImage;
    image_speed = kLoopSpeed;
    image_loops = true; // held by Reduced Motion
    read_slot();
    timer[0] = kRefreshFrames;
}

void MainIconWindspeed::on_timer(int index)
{
    if (index != 0) return;
    refreshed = true;
    read_slot();
    mark_changed();
    timer[0] = kRefreshFrames;
}

void MainIconWindspeed::read_slot()
{
    const int h = home_slot();
    windspeed = h < 0 ? 0 : table()[h].location_wind_speed;
    level = windspeed_level(windspeed);
    has_weather = home_has_weather();
    set_disc(has_weather ? gauge_level_colour(level, refreshed, st().pal) : gauge_no_weather_colour(st().pal));
    number_col = readable_on(bg_col, refreshed ? st().pal.col_base_dark : Color::white());
}

void MainIconWindspeed::on_draw(Canvas& canvas)
{
    draw_face(canvas);
    if (!has_weather) {
        draw_no_value(canvas);
        return;
    }
    canvas.sprite(image, static_cast<int>(image_index), x, y, SpriteStyle{});
    const WindspeedShown shown = windspeed_shown(windspeed, st().windspeed_units);
    TextStyle t;
    t.points = 36;
    t.bold = true;
    t.color = number_col;
    t.halign = HAlign::center;
    t.valign = VAlign::middle;
    canvas.text(x, y - 4, std::to_string(shown.number), t);
    // The unit hangs just under the number's box: at 36 and 18 points the two boxes
    // would overlap if both were centred where the number and unit nominally sit.
    const double number_bottom = y - 4 + rt().measure().text_height("0", 36, true) / 2;
    t.points = 18;
    t.valign = VAlign::top;
    canvas.text(x, number_bottom, shown.unit, t);
}

std::string MainIconWindspeed::value_in_words() const
{
    if (!home_has_weather()) return {};
    const WindspeedShown shown = windspeed_shown(windspeed, st().windspeed_units);
    return std::to_string(shown.number) + " " + shown.unit;
}

} // namespace sky::app
