#include "screens/insight/rm_insight_controller.h"

#include "app/choreo.h"
#include "screens/insight/insight_back.h"
#include "screens/insight/insight_cards.h"
#include "screens/insight/insight_export.h"
#include "screens/insight/insight_frame.h"

namespace sky::app {

namespace {

Pos export_at(const Choreo& c)
{
    return {c.w() / 2 - InsightExport::kLeftOfCentre, c.h() - InsightExport::kAboveBottom};
}

} // namespace

void RmInsightController::on_create() { roomtransition_insight_open(rt()); }

void roomtransition_insight_open(Runtime& rt)
{
    Choreo c(rt);
    c.enter<InsightCards>("Middle", {c.w() + 1000, 0}, {0, 0}, 1.1);
    c.fade_to(&c.place<InsightFrame>("MiddleUpper", {0, 0}), 1, 0.6, Ease::soft);
    c.enter<InsightBack>("Foreground", {-200, InsightBack::kY}, {InsightBack::kX, InsightBack::kY}, 1.2);
    const Pos at = export_at(c);
    c.enter<InsightExport>("Foreground", {-600, at.y}, at, 1.4);
    c.fab_enter(1.2);
}

void roomtransition_insight_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.move<InsightCards>({c.w() + 1000, 0}, 0.6);
    c.fade_to<InsightFrame>(0, 0.5, Ease::soft);
    c.move<InsightBack>({-200, InsightBack::kY}, 0.8);
    c.move<InsightExport>({-600, export_at(c).y}, 1.0);
    c.fab_leave(1.2);
}

} // namespace sky::app
