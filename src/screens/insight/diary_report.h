#pragma once
// The report for the doctor: one A4 page that says, for the 30 days to today and the place
// the weather was kept for, each symptom's levels as a small graph (dates under every week,
// the levels named, gaps where nothing was entered, the 24-h pressure change on its own
// scale when the tracker shows it), the days counted and the average level, the insight's
// clear links with the reminder that they show what went together and not why, and a
// table of the days. Laid out here as a drawing; the platform writes it as a PDF.

#include "platform/display_list.h"
#include "screens/insight/insight_figures.h"
#include "storage/diary.h"

#include <string>
#include <vector>

namespace sky::app {
struct AppState;
}

namespace sky::app::insight {

// The page in its own units: A4 portrait at about 150 to the inch (210 x 297 mm).
inline constexpr double kReportWidth = 1240, kReportHeight = 1754;
inline constexpr int kReportDays = 30; // today and the 29 days before

// "Mild", "Moderate", "Severe", "Unbearable" for 1 to 4; empty for anything else.
std::string level_name(int level);

// "15 June 2026".
std::string long_date(const DateTime& d);

// The page. `figures`: the insight's figures of the tracked symptoms, worked out in full.
DisplayList report_page(const TextMeasure& m, const AppState& s, const storage::Diary& diary,
                        const std::vector<SymptomFigures>& figures, const DateTime& today);

} // namespace sky::app::insight
