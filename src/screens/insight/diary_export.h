#pragma once
// The export for the doctor: the whole diary as a CSV table and a one-page report of the
// last 30 days as a PDF, written into the app's documents folder (~/Documents/Skyease) under today's
// date, replacing that day's earlier export. A failed write changes nothing and says why.

#include "screens/insight/insight_work.h"
#include "platform/runtime.h"
#include "storage/diary.h"

#include <string>

namespace sky::app::insight {

// A text cell: quoted when it holds a comma, a quote or a line break, its quotes doubled;
// one that begins with =, +, -, @, a tab or a carriage return gets a leading apostrophe
// first, so that a spreadsheet shows it as text and never runs it as a formula.
std::string csv_text_cell(const std::string& text);

// The table: a header row (date, the five slots' titles, the weather columns), then one
// row per day section, oldest first, with empty cells where nothing was recorded. CRLF
// line ends, UTF-8.
std::string diary_csv(const storage::Diary& diary);

// "2026-06-15".
std::string iso_date(const DateTime& date);

// The report's file name for a day: "skyease-report-2026-06-15.pdf".
std::string report_name(const DateTime& today);

struct ExportResult {
    bool ok = false;
    std::string message; // what the screen says: where the files went, or why they did not
    std::string csv_path, pdf_path;
};

// `figures`: the insight as the screen worked it out; when it is missing or unfinished the
// figures are worked out here.
ExportResult export_diary(Runtime& rt, const InsightWork* figures = nullptr);

} // namespace sky::app::insight
