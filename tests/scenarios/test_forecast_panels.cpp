// The hourly and daily forecast panels with the recorded forecast: the home place's city
// handed over by the next home search, the one forecast request 5 frames later, the rows
// the answer fills (and those a short or failed answer leaves alone), the header dates,
// and the rules behind the shown texts.

#include "screens/forecast/forecast_date.h"
#include "screens/forecast/forecast_row.h"
#include "platform/display_list.h"
#include "support/drawn_text.h"
#include "test_forecast_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using forecast_test::answer_next_home_search;
using forecast_test::forecast_body;
using forecast_test::hand_over_and_answer;
using forecast_test::kForecast;
using forecast_test::kHomeSearch;
using forecast_test::requests_to;
using forecast_test::settle_home;
using forecast_test::Tab;
using forecast_test::tap_tab;
using test::Harness;

// Columns 2 .. 6 of an hourly row: temperature, precipitation, wind, humidity, pressure.
std::vector<std::string> hourly_row(const TabHourlyController& p, int i)
{
    return {p.cell(i, 2), p.cell(i, 3), p.cell(i, 4), p.cell(i, 5), p.cell(i, 6)};
}

// A daily row: temperature, precipitation, wind, humidity, pressure, day type.
std::vector<std::string> daily_row(const TabDailyController& p, int i)
{
    return {p.temperature_cell(i), p.cell(i, 0), p.cell(i, 1), p.cell(i, 2),
            p.cell(i, 3), p.day_type(i)};
}

using Row = std::vector<std::string>;

TEST(ForecastHourly, NextHomeSearchHandsTheCityOverAndOneForecastRequestGoesOutFiveFramesLater)
{
    Harness h(forecast_test::home_at(14));
    settle_home(h);
    const int searches = requests_to(h, kHomeSearch);
    const int weathers = requests_to(h, "/data/2.5/weather?");
    tap_tab(h, Tab::hourly);
    auto* panel = h.rt().first<TabHourlyController>();
    ASSERT_NE(panel, nullptr);

    h.step(4);
    EXPECT_EQ(requests_to(h, kHomeSearch), searches);
    h.step();
    EXPECT_EQ(requests_to(h, kHomeSearch), searches + 1); // the refresh, brought forward to 5 frames
    ASSERT_TRUE(h.answer(kHomeSearch, 200, Harness::fixture("city_search_brighton_limit1.json")));
    h.step();
    EXPECT_EQ(panel->geoid, "2654710");
    h.step(3);
    EXPECT_EQ(requests_to(h, kForecast), 0);
    h.step();
    EXPECT_EQ(requests_to(h, kForecast), 1);
    h.step(30);
    EXPECT_EQ(requests_to(h, kForecast), 1);
    EXPECT_EQ(requests_to(h, "/data/2.5/forecast"), 1);
    EXPECT_EQ(requests_to(h, "/data/2.5/weather?"), weathers); // the slot keeps its weather

    // Waiting: no rows, and no figures made up for them.
    EXPECT_FALSE(panel->any_shown());
    EXPECT_EQ(panel->date_string, "Monday 15th June");

    ASSERT_TRUE(h.answer(kForecast, 200, Harness::fixture(forecast_test::kForecastFixture)));
    h.step();
    // Steps 0 .. 6 of the recorded answer (kelvin − 273, rounded; codes 800, 500, 501, 300),
    // the wind in the default mph.
    EXPECT_EQ(hourly_row(*panel, 0), (Row{"8°", "0%", "3mph", "40%", "LOW"}));
    EXPECT_EQ(hourly_row(*panel, 1), (Row{"12°", "0%", "7mph", "51%", "LOW"}));
    EXPECT_EQ(hourly_row(*panel, 4), (Row{"8°", "60%", "19mph", "84%", "MED"}));
    EXPECT_EQ(hourly_row(*panel, 5), (Row{"4°", "80%", "22mph", "95%", "MED"}));
    EXPECT_EQ(hourly_row(*panel, 6), (Row{"2°", "60%", "26mph", "46%", "MED"}));
    EXPECT_EQ(panel->icon(0), "icon_clear_cold"); // 12:00, a day row
    EXPECT_EQ(panel->icon(1), "icon_clear_warm");
    EXPECT_EQ(panel->icon(3), "icon_windy");
    EXPECT_EQ(panel->icon(6), "icon_windy");
}

