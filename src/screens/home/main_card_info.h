#pragma once
// The day card: the home place's day type as its title, its advice as the body, framed in
// the day type's colour. Each assessment of the home place writes title and body. Between
// them, when the pressure has fallen or will fall by the chosen threshold, one warning line.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class MainCardInfo final : public AppWidget {
public:
    static constexpr double kTitlePoints = 36;
    static constexpr double kBodyPoints = 28;
    // While the home place's weather has never come: no day is judged.
    static constexpr const char* kNoWeatherTitle = "No weather yet";
    static constexpr const char* kNoWeatherBody = "The weather service hasn't answered for this place yet. "
                                                  "Its weather shows here as soon as it does.";
    // The weather service chosen in services.ini needs a key, and none is set.
    static constexpr const char* kNoKeyBody = "The weather service chosen in services.ini needs a key: add yours in "
                                              "Settings. Its weather shows here as soon as it answers.";
    // The keyless service asks by coordinates, which the built-in catalogue lacks for it.
    static constexpr const char* kNoPlaceWeatherTitle = "No weather for this place";
    static constexpr const char* kNoPlaceWeatherBody =
        "The keyless weather service knows places by the city catalogue built into the app, and this one is not in it.";
    static constexpr double kAlertPoints = 24;
    static constexpr double kAlertGap = 2; // px between the line and the texts above and below
    static constexpr int kAlertFrames = 60; // the warning is read again once a second

    void on_create() override;
    void on_update() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;

    // The outline for a title; unchanged for a text that is no day type.
    static Color outline_for(const std::string& title, Color current, const Palette& pal);

    std::string title = "Good Day";
    std::string body = "Going out? It's going to get a little humid, so wear breathable fabrics and pack a water bottle.";
    std::string alert; // the pressure warning; "" for none
    Color col_outline{65, 181, 158};
    double bb = 5;        // outline width, px
    double ww = 735;      // face width, px
    double hh = 315;      // face height, px
    double rr = 60;       // corner radius, px
    double body_bb = 90;  // both side margins of the body together, px
    // x is the card's centre, y the top of its face.
};

} // namespace sky::app
