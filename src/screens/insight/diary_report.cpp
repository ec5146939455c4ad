#include "screens/insight/diary_report.h"

#include "app/text_fit.h"
#include "model/app_state.h"
#include "screens/insight/insight_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

namespace sky::app::insight {

namespace {

// The page's geometry and type, in page units (about 0.17 mm each). Type sizes are the
// app's points: 14 prints at about 9.5 pt.
constexpr double kMargin = 70;
constexpr double kWidth = kReportWidth - 2 * kMargin;
constexpr double kFoot = kReportHeight - 60; // nothing is drawn below
constexpr double kTitlePoints = 26, kHeadPoints = 17, kBody = 14, kSmall = 11.5, kTablePoints = 12;
constexpr double kGraphGap = 40;     // between the two columns of graphs
constexpr double kGraphHeight = 205; // one graph with its title and dates
constexpr Color kInk{26, 26, 26};
constexpr Color kSoft{90, 90, 90};     // second lines, axis words
constexpr Color kHead{0, 51, 88};      // headings: the app's title colour
constexpr Color kLevelInk{0, 65, 107}; // the levels' line: dark on paper, whatever the slot's colour
constexpr Color kGrid{214, 214, 214};
constexpr Color kAxis{130, 130, 130};
constexpr Color kPressureInk{190, 85, 15}; // the pressure change: apart from the levels' blue
constexpr Color kStripe{242, 245, 248};

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

int month_index(const DateTime& d) { return d.month >= 1 && d.month <= 12 ? d.month - 1 : 0; }

// "17 May"
std::string short_date(const DateTime& d)
{
    return std::to_string(d.day) + " " + std::string(kMonths[month_index(d)]).substr(0, 3);
}

std::string fixed(double v, int decimals)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s == "-0" || s == "-0.0") s.erase(0, 1);
    if (!s.empty() && s[0] == '-') s = "\u2212" + s.substr(1); // a real minus sign
    return s;
}

// "+1.5", "−6.2", "0.0".
std::string signed_fixed(double v, int decimals = 1)
{
    const std::string s = fixed(v, decimals);
    return s.rfind("\u2212", 0) == 0 || s == fixed(0, decimals) ? s : "+" + s;
}

TextStyle style(double points, Color c, bool bold = false, HAlign h = HAlign::left, VAlign v = VAlign::top)
{
    TextStyle t;
    t.points = points;
    t.bold = bold;
    t.color = c;
    t.halign = h;
    t.valign = v;
    return t;
}

// A one-line text in a width: drawn a little smaller, or cut with an ellipsis.
void fitted(DisplayList& page, const TextMeasure& m, double x, double y, const std::string& text, TextStyle t,
            double width)
{
    const FittedText f = fit_text(m, text, t.points, t.bold, width, 0.8);
    t.scale = f.scale;
    page.text(x, y, f.text, t);
}

// A wrapped paragraph; returns the y under it.
double paragraph(DisplayList& page, const TextMeasure& m, double x, double y, const std::string& text, TextStyle t,
                 double width)
{
    t.wrap_width = width;
    page.text(x, y, text, t);
    return y + m.text_height(text, t.points, t.bold, width);
}

// The days of the period, oldest first, each with its diary entry where it has one.
struct Period {
    std::vector<DateTime> dates;
    std::vector<const storage::DiaryEntry*> entries;
};

Period period_of(const storage::Diary& diary, const DateTime& today)
{
    std::map<std::tuple<int, int, int>, const storage::DiaryEntry*> by_date;
    for (const storage::DiaryEntry& e : diary.days)
        by_date[{e.date.year, e.date.month, e.date.day}] = &e;
    Period p;
    for (int i = kReportDays - 1; i >= 0; --i) {
        const DateTime d = today.plus_days(-i);
        p.dates.push_back(d);
        const auto it = by_date.find({d.year, d.month, d.day});
        p.entries.push_back(it == by_date.end() ? nullptr : it->second);
    }
    return p;
}

int level_on(const Period& p, std::size_t i, int slot)
{
    const storage::DiaryEntry* e = p.entries[i];
    const int l = e ? e->level[static_cast<std::size_t>(slot)] : 0;
    return l >= 1 && l <= 4 ? l : 0;
}

std::optional<double> change_on(const Period& p, std::size_t i)
{
    const storage::DiaryEntry* e = p.entries[i];
    if (!e || !e->weather.pressure_change_24h || !std::isfinite(*e->weather.pressure_change_24h)) return std::nullopt;
    return e->weather.pressure_change_24h;
}

