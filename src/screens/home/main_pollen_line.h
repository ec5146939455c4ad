#pragma once
// The home place's pollen and air quality in one line ("Grass pollen high today, moderate
// tomorrow · Air quality fair"), read from the air-quality keeper once a second. It rides
// with the day card: on its own pill in the gap between the gauges and the card where the
// screen is tall enough, else as the card's last line. Nothing while no answer for the home
// place has come.

#include "app/core/app_widget.h"
#include "app/weather_credit_line.h"

#include <string>

namespace sky::app {

class MainPollenLine final : public AppWidget, public ShowsAirQuality {
  public:
    static constexpr double kPoints = 22;
    static constexpr double kPadX = 30, kPadY = 6; // px around the text on its pill
    static constexpr double kMargin = 8;           // px kept clear above and below the pill
    static constexpr int kReadFrames = 60;
    // px under a lower gauge's centre that its label pill reaches (its top at +85, the
    // label's height and 10 more): the gap begins there.
    static constexpr double kGaugeFoot = 95 + 30;

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // Whether the line has its own place between the gauges and the card on a screen of
    // this height (the card at rest); else it is the card's last line.
    static bool fits_between(double screen_h, double line_h);
    bool describe(Accessible& out) const override;
    bool shows_air_quality() const override { return !text.empty(); }

    std::string text;        // both parts as one line; "" draws nothing
    std::string pollen, air; // the parts, each on its own line in a card with room for two
    bool high = false;       // a pollen type high or very high today
    bool in_card = false;    // where it was drawn last
    // The pill or line as drawn last, canvas px.
    double left = 0, top = 0, right = 0, bottom = 0;

  private:
    void read();
    void draw_in_card(Canvas& canvas, const class MainCardInfo& card, TextStyle t, double line_h);
};

} // namespace sky::app
