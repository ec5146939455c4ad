#include "screens/insight/diary_export.h"

#include "app/core/app_context.h"
#include "platform/png_image.h"
#include "platform/private_file.h"
#include "screens/symptoms/symptom_look.h"
#include "screens/symptoms/symptoms_graph.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sky::app::insight {

namespace {

constexpr double kPictureHeight = 760;            // px
constexpr double kGraphTop = 100;                 // px: the card's top
constexpr double kLegendY = kGraphTop + 545 + 55; // px: under the card
constexpr double kPressureLegendGap = 50;         // px: the pressure line's legend below
constexpr Color kPictureBackdrop{194, 228, 236};  // the tracker's by day

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The shortest text that reads back as the same number.
std::string number_cell(double v)
{
    if (!std::isfinite(v)) return {};
    if (v == 0) return "0";
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string optional_cell(const std::optional<double>& v) { return v ? number_cell(*v) : std::string(); }

std::string long_date(const DateTime& d)
{
    const int m = d.month >= 1 && d.month <= 12 ? d.month : 1;
    return std::to_string(d.day) + " " + kMonths[m - 1] + " " + std::to_string(d.year);
}

} // namespace

std::string csv_text_cell(const std::string& text)
{
    std::string s = text;
    if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' || s[0] == '\r'))
        s.insert(s.begin(), '\'');
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (char c : s) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string iso_date(const DateTime& date)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::string diary_csv(const storage::Diary& diary)
{
    std::string out = "date";
    for (const std::string& title : diary.titles)
        out += "," + csv_text_cell(title);
    out += ",temperature_c,pressure_hpa,humidity_pct,wind_ms,clouds_pct,condition,place,pressure_change_24h_hpa\r\n";
    for (const storage::DiaryEntry& day : diary.days) {
        out += iso_date(day.date);
        // Level 0 is nothing recorded: an empty cell, as a day without a record. Numbers are
        // the app's own and stay numbers (a frost, a fall of pressure: -3.5 is no formula);
        // the guard is for text a person or a service wrote.
        for (int level : day.level)
            out += "," + (level > 0 ? std::to_string(level) : std::string());
        const storage::DayWeather& w = day.weather;
        for (const auto* v : {&w.temperature, &w.pressure, &w.humidity, &w.wind_speed, &w.clouds, &w.condition})
            out += "," + optional_cell(*v);
        out += "," + (w.place ? csv_text_cell(*w.place) : std::string());
        out += "," + optional_cell(w.pressure_change_24h);
        out += "\r\n";
    }
    return out;
}

DisplayList graph_picture(Runtime& rt)
{
    AppState& s = app_of(rt).state;
    // With the pressure line on, a second legend line names it.
    const bool pressure = s.prefs.graph_pressure;
    DisplayList list(kCanvasWidth, kPictureHeight + (pressure ? kPressureLegendGap : 0));
    list.clear(kPictureBackdrop);

    // The tracker's own graph widget, made for this one drawing and removed before the frame
    // draws: whatever the tracker shows on its graph, the picture shows. Drawn by day, as a
    // page is printed.
    const int timeofday = s.timeofday;
    s.timeofday = 0;
    SymptomsGraph& graph = rt.create<SymptomsGraph>("Middle", kCanvasWidth / 2, kGraphTop);
    graph.graph_duration = "30 Days";
    graph.days_to_display = 30;
    graph.calendar_frame = 1;
    graph.on_draw(list);
    graph.remove();
    s.timeofday = timeofday;

    const DateTime today = rt.clock().now();
    TextStyle heading{
        .points = 30, .bold = true, .color = s.pal.col_base_dark, .halign = HAlign::center, .valign = VAlign::middle};
    list.text(kCanvasWidth / 2, 50, "Skyease symptom diary: the 30 days to " + long_date(today), heading);

    // Which line is which: the graph itself names none.
    std::vector<int> slots;
    for (int k = 0; k < kSymptomSlots; ++k)
        if (s.symptoms.symptom_title[static_cast<std::size_t>(k)] != "Undefined") slots.push_back(k);
    const double pitch = slots.empty() ? 0 : std::min(260.0, 1000.0 / static_cast<double>(slots.size()));
    double x = kCanvasWidth / 2 - pitch * static_cast<double>(slots.size()) / 2;
    for (int k : slots) {
        list.circle(x + 22, kLegendY, 12, symptom_slot_color(s.pal, k), 0.9);
        TextStyle label{.points = 22, .color = s.pal.col_text, .valign = VAlign::middle};
        const std::string title =
            symptom_fitted_text(rt.measure(), s.symptoms.symptom_title[static_cast<std::size_t>(k)], pitch - 60, label);
        list.text(x + 44, kLegendY, title, label);
        x += pitch;
    }
    if (pressure) {
        const double ly = kLegendY + kPressureLegendGap;
        TextStyle label{.points = 22, .color = s.pal.col_text, .halign = HAlign::center, .valign = VAlign::middle};
        const std::string words = "Thin dark line: the 24-h pressure change, hPa (its scale at the right)";
        const double half = rt.measure().text_width(words, label.points, label.bold) / 2;
        list.line(kCanvasWidth / 2 - half - 60, ly, kCanvasWidth / 2 - half - 16, ly, s.pal.col_base_dark, 4, 0.9);
        list.text(kCanvasWidth / 2, ly, words, label);
    }
    return list;
}

ExportResult export_diary(Runtime& rt)
{
    ExportResult r;
    const std::string dir = rt.documents_dir();
    const std::string date = iso_date(rt.clock().now());
    r.csv_path = dir + "/skyease-diary-" + date + ".csv";
    r.png_path = dir + "/skyease-graph-" + date + ".png";

    const std::string csv = diary_csv(storage::diary_load(rt.data_dir()));
    const std::string png = png_of(graph_picture(rt), rt.sprites());
    std::string error;
    if (png.empty())
        error = "the graph could not be drawn";
    else if (make_private_dir(dir, error) && write_private_files({{r.csv_path, csv}, {r.png_path, png}}, error)) {
        r.ok = true;
        r.message = "Saved skyease-diary-" + date + ".csv and skyease-graph-" + date + ".png in " + dir;
        return r;
    }
    r.message = "Could not export your diary: " + error + ". Nothing was changed.";
    return r;
}

} // namespace sky::app::insight
