#pragma once
// The About screen's card: the app's name and version, its licence, the credits its data
// sources ask for (the built-in city table; each weather service with its licence and
// link) and where the user's files live, under the screen's title. Taller than a short
// screen, it scrolls with a vertical drag within its window.

#include "app/core/app_widget.h"
#include "app/drag_scroll.h"

#include <string>
#include <vector>

namespace sky::app {

class AboutCard final : public AppWidget {
  public:
    static constexpr const char* kTitle = "About Skyease";
    static constexpr double kTitleY = 100;                     // px, the title's centre line
    static constexpr double kListTop = 200;                    // px: where the card's window begins
    static constexpr double kFooter = 260;                     // px above the bottom: where it ends, clear of the menu
    static constexpr double kCardLeft = 60, kCardRight = 1020; // px from the widget's x

    static constexpr const char* kLicenceHeading = "Licence";
    static constexpr const char* kLicence =
        "Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later): you may use, "
        "share and change it under its terms. It comes with no warranty. gnu.org/licenses/gpl-3.0";
    static constexpr const char* kDataHeading = "Data";
    static constexpr const char* kPlaces =
        "Places: \u00A9 GeoNames (geonames.org), licensed under CC BY 4.0 "
        "(creativecommons.org/licenses/by/4.0); joined, shortened and compiled into the app\u2019s own table.";
    static constexpr const char* kOpenMeteo =
        "Weather data by Open-Meteo.com (open-meteo.com), licensed under CC BY 4.0; no key needed.";
    static constexpr const char* kOpenWeatherMap =
        "With your own key: weather data by OpenWeather (openweathermap.org), licensed under CC BY-SA 4.0, its "
        "database under ODbL.";
    static constexpr const char* kCams =
        "Air quality and pollen: CAMS European air quality forecasts, generated using Copernicus Atmosphere "
        "Monitoring Service information (atmosphere.copernicus.eu), through Open-Meteo under CC BY 4.0. Neither the "
        "European Commission nor ECMWF is responsible for any use made of it.";
    static constexpr const char* kFilesHeading = "Your files";
    static constexpr const char* kFilesNote = "All of them stay on this device, readable by you alone.";

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // Each text of the card within its window, as static text.
    void describe_all(std::vector<Accessible>& out) const override;
    void access_reveal(double y1, double y2) override;

    // "Skyease 0.1"
    static std::string name_and_version();
    // The file lines, "Your diary, places and settings: ~/.local/share/skyease/savefile.ini"
    // and the like, from the folders the app runs with (the home folder written ~).
    std::vector<std::string> file_lines() const;

    double content_height() const { return content_height_; }
    DragScroll scroll;

    struct Item {
        enum class Kind { card, text, line } kind = Kind::text;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // content px from the top of the window
        std::string text;
        TextStyle style;
    };
    const std::vector<Item>& items() const { return items_; }

  private:
    void lay_out();

    std::vector<Item> items_;
    double content_height_ = 0;
    int laid_timeofday_ = -1;
};

} // namespace sky::app
