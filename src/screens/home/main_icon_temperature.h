#pragma once
// The temperature gauge: the home place's whole-degree temperature, graded on Celsius and
// shown in the chosen unit. Its second line is today's highest and lowest there: from the
// home place's kept forecast (today's steps at the place, with the current value), else the
// current value twice; nothing is shown from before the weather came.

#include "screens/home/main_gauge.h"

namespace sky::app {

class MainIconTemperature final : public MainGauge {
public:
    MainIconTemperature() : MainGauge("Temperature") {}

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    int temperature = 0; // whole °C
    bool has_weather = false; // false: a dash, on a disc of no grade
    // Today's highest and lowest, whole °C, worked out every frame.
    int temp_max = 0, temp_min = 0;

private:
    void read_slot();
};

} // namespace sky::app