// The places the weather was kept for in the period, the most frequent first.
std::string places_of(const Period& p, const AppState& s)
{
    std::map<std::string, int> count;
    for (const storage::DiaryEntry* e : p.entries)
        if (e && e->weather.place && !e->weather.place->empty()) ++count[*e->weather.place];
    if (count.empty()) {
        const int h = s.location_home;
        const std::string home = h >= 0 && h < kLocationSlots ? s.location_table[h].location_name : std::string();
        return home.empty() || home == "Undefined" ? "no weather was recorded with these days"
                                                   : home + " (no weather was recorded with these days)";
    }
    std::vector<std::pair<std::string, int>> v(count.begin(), count.end());
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out = v[0].first;
    if (v.size() == 2) out += " and " + v[1].first;
    if (v.size() > 2) out += " and " + std::to_string(v.size() - 1) + " other places";
    return out;
}

struct Summary {
    int days = 0;
    double mean = 0;
};

Summary summary_of(const Period& p, int slot)
{
    Summary s;
    double sum = 0;
    for (std::size_t i = 0; i < p.dates.size(); ++i)
        if (const int l = level_on(p, i, slot)) {
            ++s.days;
            sum += l;
        }
    s.mean = s.days ? sum / s.days : 0;
    return s;
}

// One symptom's graph in the box from (left, top), `width` wide.
void draw_graph(DisplayList& page, const TextMeasure& m, const Period& p, int slot, const std::string& title,
                bool pressure, double left, double top, double width)
{
    const Summary sum = summary_of(p, slot);
    const std::string summary =
        std::to_string(sum.days) + (sum.days == 1 ? " day" : " days") + " entered, average level " + fixed(sum.mean, 1);
    const TextStyle small = style(kSmall, kSoft, false, HAlign::right);
    const double summary_w = m.text_width(summary, kSmall, false);
    page.text(left + width, top + 3, summary, small);
    fitted(page, m, left, top, title, style(kBody, kInk, true), width - summary_w - 16);

    const double pl = left + 92, pr = left + width - (pressure ? 64 : 10);
    const double pt = top + 38, pb = top + 158;
    const std::size_t n = p.dates.size();
    const auto px = [&](std::size_t i) { return pl + (pr - pl) * static_cast<double>(i) / static_cast<double>(n - 1); };
    const auto py = [&](int level) { return pb - (pb - pt) * (level - 1) / 3.0; };

    // The levels, named, each on its own grid line.
    for (int l = 1; l <= 4; ++l) {
        page.line(pl, py(l), pr, py(l), kGrid, 1.5);
        page.text(pl - 8, py(l), level_name(l), style(kSmall, kSoft, false, HAlign::right, VAlign::middle));
    }
    page.line(pl, pt - 8, pl, pb, kAxis, 2);
    page.line(pl, pb, pr, pb, kAxis, 2);
    // A tick for every day, and the date under the first of every week.
    for (std::size_t i = 0; i < n; ++i) {
        const bool week = i % 7 == 0;
        page.line(px(i), pb, px(i), pb + (week ? 9 : 5), kAxis, week ? 2 : 1);
        if (week) page.text(px(i), pb + 11, short_date(p.dates[i]), style(kSmall, kSoft, false, HAlign::center));
    }

    if (pressure) {
        double biggest = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (const auto c = change_on(p, i)) biggest = std::max(biggest, std::abs(*c));
        const double range = std::max(5.0, std::ceil(biggest / 5) * 5); // hPa either side of 0
        const double mid = (pt + pb) / 2;
        const auto cy = [&](double hpa) { return mid - hpa / range * (pb - pt) / 2; };
        const double ax = pr + 8;
        page.line(ax, pt, ax, pb, kPressureInk, 1.5);
        for (const double v : {range, 0.0, -range}) {
            page.line(ax, cy(v), ax + 5, cy(v), kPressureInk, 1.5);
            page.text(ax + 8, cy(v), signed_fixed(v, 0),
                      style(kSmall, kPressureInk, false, HAlign::left, VAlign::middle));
        }
        page.line(pl, cy(0), pr, cy(0), kPressureInk, 1, 0.35);
        TextStyle unit = style(kSmall - 1, kPressureInk, false, HAlign::center, VAlign::middle);
        unit.angle = 90;
        page.text(left + width - 4, mid, "hPa in 24 h", unit);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const auto a = change_on(p, i), b = change_on(p, i + 1);
            if (a && b) page.line(px(i), cy(*a), px(i + 1), cy(*b), kPressureInk, 2);
        }
        for (std::size_t i = 0; i < n; ++i)
            if (const auto c = change_on(p, i)) page.circle(px(i), cy(*c), 3, kPressureInk);
    }

    // The levels: joined only from one day with an entry to the next, a gap elsewhere.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int a = level_on(p, i, slot), b = level_on(p, i + 1, slot);
        if (a && b) page.line(px(i), py(a), px(i + 1), py(b), kLevelInk, 3);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (const int l = level_on(p, i, slot)) page.circle(px(i), py(l), 5.5, kLevelInk);
}

} // namespace

