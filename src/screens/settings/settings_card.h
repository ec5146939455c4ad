#pragma once
// The settings card: the temperature unit (Celsius or Fahrenheit) and the wind-speed unit
// (mph or kph), each a row with its value and a switch. A release on a row switches its
// unit and saves both units at once.
//
// Layout from the card's origin (x, y), the top middle of its image: values at x - 30,
// switches centred at x + 270, the temperature row's centre line at y + 165 and the wind
// row's at y + 255. A row reacts from its value to 150 right of its switch, 45 above and
// below its centre line.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

// What a unit shows and what a switch makes of it. A stored text outside the pair shows as
// the second of the pair and switches to the first.
std::string temperature_units_label(const std::string& units);    // "Celsius" for "c", else "Fahrenheit"
std::string temperature_units_switched(const std::string& units); // "c" -> "f", anything else -> "c"
std::string windspeed_units_label(const std::string& units);      // "mph" for "mph", else "kph"
std::string windspeed_units_switched(const std::string& units);   // "mph" -> "kph", anything else -> "mph"

class SettingsCard final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_settings_card";
    static constexpr const char* kImageNight = "spr_settings_card_night";
    static constexpr const char* kSwitch = "spr_settings_switch"; // frame 0 Celsius / mph, 1 Fahrenheit / kph
    static constexpr const char* kSwitchNight = "spr_settings_switch_night";
    static constexpr double kValueX = -30;
    static constexpr double kSwitchX = 270;
    static constexpr double kRowsRight = 420; // 150 right of the switch
    static constexpr double kTemperatureRow = 165;
    static constexpr double kWindspeedRow = 255;
    static constexpr double kRowHalf = 45;
    static constexpr double kValuePoints = 28;

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // Its two rows, each a button saying the unit it shows.
    void describe_all(std::vector<Accessible>& out) const override;

    // Derived every frame from the shared units.
    std::string temperature_label, windspeed_label;
    int temperature_frame = 0, windspeed_frame = 0;

  private:
    void derive();
};

} // namespace sky::app
