#pragma once
// The tracker's line graph of the last week or 30 days, today at the right. Creating it
// loads the titles and levels from the save file.

#include "app/core/app_widget.h"

#include <array>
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

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // Point i (i days before today) of slot k, in screen px.
    double point_x(int i) const;
    double point_y(int k, int i) const;
    double day_step() const { return (kPlotRight - kPlotLeft) / (days_to_display - 1); }

    std::string graph_duration = "Week"; // "Week" or "30 Days"
    int days_to_display = 7;
    int calendar_frame = 0; // 0 "Week", 1 "30 Days"
    std::array<int, kSymptomSlots> do_draw_line{1, 1, 1, 1, 1};
};

} // namespace sky::app
