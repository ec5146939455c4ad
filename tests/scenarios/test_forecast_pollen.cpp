// The daily panel's pollen column, by day and at night: each day the answer covers shows
// its highest level in words with a dot of the level's colour, right of the four columns,
// which stay where they were; a day beyond the answer shows nothing.

#include "app/core/app_context.h"
#include "screens/forecast/forecast_pollen.h"
#include "support/drawn_text.h"
#include "support/pixels.h"
#include "test_forecast_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace sky::app {
namespace {

using test::Harness;

const std::string kServices =
    "[services]\nweather_base_url=\"http://weather.test\"\ncity_base_url=\"http://city.test\"\n"
    "weather_icon_base_url=\"http://icons.test\"\nopen_meteo_air_base_url=\"http://air.test\"\n"
    "weather_key=\"0123456789abcdef0123456789abcdef\"\n";

TEST(ForecastPollen, EachDayOfTheAnswerShowsItsLevelBesideTheColumnsByDayAndAtNight)
{
    for (const auto& [name, hour] :
         {std::pair{"forecast_daily_pollen_day", 12}, std::pair{"forecast_daily_pollen_night", 22}}) {
        SCOPED_TRACE(name);
        test::HarnessOptions o = forecast_test::home_at(hour);
        o.services_ini = kServices;
        Harness h(o);
        forecast_test::settle_home(h);
        ASSERT_NO_FATAL_FAILURE(forecast_test::answer_next_home_search(h));
        ASSERT_TRUE(h.step_until([&] { return h.pending("geonameid:2654710/").has_value(); }, 20));
        ASSERT_TRUE(h.answer("geonameid:2654710/", 200, Harness::fixture("city_info_2654710.json")));
        ASSERT_TRUE(h.step_until([&] { return h.pending("/v1/air-quality?").has_value(); }, 200));
        ASSERT_TRUE(h.answer("/v1/air-quality?", 200, Harness::fixture("air_quality_brighton_june.json")));
        h.step(2);

        forecast_test::tap_tab(h, forecast_test::Tab::daily);
        forecast_test::hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
        h.step(80);
        const QImage img(QString::fromStdString(h.render_png(name)));
        ASSERT_FALSE(img.isNull());
        auto* p = h.rt().first<TabDailyController>();
        ASSERT_NE(p, nullptr);

        // 15 June: grass high; the 16th moderate; the 17th and 18th low; the 19th beyond the answer.
        const char* words[] = {"high", "moderate", "low", "low", nullptr};
        const Palette& pal = h.state().pal;
        const Color dots[] = {pal.col_amber_severe, pal.col_yellow_moderate, pal.col_green_mild, pal.col_green_mild};
        const auto texts = test::drawn_texts(h.rt());
        const double left = p->label_left(4) + TabDailyController::kPollenGap;
        int labels = 0;
        for (const auto& t : texts)
            labels += t.text == kPollenLabel;
        EXPECT_EQ(labels, 4);
        for (int i = 0; i < TabDailyController::kRows; ++i) {
            const double top = p->row_top(i);
            bool found = false;
            for (const auto& t : texts)
                if (t.box.top >= top + 200 && t.box.bottom <= top + 270 && t.box.left >= left) {
                    found = true;
                    ASSERT_NE(words[i], nullptr) << "row " << i << " shows " << t.text;
                    EXPECT_EQ(t.text, words[i]) << "row " << i;
                    EXPECT_LE(t.box.right, p->x + p->ww()) << "row " << i;
                    // Clear of the pressure column's value to its left.
                    const auto pressure = test::find_text(texts, p->cell(i, 3));
                    ASSERT_TRUE(pressure.has_value());
                    EXPECT_GT(left, p->label_left(3) + h.rt().measure().text_width(p->cell(i, 3), 28, false) + 20);
                }
            EXPECT_EQ(found, words[i] != nullptr) << "row " << i;
            if (!words[i]) continue;
            const int cx = static_cast<int>(left + 9), cy = static_cast<int>(top + 210 + 28 * 0.72);
            EXPECT_TRUE(test::pixel_near(img, cx, cy, dots[i], 10)) << "row " << i << "'s dot";
        }
        // The credit line stays in sight over the panel, naming the pollen's source.
        EXPECT_TRUE(test::find_text(texts, "CAMS European air quality forecasts (Copernicus)").has_value());
        // The spec's four columns stay where they were.
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(p->label_left(k),
                             p->x + TabDailyController::kTextLeft + TabDailyController::kLabelPitch * k);
    }
}

} // namespace
} // namespace sky::app
