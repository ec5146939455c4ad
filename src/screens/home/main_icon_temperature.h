#pragma once
// The temperature gauge: the home place's whole-degree temperature, graded on Celsius and
// shown in the chosen unit, with the creation value as its second line.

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
    // Taken once at creation; there is no separate maximum or minimum.
    int temp_max = 0, temp_min = 0;

private:
    void read_slot();
};

} // namespace sky::app
