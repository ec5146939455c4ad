#pragma once
// The export button at the bottom of the insight screen, clear of the menu button: a tap
// writes the diary's CSV and the graph's PNG (diary_export.h) and the line above the
// button says where they went, or why they did not.

#include "app/core/app_widget.h"
#include "screens/insight/diary_export.h"

#include <string>

namespace sky::app {

class InsightExport final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_insight_export";
    static constexpr const char* kImageNight = "spr_insight_export_night";
    static constexpr double kLeftOfCentre = 110, kAboveBottom = 125; // px

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;
    void on_draw(Canvas& canvas) override;

    const insight::ExportResult& result() const { return result_; }
    bool exported() const { return exported_; }

  private:
    insight::ExportResult result_;
    bool exported_ = false;
};

} // namespace sky::app
