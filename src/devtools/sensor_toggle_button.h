#pragma once
// A sensor toggle of the sensor test panel (`Button_<Sensor>`): a press starts or stops
// its sensor (or says the device lacks it), and its one or three value boxes to the right
// show the sensor's readings.

#include "app/core/app_widget.h"
#include "devtools/sensor_kinds.h"

#include <array>

namespace sky::devtools {

class ValueBox;

class SensorToggleButton final : public app::AppWidget {
  public:
    static constexpr const char* kImage = "spr_dev_sensor_button";
    static constexpr int kFrameRunning = 0, kFrameStopped = 1;
    // The boxes' centres right of the button's, on its line (px).
    static constexpr std::array<double, 3> kBoxOffsets{180, 280, 380};
    static constexpr double kLabelGap = 100; // the label ends this far left of the centre (px)

    explicit SensorToggleButton(const SensorKind& kind) : kind_(kind) {}

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    void on_sensor(const SensorReading& reading) override;
    void on_remove() override;

    const SensorKind& kind() const { return kind_; }
    bool running() const { return running_; }
    // Box i (0 .. boxes - 1), or null.
    ValueBox* box(int i) const;

  private:
    const SensorKind& kind_;
    bool running_ = false; // started by this button
    std::array<int, 3> box_ids_{};
};

} // namespace sky::devtools
