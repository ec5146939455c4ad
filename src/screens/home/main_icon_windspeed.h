#pragma once
// The wind gauge: the home place's wind speed, re-read every 15 frames, graded in m/s and
// shown in mph or kph. Its swooshes loop, unless Reduced Motion holds them still.

#include "screens/home/gauge_grades.h"
#include "screens/home/main_gauge.h"

namespace sky::app {

class MainIconWindspeed final : public MainGauge {
public:
    static constexpr const char* kImage = "spr_windspeed_icon"; // loops on its own
    static constexpr double kUnitPoints = 19.5; // the least whose capitals stand 18 px tall

    MainIconWindspeed() : MainGauge("Windspeed") {}

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;

protected:
    std::string value_in_words() const override;

public:

    double windspeed = 0; // m/s
    bool has_weather = false; // false: a dash, on a disc of no grade
    GaugeLevel level = GaugeLevel::low;
    bool refreshed = false; // moderate turns yellow to amber, the number white to dark
    Color number_col = Color::white();

private:
    void read_slot();
};

} // namespace sky::app