std::string level_name(int level)
{
    static const char* const kNames[] = {"Mild", "Moderate", "Severe", "Unbearable"};
    return level >= 1 && level <= 4 ? kNames[level - 1] : std::string();
}

std::string long_date(const DateTime& d)
{
    return std::to_string(d.day) + " " + kMonths[month_index(d)] + " " + std::to_string(d.year);
}

DisplayList report_page(const TextMeasure& m, const AppState& s, const storage::Diary& diary,
                        const std::vector<SymptomFigures>& figures, const DateTime& today)
{
    DisplayList page(kReportWidth, kReportHeight);
    page.clear(Color::white());
    const Period p = period_of(diary, today);
    const bool pressure = s.prefs.graph_pressure;

    // What the page is, for when, and where the weather was kept.
    double y = kMargin - 10;
    page.text(kMargin, y, "Symptom diary", style(kTitlePoints, kHead, true));
    page.text(kMargin + kWidth, y + 12, "Made with Skyease on " + long_date(today),
              style(kSmall, kSoft, false, HAlign::right));
    y += 50;
    page.text(kMargin, y,
              "Period: " + long_date(p.dates.front()) + " to " + long_date(p.dates.back()) + " (" +
                  std::to_string(kReportDays) + " days)",
              style(kBody, kInk, true));
    y += 26;
    y = paragraph(page, m, kMargin, y, "Weather recorded for: " + places_of(p, s), style(kBody, kInk), kWidth) + 6;
    y = paragraph(page, m, kMargin, y,
                  "Levels as entered each day: 1 Mild, 2 Moderate, 3 Severe, 4 Unbearable. A day without an entry "
                  "has no dot and breaks the line; it is not counted as mild.",
                  style(kSmall, kSoft), kWidth) +
        18;

    // Each symptom with a level in the period: its graph, two to a row.
    std::vector<int> used;
    for (int k = 0; k < kSymptomSlots; ++k)
        for (std::size_t i = 0; i < p.dates.size(); ++i)
            if (level_on(p, i, k)) {
                used.push_back(k);
                break;
            }
    const auto title_of = [&](int k) {
        const std::string& t = diary.titles[static_cast<std::size_t>(k)];
        return t.empty() || t == "Undefined" ? "Symptom " + std::to_string(k + 1) : t;
    };
    page.text(kMargin, y, "Levels day by day", style(kHeadPoints, kHead, true));
    y += 30;
    if (pressure)
        y = paragraph(page, m, kMargin, y,
                      "Orange: the change of air pressure over the 24 hours before each day, in hPa, on its own "
                      "scale at the right of each graph.",
                      style(kSmall, kPressureInk), kWidth) +
            8;
    if (used.empty()) {
        page.text(kMargin, y, "No symptom was entered in this period.", style(kBody, kInk));
        y += 30;
    }
    const double column = used.size() > 1 ? (kWidth - kGraphGap) / 2 : kWidth;
    for (std::size_t g = 0; g < used.size(); ++g) {
        const double left = kMargin + (g % 2) * (column + kGraphGap);
        draw_graph(page, m, p, used[g], title_of(used[g]), pressure, left, y, column);
        if (g % 2 == 1 || g + 1 == used.size()) y += kGraphHeight;
    }

    // What the insight found over the whole diary: only its clear links, in its own words.
    y += 4;
    page.text(kMargin, y, "What went together", style(kHeadPoints, kHead, true));
    y += 30;
    y = paragraph(page, m, kMargin, y, kNotWhy, style(kBody, kInk, true), kWidth) + 6;
    for (const SymptomFigures& f : figures) {
        const SymptomSample& smp = f.sample();
        const std::string name = smp.title.empty() || smp.title == "Undefined" ? title_of(smp.slot) : smp.title;
        const std::string counted = std::to_string(smp.days) + " counted days in the whole diary";
        if (!f.enough_days()) {
            y = paragraph(page, m, kMargin, y,
                          name + ": " + counted + "; " + std::to_string(kMinDays) +
                              " are needed before links are looked for.",
                          style(kBody, kInk), kWidth) +
                4;
            continue;
        }
        bool any = false;
        for (int k = 0; k < kFactorCount; ++k) {
            const FactorFigures& fig = f.factors()[static_cast<std::size_t>(k)];
            if (fig.verdict != Verdict::clear_link) continue;
            const Factor factor = static_cast<Factor>(k);
            y = paragraph(page, m, kMargin, y,
                          name + ": clear link with " + factor_name(factor) + " (" + counted + ").",
                          style(kBody, kInk, true), kWidth);
            y = paragraph(page, m, kMargin + 24, y,
                          effect_words(factor, fig, name, f.fall_threshold()) + " " + figures_words(fig) + ".",
                          style(kSmall, kInk), kWidth - 24) +
                4;
            any = true;
        }
        if (!any)
            y = paragraph(page, m, kMargin, y, name + ": no clear link yet (" + counted + ").", style(kBody, kInk),
                          kWidth) +
                4;
    }

    // The days themselves, oldest first, as many rows as there are days with an entry.
    y += 12;
    page.text(kMargin, y, "The days", style(kHeadPoints, kHead, true));
    y += 30;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < p.dates.size(); ++i)
        if (p.entries[i]) rows.push_back(i);
    if (rows.empty()) {
        page.text(kMargin, y, "No day of this period has an entry.", style(kBody, kInk));
        return page;
    }
    const bool fahrenheit = s.temperature_units == "f";
    struct Column {
        std::string head;
        double width;
    };
    std::vector<Column> cols{{"Date", 170}};
    const double fixed_w = 170 + 105 + 125 + 120 + 110;
    const double level_w =
        std::min(170.0, (kWidth - fixed_w) / static_cast<double>(std::max<std::size_t>(used.size(), 1)));
    for (int k : used)
        cols.push_back({title_of(k), level_w});
    cols.push_back({fahrenheit ? "Temp. \u00b0F" : "Temp. \u00b0C", 105});
    cols.push_back({"Pressure hPa", 125});
    cols.push_back({"24-h change", 120});
    cols.push_back({"Humidity %", 110});
    // The rows share what room is left, within readable sizes.
    const double row = std::clamp((kFoot - y) / static_cast<double>(rows.size() + 1), 15.0, 24.0);
    const double points = std::min(kTablePoints, row * 0.56);
    double x = kMargin;
    for (const Column& c : cols) {
        fitted(page, m, x + 4, y + row / 2, c.head, style(points, kHead, true, HAlign::left, VAlign::middle),
               c.width - 8);
        x += c.width;
    }
    y += row;
    page.line(kMargin, y, kMargin + kWidth, y, kAxis, 1.5);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t i = rows[r];
        const storage::DiaryEntry& e = *p.entries[i];
        if (r % 2 == 1) page.rect(kMargin, y, kMargin + kWidth, y + row, kStripe);
        std::vector<std::string> cells{long_date(p.dates[i])};
        for (int k : used)
            cells.push_back(level_name(level_on(p, i, k)));
        const storage::DayWeather& w = e.weather;
        const auto known = [](const std::optional<double>& v) { return v && std::isfinite(*v); };
        cells.push_back(known(w.temperature) ? fixed(fahrenheit ? *w.temperature * 1.8 + 32 : *w.temperature, 1) : "");
        cells.push_back(known(w.pressure) ? fixed(*w.pressure, 0) : "");
        cells.push_back(known(w.pressure_change_24h) ? signed_fixed(*w.pressure_change_24h) : "");
        cells.push_back(known(w.humidity) ? fixed(*w.humidity, 0) : "");
        x = kMargin;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            if (!cells[c].empty())
                fitted(page, m, x + 4, y + row / 2, cells[c], style(points, kInk, false, HAlign::left, VAlign::middle),
                       cols[c].width - 8);
            x += cols[c].width;
        }
        y += row;
    }
    page.line(kMargin, y, kMargin + kWidth, y, kAxis, 1.5);
    return page;
}

} // namespace sky::app::insight
