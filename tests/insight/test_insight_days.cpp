// Which days count for a symptom (its level 1..4 and the recorded weather), and which
// symptoms get a card.

#include "screens/insight/insight_days.h"

#include <gtest/gtest.h>

namespace sky::app::insight {
namespace {

storage::DiaryEntry day(std::array<int, 5> levels, bool weather, std::optional<double> change = std::nullopt)
{
    storage::DiaryEntry d;
    d.level = levels;
    if (weather) {
        d.weather.temperature = 10;
        d.weather.pressure = 1010;
        d.weather.humidity = 70;
        d.weather.wind_speed = 3;
        d.weather.clouds = 40;
        d.weather.condition = 803;
        d.weather.time = 1781524800;
    }
    d.weather.pressure_change_24h = change;
    return d;
}

TEST(InsightDays, ALevelOneToFourWithTheRecordedWeather)
{
    storage::Diary diary;
    diary.titles = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Unspecified"};
    diary.days = {day({2, 0, 1, 0, 0}, true, -6), day({3, 0, 0, 0, 0}, false), day({0, 0, 4, 0, 0}, true),
                  day({4, 0, 0, 0, 0}, true)};
    storage::DiaryEntry no_wind = day({1, 0, 0, 0, 0}, true);
    no_wind.weather.wind_speed.reset();
    diary.days.push_back(no_wind);

    const SymptomSample joint = symptom_sample(diary, 0);
    EXPECT_EQ(joint.title, "Joint Pain");
    EXPECT_EQ(joint.days, 2); // the first and the fourth day
    EXPECT_EQ(joint.factors[static_cast<int>(Factor::humidity)].levels, (std::vector<double>{2, 4}));
    EXPECT_EQ(joint.factors[static_cast<int>(Factor::pressure_change)].values, (std::vector<double>{-6}));
    EXPECT_EQ(symptom_sample(diary, 2).days, 2);
    EXPECT_EQ(symptom_sample(diary, 1).days, 0);
    EXPECT_EQ(symptom_sample(diary, 7).days, 0);
}

TEST(InsightDays, CardsForTitledSlotsTheFifthDefaultOnlyOnceUsed)
{
    storage::Diary diary;
    diary.titles = {"Joint Pain", "Undefined", "Headache", "Hayfever", "Unspecified"};
    diary.days = {day({1, 3, 0, 0, 0}, true)};
    EXPECT_EQ(tracked_slots(diary), (std::vector<int>{0, 2, 3}));
    diary.days.push_back(day({0, 0, 0, 0, 2}, false));
    EXPECT_EQ(tracked_slots(diary), (std::vector<int>{0, 2, 3, 4}));
}

} // namespace
} // namespace sky::app::insight