// A row whose step falls in the night hours (18:00 to 05:00 at the place) is a night row:
// a clear or mildly rainy icon turns to the night's, on a dark circle. The recorded answer
// starts at 12:00 UTC, and Brighton keeps UTC in December: steps 2 .. 5 (18:00 .. 03:00).
TEST(ForecastHourly, RowsWhoseStepsFallAtNightShowTheNightIconOnADarkCircle)
{
    for (const int hour : {12, 22}) {
        SCOPED_TRACE(hour);
        Harness h(forecast_test::home_at(hour));
        settle_home(h);
        tap_tab(h, Tab::hourly);
        hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
        h.step(70);
        const auto* panel = h.rt().first<TabHourlyController>();
        ASSERT_NE(panel, nullptr);
        DisplayList list(h.rt().width(), h.rt().height());
        h.rt().draw(list);
        const Palette& pal = h.state().pal;
        for (int i = 0; i < TabHourlyController::kRows; ++i) {
            SCOPED_TRACE(i);
            const bool night_row = i >= 2 && i <= 5;
            EXPECT_EQ(panel->night_row[static_cast<std::size_t>(i)], night_row);
            // Column 1's left edge, and the row's middle: 150 below the panel's top, 120 a row.
            const double cx = panel->x + 15 + 105, cy = panel->y + 150 + 120 * i + 60;
            auto at = [](double a, double b) { return std::abs(a - b) < 1e-6; };
            const ShapeOp* circle = nullptr;
            const StretchedSpriteOp* icon = nullptr;
            for (const DrawOp& op : list.ops()) {
                if (const auto* s = std::get_if<ShapeOp>(&op);
                    s && s->shape == ShapeOp::Shape::circle && at(s->x1, cx) && at(s->y1, cy) && s->radius == 40)
                    circle = s;
                if (const auto* s = std::get_if<StretchedSpriteOp>(&op); s && at(s->x1, cx - 40) && at(s->y1, cy - 40))
                    icon = s;
            }
            ASSERT_NE(circle, nullptr);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(circle->color, night_row ? pal.col_base_dark : pal.col_base);
            if (night_row) {
                for (const char* day_icon : {"icon_clear_warm", "icon_clear_cold", "icon_rain_mild"})
                    EXPECT_NE(icon->name, day_icon);
            }
            EXPECT_EQ(icon->x2 - icon->x1, 80);
            EXPECT_EQ(icon->frame, 5);
        }
    }
}

// Each row is labelled with its own step's local time, in the panel's 12-hour style: the
// recorded steps from 12:00 UTC, in a city that keeps UTC and in one 5:30 ahead of it.
TEST(ForecastHourly, EachRowIsLabelledWithItsOwnStepsLocalTime)
{
    for (const int offset : {0, 19800}) {
        SCOPED_TRACE(offset);
        Harness h(forecast_test::home_at(14));
        settle_home(h);
        tap_tab(h, Tab::hourly);
        hand_over_and_answer(h, forecast_test::forecast_body(7, 0, offset));
        const auto* panel = h.rt().first<TabHourlyController>();
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> labels;
        for (int i = 0; i < TabHourlyController::kRows; ++i)
            labels.push_back(panel->am_pm[static_cast<std::size_t>(i)] + " " + panel->time[static_cast<std::size_t>(i)]);
        if (offset == 0)
            EXPECT_EQ(labels, (std::vector<std::string>{"PM 12", "PM 3", "PM 6", "PM 9", "AM 12", "AM 3", "AM 6"}));
        else
            EXPECT_EQ(labels,
                      (std::vector<std::string>{"PM 5:30", "PM 8:30", "PM 11:30", "AM 2:30", "AM 5:30", "AM 8:30", "AM 11:30"}));
        // And that is what the panel draws beside each row.
        const auto texts = test::drawn_texts(h.rt());
        EXPECT_TRUE(test::find_text(texts, panel->time[3]).has_value());
    }
}

