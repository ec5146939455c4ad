#pragma once
// The tracker's line graph of the last week or 30 days, today at the right. Creating it
// loads the titles and levels from the save file. A toggle in the card's upper left lays
// each day's recorded 24-hour pressure change over the pain lines, on a scale of its own at
// the right (-15 to +15 hPa); a day without one leaves a gap.

#include "app/core/app_widget.h"

#include <array>
#include <optional>
#include <string>

namespace sky::app {

class SymptomsGraph final : public AppWidget {
  public:
    static constexpr const char* kCard = "spr_symptoms_graph_card";
    static constexpr const char* kCardNight = "spr_symptoms_graph_card_night";
    static constexpr const char* kCalendar = "spr_symptoms_calendar";
    static constexpr const char* kCalendarNight = "spr_symptoms_calendar_night";
    // The plot area, px from the graph's origin (its top centre).
    static constexpr double kPlotLeft = -320, kPlotRight = 320, kPlotTop = 150, kPlotBottom = 480;
    static constexpr double kLevelStep = (kPlotBottom - kPlotTop) / 4; // 82.5 px per level
    static constexpr double kPressureSpan = 15; // hPa at the top (+) and the bottom (-)
    // The pressure toggle's tap area, px from the origin: the corner opposite the calendar's,
    // clear of the title's "Symptoms (30 Days)".
    static constexpr double kToggleLeft = -390, kToggleRight = -232, kToggleTop = 0, kToggleBottom = 150;
    // Its pill, centred on (x - 305, y + 45).
    static constexpr double kPillCentreX = -305, kPillCentreY = 45, kPillHalfWidth = 63, kPillHalfHeight = 28;

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // Point i (i days before today) of slot k, in screen px.
    double point_x(int i) const;
    double point_y(int k, int i) const;
    // Where a 24-hour change of `hpa` lies on the pressure scale, held to its ends.
    double pressure_y(double hpa) const;
    // The pressure line's colour: dark by day, light on the night card.
    Color pressure_colour() const;
    double day_step() const { return (kPlotRight - kPlotLeft) / (days_to_display - 1); }

    std::string graph_duration = "Week"; // "Week" or "30 Days"
    int days_to_display = 7;
    int calendar_frame = 0; // 0 "Week", 1 "30 Days"
    std::array<int, kSymptomSlots> do_draw_line{1, 1, 1, 1, 1};
    // The 24-hour pressure change recorded with each day, index = days before today.
    std::array<std::optional<double>, kSymptomDays> pressure_change_day{};

  private:
    void draw_pressure_toggle(Canvas& canvas) const;
    void draw_pressure(Canvas& canvas, int n) const;
};

} // namespace sky::app
