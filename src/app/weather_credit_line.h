#pragma once
// The credit line drawn where the weather's data is shown (weather/weather_credit.h says
// what it reads). On the home screen it is a widget of its own on the screen's foot, its
// right end left of the menu button, centred on the button's height; the forecast panels
// draw the same line with draw_weather_credit. Nothing is drawn while no credit is due.

#include "app/choreo.h"
#include "app/core/app_context.h"
#include "app/core/app_widget.h"

namespace sky::app {

inline constexpr double kCreditPoints = 22;

// A widget that shows the air-quality service's figures (the home screen's pollen line):
// while one does, the credit names that service too.
class ShowsAirQuality {
public:
    virtual bool shows_air_quality() const = 0;

protected:
    ~ShowsAirQuality() = default;
};

// The line with its right end at x (or its left end, for HAlign::left), centred on y,
// shrunk (and at last cut) to fit `room` px. Colour by day and night as the screen's text.
void draw_weather_credit(Runtime& rt, Canvas& canvas, double x, double y, HAlign align, double room,
                         double opacity = 1);

class WeatherCreditLine final : public AppWidget {
  public:
    static constexpr double kGapToMenu = 30;  // px between the line's end and the menu button
    static constexpr double kLeftMargin = 40; // px kept free at the screen's left edge

    // Where the home screen puts it: right end at the menu button's left edge less the
    // gap, centred on the button (the button sits in the bottom right corner).
    static Pos place_on_foot(const Runtime& rt, double menu_radius);

    void on_draw(Canvas& canvas) override;
};

} // namespace sky::app
