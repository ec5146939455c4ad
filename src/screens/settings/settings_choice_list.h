#pragma once
// A short list of a setting's choices, opened by a tap on its row: each choice on a row of
// its own, the current one marked, over a dimmed screen. A tap on a choice takes it, a tap
// anywhere else leaves the setting as it was; either way the list closes. While it is open
// it takes every release, so the screen beneath does not react.

#include "app/core/app_widget.h"

#include <functional>
#include <string>
#include <vector>

namespace sky::app {

class SettingsChoiceList final : public AppWidget {
  public:
    static constexpr double kWidth = 480;    // px
    static constexpr double kRowHeight = 88; // px
    static constexpr double kPadding = 12;   // px above the first row and below the last
    static constexpr double kTextInset = 30; // px from the list's left edge to a choice's text
    static constexpr double kPoints = 28;
    static constexpr double kDim = 0.3; // opacity of the black over the screen

    // (x, y) is the list's top-left corner.
    SettingsChoiceList(std::vector<std::string> labels, int current, std::function<void(Runtime&, int)> on_pick)
        : labels_(std::move(labels)), current_(current), on_pick_(std::move(on_pick))
    {
    }

    void on_begin_update() override;
    void on_draw(Canvas& canvas) override;

    const std::vector<std::string>& labels() const { return labels_; }
    int current() const { return current_; }
    // The middle of choice i's row.
    double row_middle(int i) const { return y + kPadding + kRowHeight * (i + 0.5); }
    double bottom() const { return y + 2 * kPadding + kRowHeight * static_cast<double>(labels_.size()); }

  private:
    std::vector<std::string> labels_;
    int current_;
    std::function<void(Runtime&, int)> on_pick_;
};

} // namespace sky::app