TEST(ForecastHourly, AShortAnswerFillsItsRowsAndAFailedOneNone)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::hourly);
    auto* panel = h.rt().first<TabHourlyController>();
    ASSERT_NE(panel, nullptr);

    // An error answer leaves the panel waiting, with nothing invented.
    hand_over_and_answer(h, Harness::fixture("forecast_error_401.json"));
    EXPECT_FALSE(panel->any_shown());

    tap_tab(h, Tab::hourly); // a fresh lookup and forecast
    hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
    EXPECT_EQ(h.rt().count<TabHourlyController>(), 1);
    const Row row2 = hourly_row(*panel, 2), row6 = hourly_row(*panel, 6);

    tap_tab(h, Tab::hourly);
    hand_over_and_answer(h, forecast_body(3, 10)); // three steps, 10 K warmer
    EXPECT_EQ(panel->cell(0, 2), "18°");
    EXPECT_EQ(panel->cell(2, 2), "24°");
    EXPECT_EQ(hourly_row(*panel, 3)[0], "12°"); // row 3 and on: as they were
    EXPECT_EQ(hourly_row(*panel, 6), row6);
    EXPECT_NE(hourly_row(*panel, 2), row2);
}

TEST(ForecastDaily, RowsComeFromSteps3_11_19_27_35AndAreJudgedByTheDayRulesAtAnyHour)
{
    for (int hour : {12, 22}) {
        SCOPED_TRACE(hour);
        Harness h(forecast_test::home_at(hour));
        settle_home(h);
        tap_tab(h, Tab::daily);
        auto* panel = h.rt().first<TabDailyController>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->any_shown()); // no "Tricky Day" at 0° before a forecast came
        EXPECT_EQ(panel->date_string[0], "Monday 15th June");
        EXPECT_EQ(panel->date_string[4], "Friday 19th June");

        hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
        EXPECT_EQ(daily_row(*panel, 0), (Row{"12°", "0%", "15mph", "73%", "MED", "Normal Day"}));
        EXPECT_EQ(daily_row(*panel, 1), (Row{"13°", "0%", "21mph", "41%", "HIGH", "Normal Day"}));
        EXPECT_EQ(daily_row(*panel, 2), (Row{"14°", "0%", "26mph", "69%", "MED", "Tricky Day"}));  // snow
        EXPECT_EQ(daily_row(*panel, 3), (Row{"15°", "0%", "8mph", "97%", "MED", "Tricky Day"}));   // humid
        EXPECT_EQ(daily_row(*panel, 4), (Row{"16°", "80%", "13mph", "65%", "LOW", "Normal Day"}));
        EXPECT_EQ(panel->icon(2), "icon_snow");
        EXPECT_EQ(panel->icon(3), "icon_mist");
        EXPECT_EQ(panel->icon(0), "icon_windy"); // never a night icon
        EXPECT_EQ(panel->date_string[0], "Monday 15th June"); // not the forecast's own dates
    }
}

TEST(ForecastDaily, AShortOrFailedAnswerLeavesTheRowsWithoutAStepAsTheyWere)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::daily);
    auto* panel = h.rt().first<TabDailyController>();
    ASSERT_NE(panel, nullptr);
    hand_over_and_answer(h, Harness::fixture(forecast_test::kForecastFixture));
    const Row row3 = daily_row(*panel, 3), row4 = daily_row(*panel, 4);

    tap_tab(h, Tab::daily);
    hand_over_and_answer(h, forecast_body(20, 10)); // steps 0 .. 19, 10 K warmer
    EXPECT_EQ(daily_row(*panel, 0)[0], "22°");
    EXPECT_EQ(daily_row(*panel, 2)[0], "24°");
    EXPECT_EQ(daily_row(*panel, 3), row3);
    EXPECT_EQ(daily_row(*panel, 4), row4);

    tap_tab(h, Tab::daily);
    hand_over_and_answer(h, Harness::fixture("forecast_error_401.json"));
    EXPECT_EQ(daily_row(*panel, 0)[0], "22°");
    EXPECT_EQ(daily_row(*panel, 4), row4);
}

