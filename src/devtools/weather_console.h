#pragma once
// A keyboard-driven weather console for developers: Enter searches cities by the typed
// text, a press on a listed match asks for its city info (and, by kind, its current
// weather and forecast), and the decoded answers are shown as plain status lines.
//
// Kinds: `o_cont` (search without a limit; info), `o_cont_weather` (limit 15; info and
// weather with its icon), `o_cont_weather_forecast` and `o_cont_weather_temp` (limit 15;
// info, weather and forecast, with a weather and a forecast tab switched by Tab; arrow
// keys step through the forecast).

#include "app/core/app_widget.h"
#include "weather/weather_records.h"
#include "weather/weather_service.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sky::devtools {

enum class ConsoleKind { cont, cont_weather, cont_weather_forecast, cont_weather_temp };

class WeatherConsole final : public app::AppWidget {
  public:
    static constexpr int kSearchLimit = 15;
    // Match rows (px): line i starts at (20, 70 + 25 i); the pointer picks within 200 x 24.
    static constexpr double kRowLeft = 20, kRowTop = 70, kRowStep = 25, kRowWidth = 200, kRowHeight = 24;
    static constexpr double kMarkGap = 9;      // the ">" ends this far left of a hovered row
    static constexpr double kColumnLeft = 550; // description and weather panels
    static constexpr double kDescriptionTop = 40, kPanelTop = 350;
    static constexpr double kIconX = 630, kIconY = 365;
    static constexpr double kTextPoints = 14;

    explicit WeatherConsole(ConsoleKind kind) : kind_(kind) {}
    static const char* name(ConsoleKind kind);

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    void on_http(const HttpResponse& response) override;
    void on_image(const ImageLoaded& image) override;

    ConsoleKind kind() const { return kind_; }
    bool has_tabs() const;
    // The forecast entry shown: the index modulo the count, a negative remainder counted
    // from the end. Nothing without entries.
    std::optional<int> shown_forecast() const;
    // The text of the weather or forecast panel as drawn at (550, 350); empty for o_cont.
    std::string panel_text() const;

    // Request ids; -1 none outstanding.
    int search_get = -1, info_get = -1, weather_get = -1, forecast_get = -1, icon_get = -1;
    std::optional<weather::city_match_list> matches;
    std::optional<weather::city_info> info;
    std::string status = "ready to work";
    std::string description;
    std::string weather_text;
    std::string icon; // the loaded icon's sprite; empty none
    std::string tab = "weather";
    int forecast_index = 0;
    std::vector<std::string> forecast_texts;
    std::vector<std::string> forecast_times;

  private:
    bool asks_weather() const { return kind_ != ConsoleKind::cont; }
    bool asks_forecast() const { return has_tabs(); }
    void search(std::string_view text);
    void pick(const weather::city_match& match);
    void answer_weather(const HttpResponse& r);
    void answer_forecast(const HttpResponse& r);
    std::string fitted(const std::string& text, double width) const;

    ConsoleKind kind_;
    std::unique_ptr<weather::WeatherService> service_;
};

} // namespace sky::devtools
