#pragma once
// The insight screen's cards, one per tracked symptom, in a window that scrolls with a
// vertical drag: each card's title and days, then for each of the five factors its verdict,
// the two groups' means in words and the figures behind them; "Working it out…" until a
// card's figures are known. The work is done here, a slice each frame.

#include "app/core/app_widget.h"
#include "app/drag_scroll.h"
#include "screens/insight/insight_work.h"

#include <memory>
#include <string>
#include <vector>

namespace sky::app {

class InsightCards final : public AppWidget {
  public:
    static constexpr double kListTop = 262;                    // px: where the cards' window begins
    static constexpr double kFooter = 340;                     // px above the bottom: where it ends
    static constexpr double kCardLeft = 60, kCardRight = 1020; // px from the widget's x

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // Each card within the window as one text, its words in reading order; a text
    // outside any card (the note under them) on its own.
    void describe_all(std::vector<Accessible>& out) const override;
    void access_reveal(double y1, double y2) override;

    const insight::InsightWork& work() const { return *work_; }
    double content_height() const { return content_height_; }
    DragScroll scroll;

    // What is drawn, in content px from the top of the cards' window; rebuilt when the
    // figures or day and night change.
    struct Item {
        enum class Kind { card, text, line, disc, pill } kind = Kind::text;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Color color;
        double opacity = 1;
        std::string text;
        TextStyle style;
    };
    const std::vector<Item>& items() const { return items_; }

  private:
    void lay_out();

    std::unique_ptr<insight::InsightWork> work_;
    std::vector<Item> items_;
    double content_height_ = 0;
    int laid_revision_ = -1, laid_timeofday_ = -1;
};

} // namespace sky::app