// The panel decodes only the answer to its own request.
TEST(ForecastDaily, AnAnswerToAnotherRequestLeavesTheRows)
{
    Harness h(forecast_test::home_at(12));
    settle_home(h);
    tap_tab(h, Tab::daily);
    auto* panel = h.rt().first<TabDailyController>();
    ASSERT_NE(panel, nullptr);
    answer_next_home_search(h);
    ASSERT_TRUE(h.step_until([&] { return requests_to(h, kForecast) == 1; }, 20));
    // The slot channel's city info, answered with a forecast body, is not the panel's.
    ASSERT_TRUE(h.answer("/api/cities/geonameid:2654710/", 200, Harness::fixture(forecast_test::kForecastFixture)));
    h.step();
    EXPECT_FALSE(panel->shown(0));
}

// --- the rules behind the texts ------------------------------------------------------------

TEST(ForecastText, HeaderDatesUseTheEnglishOrdinalSuffixes)
{
    const struct {
        int day;
        const char* shown;
    } cases[] = {
        {1, "Thursday 1st January"},     {2, "Friday 2nd January"},     {3, "Saturday 3rd January"},
        {4, "Sunday 4th January"},       {11, "Sunday 11th January"},   {12, "Monday 12th January"},
        {13, "Tuesday 13th January"},    {21, "Wednesday 21st January"}, {22, "Thursday 22nd January"},
        {23, "Friday 23rd January"},     {31, "Saturday 31st January"},
    };
    for (const auto& c : cases) EXPECT_EQ(forecast_date_string(DateTime{2026, 1, c.day, 9, 0, 0}), c.shown);
    EXPECT_EQ(forecast_date_string(DateTime{2026, 12, 23, 20, 0, 0}), "Wednesday 23rd December");
}

weather::weather_report step(double rain, double drizzle = 0, double pressure = 1013)
{
    weather::weather_report r;
    r.status = 1;
    r.temp = 290;
    r.pressure = pressure;
    r.humidity = 50;
    r.wind_speed = 3;
    r.clouds = 10;
    r.rain = rain;
    r.drizzle = drizzle;
    return r;
}

TEST(ForecastText, PrecipitationPercentage)
{
    const struct {
        double rain, drizzle;
        const char* shown;
    } cases[] = {
        {0.2, 0, "60%"}, {0.4, 0, "80%"}, {0.6, 0, "60%"}, {1, 0, "100%"},
        {0.2, 1, "50%"}, {1.0 / 3, 0, "33.33%"}, {0, 0, "0%"},
    };
    for (const auto& c : cases) {
        ForecastRow row;
        ASSERT_TRUE(forecast_row_fill(row, step(c.rain, c.drizzle)));
        EXPECT_EQ(precipitation_text(row), c.shown) << "rain " << c.rain << ", drizzle " << c.drizzle;
    }
}

TEST(ForecastText, PressureLabels)
{
    const struct {
        double hpa;
        const char* shown;
    } cases[] = {{999.9, "LOW"}, {1000, "MED"}, {1050, "MED"}, {1050.1, "HIGH"}};
    for (const auto& c : cases) {
        ForecastRow row;
        ASSERT_TRUE(forecast_row_fill(row, step(0, 0, c.hpa)));
        EXPECT_EQ(row.pressure, c.shown) << c.hpa;
    }
}

// A step without a "main" object, or a value a step lacks, keeps what the row showed.
TEST(ForecastText, AStepWithoutValuesInventsNothing)
{
    ForecastRow row;
    ASSERT_TRUE(forecast_row_fill(row, step(0.2, 0, 1020)));
    weather::weather_report empty;
    empty.status = 0;
    EXPECT_FALSE(forecast_row_fill(row, empty));
    weather::weather_report no_temp = step(0, 0, 990);
    no_temp.temp.reset();
    ASSERT_TRUE(forecast_row_fill(row, no_temp));
    EXPECT_EQ(temperature_text(row, "c"), "17°");
    EXPECT_EQ(row.pressure, "LOW");
}

} // namespace
} // namespace sky::app
