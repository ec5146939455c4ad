#pragma once
// One pain bar of today's entry: the user presses it and drags (or just taps) to set the
// width, and the width gives the level. Its slot number is set by its creator right after
// creation; the stored level of today is shown two frames later.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class SymptomBar final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_bar";
    static constexpr const char* kImageNight = "spr_symptoms_bar_night";
    static constexpr const char* kShadow = "spr_symptoms_bar_shadow";
    static constexpr const char* kLevelIcon = "spr_symptoms_level_icon";
    static constexpr double kMinWidth = 150, kMaxWidth = 750, kHeight = 150; // px
    static constexpr int kPresetFrames = 2;

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    bool describe(Accessible& out) const override;
    void access_step(int part, int steps) override;

    // The level a width stands for: up to 162 px none, then Mild, Moderate from 330,
    // Severe from 480, Unbearable from 630.
    static int level_of_width(double ww);
    // The width a stored level is shown at; anything but 0..4 shows an empty bar.
    static double preset_width(int level);
    static const char* label_of(int level);

    int num = 0;           // the slot shown
    double ww = kMinWidth; // the fill's width, px from the bar's left edge
    int level = 0;
    std::string label;
    std::string title; // symptom_title[num], copied every frame
    bool selected = false;
    double start_x = 0; // where it was created; the closing choreography returns there

  private:
    void derive();
    bool over_image() const;
};

} // namespace sky::app
