#pragma once
// The day card: the home place's day type as its title, its advice as the body, framed in
// the day type's colour. Each assessment of the home place writes title and body. Between
// them, when the pressure has fallen or will fall by the chosen threshold, one warning line.
//
// At a larger text size the card grows upward, into the room below the gauges, as far as
// its words need; when they need more still, the advice shows the lines that fit and a
// vertical drag on the card scrolls through them, a line at a time.

#include "app/core/app_widget.h"

#include "app/text_fit.h"

#include <string>
#include <vector>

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
    // The card's words as one text: title, advice, and the warning when there is one.
    bool describe(Accessible& out) const override;
    Color col_outline{65, 181, 158};
    double bb = 5;        // outline width, px
    double ww = 735;      // face width, px
    double hh = 315;      // face height, px
    double rr = 60;       // corner radius, px
    double body_bb = 90;  // both side margins of the body together, px
    // x is the card's centre, y the top of its face.
    static constexpr double kBodyTop = 120;  // px from the face's top to the advice at the normal size
    static constexpr double kBodyFoot = 40;  // px kept under the advice when the card has to grow
    static constexpr double kGaugesGap = 20; // px kept between the grown card and the gauges' labels

    // The face as drawn: its top rises above y when the words need it.
    double face_top() const { return face_top_; }
    // The advice's lines shown, from first_line() on; all of them when it fits.
    int first_line() const { return first_line_; }
    int shown_lines() const { return shown_lines_; }
    int line_count() const { return static_cast<int>(lines_.size()); }

  private:
    void lay_out();
    double face_top_ = 0;
    double body_top_ = 0;  // absolute
    double alert_top_ = 0; // absolute
    FittedText alert_fit_;
    std::vector<std::string> lines_; // the advice broken into lines, when it scrolls
    double line_h_ = 0;
    int first_line_ = 0, shown_lines_ = 0;
    bool scrolls_ = false;
    int drag_ = 0;            // 1 while a drag on the card scrolls it
    double drag_y_ = 0;       // pointer y when it began
    int drag_first_ = 0;      // first line when it began
};

} // namespace sky::app
