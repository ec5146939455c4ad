#include "screens/insight/diary_export.h"

#include "app/core/app_context.h"
#include "platform/pdf_document.h"
#include "platform/private_file.h"
#include "screens/insight/diary_report.h"
#include "screens/insight/insight_words.h"
#include "weather/condition_words.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace sky::app::insight {

namespace {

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
    out += ",temperature_c,pressure_hpa,humidity_pct,wind_ms,clouds_pct,condition,condition_words,place,"
           "pressure_change_24h_hpa,pollen_alder,pollen_birch,pollen_grass,pollen_mugwort,pollen_olive,pollen_ragweed,"
           "european_aqi\r\n";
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
        // What the code meant, beside it: a reader needs no table of the service's codes.
        const bool whole = w.condition && std::trunc(*w.condition) == *w.condition && std::abs(*w.condition) < 1e6;
        out += "," + (whole ? csv_text_cell(weather::condition_words(static_cast<int>(*w.condition))) : std::string());
        out += "," + (w.place ? csv_text_cell(*w.place) : std::string());
        out += "," + optional_cell(w.pressure_change_24h);
        for (const auto& v : w.pollen)
            out += "," + optional_cell(v);
        out += "," + optional_cell(w.aqi);
        out += "\r\n";
    }
    return out;
}

std::string report_name(const DateTime& today) { return "skyease-report-" + iso_date(today) + ".pdf"; }

ExportResult export_diary(Runtime& rt, const InsightWork* figures)
{
    ExportResult r;
    const std::string dir = rt.documents_dir();
    const DateTime today = rt.clock().now();
    const std::string date = iso_date(today);
    const std::string csv_name = "skyease-diary-" + date + ".csv", pdf_name = report_name(today);
    r.csv_path = dir + "/" + csv_name;
    r.pdf_path = dir + "/" + pdf_name;

    const AppState& s = app_of(rt).state;
    const storage::Diary diary = storage::diary_load(rt.data_dir());
    const std::string csv = diary_csv(diary);
    // The insight's figures as the screen worked them out; where it has not finished, the
    // rest is worked out now, once, for this page.
    std::unique_ptr<InsightWork> own;
    if (!figures || !figures->done()) {
        own = std::make_unique<InsightWork>(rt.data_dir(), fall_threshold_of(s.prefs.pressure_alert));
        while (!own->step(std::chrono::microseconds(50000))) {
        }
        figures = own.get();
    }
    const DisplayList page = report_page(rt.measure(), s, diary, figures->symptoms(), today);
    const std::string pdf =
        pdf_of(page, rt.sprites(), {.title = "Symptom diary, the 30 days to " + long_date(today), .creator = "Skyease"});
    std::string error;
    if (pdf.empty())
        error = "the report could not be made";
    else if (make_private_dir(dir, error) && write_private_files({{r.csv_path, csv}, {r.pdf_path, pdf}}, error)) {
        r.ok = true;
        // A line each, so that no name is broken where it has a hyphen.
        r.message = "Saved " + pdf_name + "\nand " + csv_name + "\nin " + dir;
        return r;
    }
    r.message = "Could not export your diary: " + error + ". Nothing was changed.";
    return r;
}

} // namespace sky::app::insight
