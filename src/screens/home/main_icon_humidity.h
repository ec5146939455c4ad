#pragma once
// The humidity gauge: the home place's relative humidity, re-read every 15 frames.

#include "screens/home/gauge_grades.h"
#include "screens/home/main_gauge.h"

namespace sky::app {

class MainIconHumidity final : public MainGauge {
public:
    static constexpr const char* kImage = "spr_humidity_icon"; // frames low, medium, high

    MainIconHumidity() : MainGauge("Humidity") {}

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;

protected:
    std::string value_in_words() const override;

public:

    double humidity = 0; // per cent
    bool has_weather = false; // false: a dash, on a disc of no grade
    GaugeLevel level = GaugeLevel::low;
    bool refreshed = false; // a moderate disc turns from yellow to amber at the first refresh

private:
    void read_slot();
};

} // namespace sky::app
