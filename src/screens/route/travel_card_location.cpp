#include "screens/route/travel_card_location.h"

#include "app/card_heading.h"
#include "app/location_search_controller.h"
#include "app/shown_units.h"
#include "platform/decimal.h"
#include "weather/advice_catalogue.h"
#include "weather/day_type.h"
#include "weather/lookup_result.h"
#include "weather/weather_text.h"

#include <cmath>

namespace sky::app {

namespace {

// Used only when the card image is missing, so the layout still holds (px).
constexpr double kFallbackWidth = 1020, kFallbackHeight = 360;

double number_or_zero(const std::string& text) { return read_decimal(text).value_or(0); }

int frame_of(const std::string& type)
{
    if (type == TravelCardLocation::kHome) return 0;
    if (type == TravelCardLocation::kDestination) return 2;
    return 1;
}

} // namespace

LayerRef TravelCardLocation::layer_at(Runtime& rt, int depth)
{
    const std::string name = "TravelCard " + std::to_string(depth);
    return LayerRef(rt.create_layer(name, kDepthBand + depth));
}

void TravelCardLocation::on_create()
{
    const SpriteInfo info = rt().sprites().info(kImage);
    ww = (info.found ? info.width : kFallbackWidth) / 2;
    hh = (info.found ? info.height : kFallbackHeight) - 90;
    read_stop(); // drawn in the frame it is created, before its first update
}

void TravelCardLocation::on_update() { read_stop(); }

const TravelPoint* TravelCardLocation::stop() const
{
    const TravelState& t = st().travel;
    if (type == kHome) return &t.home;
    if (type == kDestination) return &t.destination;
    if (temp_num >= 0 && temp_num < kTravelStopovers) return &t.stopover[temp_num];
    return nullptr;
}

void TravelCardLocation::read_stop()
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    image = night ? kImageNight : kImage;
    join_sprite = night ? kJoinNight : kJoin;
    image_index = frame_of(type);

    const TravelPoint* p = stop();
    if (!p) return;
    location = p->name;
    location_shortname = p->shortname;
    temperature = p->temperature;
    pressure = p->pressure;
    // A stop whose weather never arrived is said to be so, not judged as 0 °C.
    has_weather = read_decimal(temperature).has_value();
    if (!has_weather) {
        const auto* lookup = app::LocationSearchController::find(rt());
        general_message_to_show = lookup && lookup->no_weather_for_place(p->name) ? kNoPlaceWeather : kNoWeather;
        return;
    }
    weather::weather_values v;
    v.temperature = number_or_zero(p->temperature);
    v.pressure = number_or_zero(p->pressure);
    v.clouds = number_or_zero(p->clouds);
    v.humidity = number_or_zero(p->humidity);
    v.wind_speed = number_or_zero(p->wind_speed);
    v.rain = p->rain;
    v.snow = p->snow;
    v.thunderstorm = p->thunderstorm;
    v.drizzle = p->drizzle;
    v.mist = p->mist;
    const weather::day_type day = weather::weather_determine_general(v, s.timeofday);
    general_message_to_show = weather::daytype_get_message(day, v.temperature, v.humidity, v.rain, v.thunderstorm,
                                                           v.snow, v.wind_speed, v.pressure, v.drizzle,
                                                           rt().clock().now().hour_of_year());
}

void TravelCardLocation::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    const Color accent = night ? Color::white() : s.pal.col_base;
    const double top = y + yy_add;
    const double l = x - ww + kTextInset;
    const double r = x + ww - kTextInset;

    SpriteStyle look;
    look.opacity = opacity;
    canvas.sprite(image, static_cast<int>(image_index), x, top, look);
    if (type != kDestination) canvas.sprite(join_sprite, 0, x + kJoinDx, top + kJoinDy, look);

    // In the chosen unit; a dash while there is no weather.
    const std::string degrees =
        has_weather ? temperature_text_of(number_or_zero(temperature), s.temperature_units) : "\u2013";
    draw_card_heading(canvas, rt().measure(), l, r, top + 30, location_shortname, degrees, accent);

    TextStyle advice{.points = 24, .color = night ? Color::white() : s.pal.col_text,
                     .wrap_width = 2 * ww - 2 * kTextInset};
    if (!has_weather) advice.opacity = 0.6;
    canvas.text(l, top + 120, general_message_to_show, advice);
}

bool TravelCardLocation::describe(Accessible& out) const
{
    // Said apart from the plan card's rows, which name the same places.
    const std::string where = type == kHome          ? "start of the route"
                              : type == kDestination ? "destination"
                                                     : "stopover " + std::to_string(temp_num + 1);
    std::string name = location_shortname + ", " + where;
    if (has_weather) name += ", " + temperature_words_of(number_or_zero(temperature), st().temperature_units);
    if (!general_message_to_show.empty()) name += ". " + general_message_to_show;
    out.role = AccessRole::list_item;
    out.name = std::move(name);
    out.x1 = x - ww;
    out.y1 = y + yy_add;
    out.x2 = x + ww;
    out.y2 = y + yy_add + hh;
    return true;
}

} // namespace sky::app
