#pragma once
// What the four home gauges share: a graded disc with a label pill under it, reading the
// home slot of the place table.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class MainGauge : public AppWidget {
public:
    static constexpr double kDiscRadius = 115;
    static constexpr double kLabelPoints = 24;
    static constexpr double kLabelReach = 15; // px the label pill reaches below the disc
    static constexpr int kRefreshFrames = 15;
    static constexpr const char* kNoValue = "\u2013"; // shown while the home place has no weather yet

    explicit MainGauge(std::string label_text) : label(std::move(label_text)) {}

    Color bg_col{65, 181, 158};
    Color text_col = Color::white(); // white where it reads on the disc, else a deep shade of it
    std::string label;
    // A graphic named by its label and what it shows, in words.
    bool describe(Accessible& out) const override;

protected:
    // What the gauge shows, in words ("27 degrees"); empty while there is no value.
    virtual std::string value_in_words() const = 0;

public:

protected:
    // A gauge is a picture of fixed size with its words on it: they keep their normal size
    // at every text size (the draw scale that undoes the runtime's growth), measured so too.
    double normal_size() const { return 1.0 / rt().text_scale(); }
    // The disc's grade colour, and the colour of what is written on it.
    void set_disc(Color fill);
    // The disc, then the label pill under it.
    void draw_face(Canvas& canvas);
    // The face, a value in 36-point bold under the centre, and a graded picture's frame.
    void draw_value_gauge(Canvas& canvas, const std::string& value, const char* image, int frame);
    // A dash in the disc, as large as the temperature's value: no value to show yet.
    void draw_no_value(Canvas& canvas);
    // The home slot, or -1 when the home index lies outside the table.
    int home_slot() const;
    // The home slot holds weather from the service (not the zeros of a place whose weather
    // never came).
    bool home_has_weather() const;
    const LocationTable& table() const { return st().location_table; }
};

} // namespace sky::app
