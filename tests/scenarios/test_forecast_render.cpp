// Pictures of both forecast panels filled from the recorded forecast, by day and at night,
// written to the test output folder for a look by eye, with checks that the picture holds
// its layout: no value runs over into the next column, the texts fit their rows, and the
// colours follow the time of day.

#include "support/pixels.h"
#include "support/scenario.h"
#include "test_forecast_support.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sky::app {
namespace {

using forecast_test::hand_over_and_answer;
using forecast_test::settle_home;
using forecast_test::Tab;
using forecast_test::tap_tab;
using test::Harness;

int distance(QRgb p, Color c)
{
    return std::max({std::abs(qRed(p) - channel_byte(c.r)), std::abs(qGreen(p) - channel_byte(c.g)),
                     std::abs(qBlue(p) - channel_byte(c.b))});
}

// Pixels of a rectangle (logical px, drawn at scale 1) that stray from a colour.
int strays(const QImage& img, double x1, double y1, double x2, double y2, Color c, int tolerance)
{
    int n = 0;
    for (int y = static_cast<int>(y1); y < static_cast<int>(y2); ++y)
        for (int x = static_cast<int>(x1); x < static_cast<int>(x2); ++x)
            if (distance(img.pixel(x, y), c) > tolerance) ++n;
    return n;
}

// Pixels of a rectangle close to a colour.
int near(const QImage& img, double x1, double y1, double x2, double y2, Color c, int tolerance)
{
    int n = 0;
    for (int y = static_cast<int>(y1); y < static_cast<int>(y2); ++y)
        for (int x = static_cast<int>(x1); x < static_cast<int>(x2); ++x)
            if (distance(img.pixel(x, y), c) <= tolerance) ++n;
    return n;
}

QImage shot(Harness& h, Tab tab, const std::string& name)
{
    settle_home(h);
    tap_tab(h, tab);
    hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
    h.step(80); // panel in place, overlay faded in
    const QImage img(QString::fromStdString(h.render_png(name)));
    EXPECT_EQ(img.width(), 1080);
    return img;
}

TEST(ForecastRender, HourlyPanelByDayAndAtNight)
{
    for (const auto& [name, hour] : {std::pair{"forecast_hourly_day", 12}, std::pair{"forecast_hourly_night", 22}}) {
        SCOPED_TRACE(name);
        Harness h(forecast_test::home_at(hour));
        const QImage img = shot(h, Tab::hourly, name);
        auto* p = h.rt().first<TabHourlyController>();
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(img.isNull());
        const double x = p->x, y = p->y, ww = p->ww();
        ASSERT_DOUBLE_EQ(x, 15);
        ASSERT_DOUBLE_EQ(y, 300);

        // The same panel colour by day and at night, down to its bottom edge.
        EXPECT_EQ(strays(img, x + ww - 40, y + p->hh() - 20, x + ww - 5, y + p->hh() - 5, TabHourlyController::kBackground, 2), 0);

        // Between each value column and the next, the panel shows through: nothing ran over.
        for (int i = 0; i < TabHourlyController::kRows; ++i) {
            const double middle = p->row_top(i) + 60;
            for (int k = 3; k <= 6; ++k)
                EXPECT_EQ(strays(img, p->column_left(k) - 5, middle - 25, p->column_left(k) - 1, middle + 25,
                                 TabHourlyController::kBackground, 8), 0)
                    << "row " << i << ", left of column " << k << ": " << p->cell(i, k - 1);
            // ... and the row's values are there (dark text on the light panel).
            EXPECT_GT(near(img, p->column_left(2), middle - 20, p->column_left(3) - 5, middle + 20,
                           h.state().pal.col_base_dark, 40), 20) << "row " << i;
        }

        // The header date fits left of the chevron; the headings fit their columns.
        const TextMeasure& m = h.rt().measure();
        EXPECT_LT(15 + m.text_width(p->date_string, 28, true), ww - 60 - 24);
        for (const char* heading : {"TEMP", "PRECIP.", "WIND", "HUMID."})
            EXPECT_LT(m.text_width(heading, 18, true), TabHourlyController::kColumnPitch - 4) << heading;
        EXPECT_LT(p->column_left(6) + m.text_width("PRESSURE", 18, true), x + ww);
    }
}

TEST(ForecastRender, DailyPanelByDayAndAtNight)
{
    for (const auto& [name, hour] : {std::pair{"forecast_daily_day", 12}, std::pair{"forecast_daily_night", 22}}) {
        SCOPED_TRACE(name);
        Harness h(forecast_test::home_at(hour));
        const QImage img = shot(h, Tab::daily, name);
        auto* p = h.rt().first<TabDailyController>();
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(img.isNull());
        const bool night = hour >= 18;
        const Palette& pal = h.state().pal;
        const Color sheet = night ? pal.col_bg_nighttime : Color::white();
        const Color dark = night ? Color::white() : pal.col_base_dark;
        const TextMeasure& m = h.rt().measure();
        const double x = p->x, ww = p->ww();
        ASSERT_DOUBLE_EQ(x, 15);

        EXPECT_LE(p->row_top(TabDailyController::kRows - 1) + TabDailyController::kRowHeight, h.rt().height());
        for (int i = 0; i < TabDailyController::kRows; ++i) {
            const double top = p->row_top(i);
            // Each value lies within its label column: the gap before the next is bare overlay.
            for (int k = 1; k < 4; ++k)
                EXPECT_EQ(strays(img, p->label_left(k) - 6, top + 175, p->label_left(k) - 1, top + 255, sheet, 14), 0)
                    << "row " << i << ", left of column " << k << ": " << p->cell(i, k - 1);
            EXPECT_LT(p->label_left(3) + m.text_width(p->cell(i, 3), 28, false), x + ww);
            // The date and the day type end well left of the temperature at the right edge.
            const double temperature_left = x + ww - m.text_width(p->temperature_cell(i), 36, true);
            EXPECT_LT(x + 180 + m.text_width(p->date_string[i], 28, true), temperature_left - 20) << i;
            EXPECT_LT(x + 180 + m.text_width(p->day_type(i), 36, false), temperature_left - 20) << i;
            // The day type is drawn in the dark colour of the time of day.
            EXPECT_GT(near(img, x + 180, top + 95, x + 380, top + 135, dark, 30), 40) << "row " << i;
            // The icon's circle: the base colour by day, its lighter kin at night. Sampled
            // inside its rim, below and left of the icon.
            const double cx = x + 75, cy = top + 135;
            EXPECT_EQ(strays(img, cx - 40, cy + 36, cx - 34, cy + 42, night ? pal.col_base_light : pal.col_base, 6), 0)
                << "row " << i << "'s circle";
        }
    }
}

// Frames are painted only where they changed; while the panels come, fill, swap and go,
// each frame still looks painted whole.
TEST(ForecastRender, FramesPaintedInPartsLookPaintedWhole)
{
    for (int hour : {22}) {
        test::HarnessOptions o = forecast_test::home_at(hour);
        o.draw_scale = 0.5;
        Harness h(o);
        auto check = [&](int frames, const char* what) {
            test::expect_drawn_as_painted(h, frames, std::string(what) + ", hour " + std::to_string(hour));
        };
        settle_home(h);
        tap_tab(h, Tab::hourly);
        check(72, "hourly panel rising");
        hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
        check(12, "hourly rows filled");
        tap_tab(h, Tab::daily);
        check(72, "daily panel sliding in");
        forecast_test::tap_close(h);
        check(60, "closing");
        EXPECT_EQ(h.rt().count<TabOverlayBackground>(), 0);
    }
}

} // namespace
} // namespace sky::app
