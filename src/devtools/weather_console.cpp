#include "devtools/weather_console.h"

#include "devtools/console_text.h"
#include "platform/canvas.h"
#include "platform/key_mask.h"
#include "platform/utf8.h"
#include "weather/weather_decoders.h"

#include <algorithm>

namespace sky::devtools {

namespace {

constexpr double kRightMargin = 10; // px kept free at the canvas's right edge
constexpr double kListRight = 540;  // match names and typed text stop short of the column

} // namespace

const char* WeatherConsole::name(ConsoleKind kind)
{
    switch (kind) {
    case ConsoleKind::cont:
        return "o_cont";
    case ConsoleKind::cont_weather:
        return "o_cont_weather";
    case ConsoleKind::cont_weather_forecast:
        return "o_cont_weather_forecast";
    case ConsoleKind::cont_weather_temp:
        return "o_cont_weather_temp";
    }
    return "o_cont";
}

// Also decides, through asks_forecast, whether a pick requests a forecast, so the tabs and the
// forecast request go together.
bool WeatherConsole::has_tabs() const
{
    return kind_ == ConsoleKind::cont_weather_forecast || kind_ == ConsoleKind::cont_weather_temp;
}

void WeatherConsole::on_create()
{
    service_ = std::make_unique<weather::WeatherService>(rt().http(), app().services);
    service_->on_sent([this](int id) { rt().route_http(id, *this); });
    service_->weather_init(app().services.weather_key);
    input().typed_text().clear(); // what was typed on another screen is not a search
}

// --- keys and pointer ------------------------------------------------------------------

void WeatherConsole::on_update()
{
    Input& in = input();
    // Return arrives as a key and as a line break in the typed text; only the key counts.
    std::erase_if(in.typed_text(), [](char c) { return c == '\n' || c == '\r'; });
    // Searching before the press is handled clears the list, so a press in the same frame as Enter
    // picks nothing from the old results.
    if (in.key_pressed(Key::enter)) search(in.typed_text());

    if (has_tabs()) {
        if (in.key_pressed(Key::tab)) tab = tab == "weather" ? "forecast" : "weather";
        // The index runs freely in both directions; shown_forecast wraps it when it is read.
        if (tab == "forecast" && !forecast_texts.empty()) {
            if (in.key_pressed(Key::right)) ++forecast_index;
            if (in.key_pressed(Key::left)) --forecast_index;
        }
    }

    if (in.pressed() && matches) {
        for (std::size_t i = 0; i < matches->size(); ++i) {
            // Match 3 starts at y 70 + 25 * 3 = 145 and its area ends at 169, 1 px before the next
            // row.
            const double top = kRowTop + kRowStep * static_cast<double>(i);
            if (!mouse_check_area(kRowLeft, top, kRowLeft + kRowWidth, top + kRowHeight)) continue;
            in.consume_press();
            pick((*matches)[i]);
            break;
        }
    }
}

void WeatherConsole::search(std::string_view text)
{
    // Dropping the list at once keeps old rows from being drawn or pressed while the new search
    // runs.
    matches.reset();
    info.reset();
    status = "searching...";
    search_get = kind_ == ConsoleKind::cont ? service_->geoid_searchbyname(text)
                                            : service_->geoid_searchbyname_limit(text, kSearchLimit);
}

void WeatherConsole::pick(const weather::city_match& match)
{
    // Copies first: an answer may replace the list the match lives in.
    const std::string url = match.url, geoid = match.geoid;
    status = "getting info...";
    // Up to three requests go out together, and on_http takes their answers in whatever order they
    // arrive.
    info_get = service_->geoid_info(url);
    if (asks_weather()) weather_get = service_->weather_bygeoid(geoid);
    if (asks_forecast()) forecast_get = service_->weather_forecast_bygeoid(geoid);
}

// --- answers -----------------------------------------------------------------------------

void WeatherConsole::on_http(const HttpResponse& r)
{
    if (r.body.empty() || r.id < 0) return; // no answer to read
    if (r.id == search_get) {
        search_get = -1;
        status = "search completed";
        matches = weather::geoid_searchbyname_decode(r.body);
        // Shown as the service sent them, but never a key it may have echoed: masked once here.
        if (matches) {
            const std::vector<std::string> keys = app().services.keys();
            for (auto& m : *matches)
                if (m.fullname) m.fullname = mask_keys(*m.fullname, keys);
        }
    } else if (r.id == info_get) {
        info_get = -1;
        status = "info downloaded";
        info = weather::geoid_info_decode(r.body);
        // Shown as the service sent it, but never a key it may have echoed.
        if (info) description = mask_keys(city_info_text(*info), app().services.keys());
    } else if (r.id == weather_get) {
        weather_get = -1;
        answer_weather(r);
    } else if (r.id == forecast_get) {
        forecast_get = -1;
        answer_forecast(r);
    }
}

void WeatherConsole::answer_weather(const HttpResponse& r)
{
    const weather::weather_report report = service_->current_decoded(r);
    if (report.ok()) weather_text = weather_report_text(report, true);
    if (report.iconurl) {
        status = "loading icon";
        icon_get = rt().system().load_image(*report.iconurl);
    } else {
        status = "no icon in the answer"; // an error answer names no condition
    }
}

void WeatherConsole::answer_forecast(const HttpResponse& r)
{
    // A new place's forecast replaces the last one, even when it came back empty.
    forecast_texts.clear();
    forecast_times.clear();
    for (const weather::weather_report& step :
         service_->forecast_decoded(r, rt().clock().unix_now())) {
        forecast_texts.push_back(weather_report_text(step, false));
        forecast_times.push_back(step.time_string.value_or("-"));
    }
}

void WeatherConsole::on_image(const ImageLoaded& e)
{
    // Only the latest icon request counts; the second test stops an id of -1 from matching an idle
    // slot.
    if (e.id != icon_get || icon_get < 0) return;
    icon_get = -1;
    if (!e.ok) {
        status = "icon not loaded"; // the last icon stays
        return;
    }
    status = "icon downloaded";
    icon = e.sprite;
}

// --- drawing -----------------------------------------------------------------------------

std::optional<int> WeatherConsole::shown_forecast() const
{
    const int n = static_cast<int>(forecast_texts.size());
    if (n == 0) return std::nullopt;
    // The remainder takes the index's sign: with 5 entries, index 7 gives 2, and -1 gives -1,
    // which becomes 4. The count is a signed int so that a negative index isn't converted to a
    // huge unsigned one.
    const int r = forecast_index % n;
    return r < 0 ? r + n : r;
}

std::string WeatherConsole::panel_text() const
{
    switch (kind_) {
    case ConsoleKind::cont:
        return {};
    case ConsoleKind::cont_weather:
        return "weather:\n\n" + weather_text;
    case ConsoleKind::cont_weather_forecast:
    case ConsoleKind::cont_weather_temp:
        break;
    }
    if (tab == "weather") return "weather:\n" + weather_text + "\nPress TAB to show forecast";
    const auto i = shown_forecast();
    // Without entries Tab still leads back, so a failed forecast never hides the weather.
    if (!i) return "Press TAB to show current weather";
    const auto k = static_cast<std::size_t>(*i);
    return "forecast for " + forecast_times[k] + "\nuse arrows left and right to switch:\n" + forecast_texts[k] +
           "\nPress TAB to show current weather";
}

std::string WeatherConsole::fitted(const std::string& text, double width) const
{
    const TextMeasure& m = rt().measure();
    if (m.text_width(text, kTextPoints, false) <= width) return text;
    // Cut whole UTF-8 characters until the text and its ellipsis fit.
    std::string cut = text;
    while (!cut.empty() && m.text_width(cut + "…", kTextPoints, false) > width) utf8_pop_back(cut);
    return cut + "…";
}

void WeatherConsole::on_draw(Canvas& canvas)
{
    TextStyle style;
    style.points = kTextPoints;
    style.color = Color::white();
    const double column = rt().width() - kColumnLeft - kRightMargin;
    canvas.text(10, 10, fitted(status, rt().width() - 20), style);
    canvas.text(10, 40, fitted("search: " + input().typed_text(), kListRight - 10), style);
    TextStyle block = style;
    block.wrap_width = column;
    canvas.text(kColumnLeft, kDescriptionTop, "description:\n" + description, block);

    if (kind_ != ConsoleKind::cont) {
        // The icon sits beside the panel's first lines; beneath them, so they stay readable.
        if (!icon.empty() && (!has_tabs() || tab == "weather")) canvas.sprite(icon, 0, kIconX, kIconY, {});
        canvas.text(kColumnLeft, kPanelTop, panel_text(), block);
    }

    if (!matches) return;
    TextStyle mark = style;
    mark.halign = HAlign::right;
    for (std::size_t i = 0; i < matches->size(); ++i) {
        const double top = kRowTop + kRowStep * static_cast<double>(i);
        // Hover tests the same rectangle as the press in on_update, so the marked row is the one a
        // press would pick.
        if (mouse_check_area(kRowLeft, top, kRowLeft + kRowWidth, top + kRowHeight))
            canvas.text(kRowLeft - kMarkGap, top, ">", mark);
        canvas.text(kRowLeft, top, fitted((*matches)[i].fullname.value_or("-"), kListRight - kRowLeft), style);
    }
}

} // namespace sky::devtools
