#pragma once
// What the tracker's two slot popups share: a slot number, the screen dimming, the hit
// zones measured from the popup's top centre, and the slide away on closing. While one is
// up it takes every release in the begin-update pass, so the screen beneath stays inert;
// a text entry opened over it takes them instead.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomPopup : public AppWidget {
  public:
    static constexpr double kBand = 120;       // px below the top: the close band
    static constexpr double kCloseFrom = 300;  // px right of the centre: the close mark
    static constexpr double kHalfAction = 360; // px either side of the centre line
    static constexpr int kRemoveFrames = 30;

    void on_begin_update() override;
    void on_timer(int index) override;

    // Slides to `to` over `seconds` while the dimming goes to `dim`.
    void slide(double to_x, double to_y, double seconds, double dim);
    // Slides above the screen, undims, and is removed 30 frames later.
    void close();

    // The popup, its close mark and its two halves, named by the popup that it is.
    void describe_all(std::vector<Accessible>& out) const override;

    int slot = 0;
    double bg_alpha = 0; // the dimming's opacity
    bool closing = false;

  protected:
    virtual void left_action() = 0;
    virtual void right_action() = 0;
    virtual std::string caption() const = 0;
    virtual const char* left_name() const = 0;
    virtual const char* right_name() const = 0;
    void draw_dimming(Canvas& canvas) const;
};

} // namespace sky::app
