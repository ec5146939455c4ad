#pragma once
// Shared by the forecast panels' tests: the home screen of a returning user with its tab
// row in place, taps where the tabs and the close button stand, the home place's search
// answered, and the recorded forecast.

#include "harness/harness.h"
#include "screens/forecast/main_tab_main.h"
#include "screens/forecast/tab_daily_controller.h"
#include "screens/forecast/tab_hourly_controller.h"
#include "screens/forecast/tab_overlay_background.h"
#include "test_home_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sky::app::forecast_test {

inline const char* kHomeSearch = "/api/cities/?search=Brighton%2C%20England%2C%20United%20Kingdom&limit=1";
inline const char* kForecast = "/data/2.5/forecast?id=2654710";
inline const char* kForecastFixture = "forecast_2654710.json";

enum class Tab { radar, hourly, daily };

// The middle of a tab's label: centred at a quarter, a half and three quarters of the
// width, its top at 0.045 h + 105 and some 37 px high.
inline void tap_tab(test::Harness& h, Tab t)
{
    const double w = h.rt().width();
    const double x = t == Tab::radar ? 0.25 * w : t == Tab::hourly ? 0.5 * w : 0.75 * w;
    h.tap(x, 0.045 * h.rt().height() + 105 + 18);
}

// The centre of the overlay's close button.
inline void tap_close(test::Harness& h) { h.tap(h.rt().width() - 45, 210); }

// A returning user's home screen, entered and settled: the tabs have arrived and been drawn.
inline void settle_home(test::Harness& h)
{
    home_test::enter_home(h);
    h.step(70);
}

inline test::HarnessOptions home_at(int hour) { return home_test::returning(home_test::kNormalDay, {2026, 6, 15, hour, 0, 0}); }

inline int requests_to(test::Harness& h, const std::string& url_part)
{
    int n = 0;
    for (const auto& r : h.http().requests())
        if (r.url.find(url_part) != std::string::npos) ++n;
    return n;
}

// The recorded forecast cut to its first `steps` steps, every temperature raised by
// `warmer` kelvin: a later, shorter answer that can be told apart from the first. The
// city's offset from UTC is `utc_offset` seconds.
inline std::string forecast_body(int steps, double warmer = 0, int utc_offset = 0)
{
    QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(test::Harness::fixture(kForecastFixture))).object();
    QJsonObject city = doc["city"].toObject();
    city["timezone"] = utc_offset;
    doc["city"] = city;
    QJsonArray list = doc["list"].toArray(), cut;
    for (int i = 0; i < steps && i < list.size(); ++i) {
        QJsonObject step = list[i].toObject();
        QJsonObject main = step["main"].toObject();
        main["temp"] = main["temp"].toDouble() + warmer;
        step["main"] = main;
        cut.append(step);
    }
    doc["list"] = cut;
    doc["cnt"] = static_cast<int>(cut.size());
    return QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString();
}

// The recorded forecast moved in time so that its first step falls at `first_step` (Unix
// seconds) and every later one 3 hours on, as an answer fetched around then would be.
inline std::string forecast_from(std::int64_t first_step, int utc_offset = 0)
{
    QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(test::Harness::fixture(kForecastFixture))).object();
    QJsonObject city = doc["city"].toObject();
    city["timezone"] = utc_offset;
    doc["city"] = city;
    QJsonArray list = doc["list"].toArray(), moved;
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject step = list[i].toObject();
        step["dt"] = static_cast<qint64>(first_step + 3 * 3600 * i);
        step.remove("dt_txt");
        moved.append(step);
    }
    doc["list"] = moved;
    return QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString();
}

// Runs frames until the home place's next search goes out, and answers it.
inline void answer_next_home_search(test::Harness& h, int max_frames = 100)
{
    const int before = requests_to(h, kHomeSearch);
    ASSERT_TRUE(h.step_until([&] { return requests_to(h, kHomeSearch) > before; }, max_frames));
    ASSERT_TRUE(h.answer(kHomeSearch, 200, test::Harness::fixture("city_search_brighton_limit1.json")));
}

// Hands the open panel the home place and answers its forecast request with a body.
inline void hand_over_and_answer(test::Harness& h, const std::string& body)
{
    answer_next_home_search(h);
    const int before = requests_to(h, kForecast);
    ASSERT_TRUE(h.step_until([&] { return requests_to(h, kForecast) > before; }, 20));
    ASSERT_TRUE(h.answer(kForecast, 200, body));
    h.step();
}

// Records every release that reaches its update, so a test can tell whether a release got
// through to the home screen's layer.
class ReleaseProbe final : public Widget {
public:
    explicit ReleaseProbe(std::vector<std::pair<double, double>>& log) : log_(log) {}
    void on_update() override
    {
        if (rt().input().released()) log_.emplace_back(rt().input().x(), rt().input().y());
    }

private:
    std::vector<std::pair<double, double>>& log_;
};

} // namespace sky::app::forecast_test
