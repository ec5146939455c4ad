#pragma once
// The IP geolocation probe (`Geoloc`): asks the IP-geolocation service where this device
// is, writes the city and country, and puts a red dot on a world map.
//
// The map is 360 x 180 units, longitude -180 at its left and latitude 90 at its top, so
// the dot of (longitude, latitude) sits at (180 + longitude, 90 - latitude). The probe
// draws in those units scaled to the canvas's width (3 px a unit), the map at the origin.
// The request carries the access key, so its address is never logged or shown.

#include "app/core/app_widget.h"

#include <string>

namespace sky::devtools {

class Geoloc final : public app::AppWidget {
  public:
    static constexpr double kMapWidth = 360, kMapHeight = 180; // units
    static constexpr const char* kMapImage = "spr_dev_world_map";
    static constexpr const char* kSpinnerImage = "spr_dev_probe_spinner";
    static constexpr double kSpinnerX = 20, kSpinnerY = 250; // units
    static constexpr double kTextX = 50, kTextY = 240;       // units
    static constexpr double kTextPoints = 9;                 // at one pixel a unit
    static constexpr double kDotRadius = 4;                  // units
    static constexpr double kSpinnerStep = 10;               // degrees a frame
    static constexpr int kProbeDelayFrames = 2;
    static constexpr int kQuitDelayFrames = 3 * kFrameRate; // the message is read first
    static constexpr const char* kNotConnected = "Not conneted";
    static constexpr const char* kErrorLoading = "Error loading: ";

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    void on_http(const HttpResponse& response) override;

    // Canvas pixels per map unit.
    double unit() const { return rt().width() / kMapWidth; }
    // The dot's centre in map units.
    double dot_x() const { return 180 + longitude; }
    double dot_y() const { return 90 - latitude; }

    std::string text = "Loading...";
    int probe_get = -1;
    double longitude = -190, latitude = -100; // degrees; off the map until an answer places it
    bool spinner = true;
    double spinner_angle = 0; // degrees

  private:
    void send_probe();
    void stop_spinner();
    void read_answer(const HttpResponse& r);
};

} // namespace sky::devtools
