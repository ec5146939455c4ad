#include "screens/settings/settings_card.h"

#include "platform/canvas.h"
#include "storage/save_file.h"

namespace sky::app {

std::string temperature_units_label(const std::string& units) { return units == "c" ? "Celsius" : "Fahrenheit"; }
std::string temperature_units_switched(const std::string& units) { return units == "c" ? "f" : "c"; }
std::string windspeed_units_label(const std::string& units) { return units == "mph" ? "mph" : "kph"; }
std::string windspeed_units_switched(const std::string& units) { return units == "mph" ? "kph" : "mph"; }

void SettingsCard::on_create()
{
    image = kImage;
    derive();
}

void SettingsCard::derive()
{
    const AppState& s = st();
    image = s.timeofday == 1 ? kImageNight : kImage;
    temperature_label = temperature_units_label(s.temperature_units);
    temperature_frame = s.temperature_units == "c" ? 0 : 1;
    windspeed_label = windspeed_units_label(s.windspeed_units);
    windspeed_frame = s.windspeed_units == "mph" ? 0 : 1;
}

void SettingsCard::on_update()
{
    Input& in = input();
    if (in.released() && pointer_over_image()) {
        in.consume_release();
        AppState& s = st();
        bool changed = true;
        if (mouse_check_area(x + kValueX, y + kTemperatureRow - kRowHalf, x + kRowsRight,
                             y + kTemperatureRow + kRowHalf))
            s.temperature_units = temperature_units_switched(s.temperature_units);
        else if (mouse_check_area(x + kValueX, y + kWindspeedRow - kRowHalf, x + kRowsRight,
                                  y + kWindspeedRow + kRowHalf))
            s.windspeed_units = windspeed_units_switched(s.windspeed_units);
        else
            changed = false;
        if (changed && !storage::ini_units_save(rt().data_dir(), s)) s.notices.post(kNoticeSaveFailed);
    }
    derive();
}


void SettingsCard::on_draw(Canvas& canvas)
{
    const bool night = st().timeofday == 1;
    canvas.sprite(image, 0, x, y, SpriteStyle{});
    TextStyle t;
    t.points = kValuePoints;
    t.color = night ? Color::white() : st().pal.col_base;
    t.valign = VAlign::middle;
    canvas.text(x + kValueX, y + kTemperatureRow, temperature_label, t);
    canvas.text(x + kValueX, y + kWindspeedRow, windspeed_label, t);
    const char* sw = night ? kSwitchNight : kSwitch;
    canvas.sprite(sw, temperature_frame, x + kSwitchX, y + kTemperatureRow, SpriteStyle{});
    canvas.sprite(sw, windspeed_frame, x + kSwitchX, y + kWindspeedRow, SpriteStyle{});
}

void SettingsCard::describe_all(std::vector<Accessible>& out) const
{
    const auto row = [&](double centre, std::string name) {
        out.push_back(access_element(AccessRole::button, std::move(name), x + kValueX, y + centre - kRowHalf,
                                     x + kRowsRight, y + centre + kRowHalf));
    };
    row(kTemperatureRow, "Temperature unit: " + temperature_label);
    row(kWindspeedRow, "Wind speed unit: " + windspeed_label);
}

} // namespace sky::app
