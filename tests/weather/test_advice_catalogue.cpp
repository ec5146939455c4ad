/*
 * Checks which advice text is chosen for a day type, a set of weather values and an hour. A table
 * holds one representative input per case with the length of its cycle of texts, and the tests
 * reach it by loop or by name. They establish three things: the texts repeat with the hour, the
 * conditions of a day type are tried in a fixed order with exact bounds, and temperatures are
 * worded as rounded whole degrees. Every lookup goes through one small helper, so a row states
 * only the values that matter to it.
 */
#include "weather/advice_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace sky::weather {
namespace {

// The defaults meet none of the special conditions of a normal or tricky day, so a row that sets
// one field tests that field alone. Designated initialisers must follow the declaration order,
// which is why a row writes R before Th and P after W.
struct inputs {
    double T = 12, H = 40;
    int R = 0, Th = 0, S = 0;
    double W = 2, P = 1013;
    int D = 0;
};

// The values are passed by position and the numeric types convert into each other silently, so a
// swapped pair would still compile and only show up as wrong texts.
std::string message(day_type type, const inputs& in, int h)
{
    return daytype_get_message(type, in.T, in.H, in.R, in.Th, in.S, in.W, in.P, in.D, h);
}

// One set of inputs per case of the catalogue, with its number of texts and, where its
// first text is fixed wording, that text.
struct probe {
    // This is the key for probe_named and for the "normal hot" exception in the cycle test, so
    // renaming a row means changing those places too.
    const char* name;
    day_type type;
    inputs in;
    // This is the length of the cycle in hours, not the number of different texts: "normal hot"
    // has 6 hours but 5 texts.
    int k;
    // Null means that the wording at hour 0 is not pinned and only the cycle is checked.
    const char* first = nullptr;
};

// The "tricky pressure low" and "tricky otherwise" rows share their only text, so a comparison of
// texts cannot tell these two cases apart.
const probe probes[] = {
    {"good", day_type::good_day, {.T = 20, .H = 5}, 11, "It's a great day for a walk. Get out and stretch your legs!"},
    {"normal rain", day_type::normal_day, {.R = 1}, 3,
     "Rain ahead! If your joints feel stiff or achy, try some light exercise or a warm bath."},
    {"normal drizzle", day_type::normal_day, {.D = 1}, 1,
     "It's nice weather for a stroll, but take your umbrella/sun cream/light jacket just in case."},
    {"normal humid", day_type::normal_day, {.H = 60}, 4},
    {"normal hot", day_type::normal_day, {.T = 22}, 6},
    {"normal cold", day_type::normal_day, {.T = 7}, 3},
    {"normal otherwise", day_type::normal_day, {.T = 15}, 1,
     "It's going to reach 15 degrees today. Stay cool with a cold pack and plenty of water."},
    {"tricky icy", day_type::tricky_day, {.T = 0}, 1,
     "It's icy outside. Crank up the heating, put on your layers, and grab your hot water bottle!"},
    {"tricky storm", day_type::tricky_day, {.Th = 1}, 4},
    {"tricky rain", day_type::tricky_day, {.R = 1}, 10},
    {"tricky snow", day_type::tricky_day, {.T = 3, .S = 1}, 2},
    {"tricky windy", day_type::tricky_day, {.W = 12}, 1},
    {"tricky blazing", day_type::tricky_day, {.T = 26}, 1,
     "The sun is blazing. Open the windows, drink lots of water, and avoid anything strenuous."},
    {"tricky hot humid", day_type::tricky_day, {.T = 20, .H = 70}, 3},
    {"tricky pressure high", day_type::tricky_day, {.P = 1160}, 1,
     "The pressure is very high today. Support your joints with a warm bath or some gentle stretches."},
    {"tricky pressure low", day_type::tricky_day, {.P = 940}, 1,
     "The pressure is very low today. Support your joints with a warm bath or some gentle stretches."},
    {"tricky chilly", day_type::tricky_day, {.T = 6}, 1},
    {"tricky otherwise", day_type::tricky_day, {.H = 96}, 1,
     "The pressure is very low today. Support your joints with a warm bath or some gentle stretches."},
    {"night", day_type::normal_night, {}, 9},
};

// The result refers into the constant table and stays valid for the whole run. An unknown name
// throws, which gtest reports as a failure of the calling test instead of comparing against a
// wrong row.
const probe& probe_named(const std::string& name)
{
    for (const auto& p : probes) {
        if (p.name == name) return p;
    }
    throw std::invalid_argument(name);
}

// The hours from 0 to k - 1 give the reference texts, and later hours must match them.
TEST(AdviceCatalogue, EachCaseStartsAtHourZeroAndRepeatsEveryKHours)
{
    for (const auto& p : probes) {
        if (p.first) {
            EXPECT_EQ(message(p.type, p.in, 0), p.first) << p.name;
        }
        std::set<std::string> seen;
        for (int h = 0; h < p.k; ++h) {
            const auto text = message(p.type, p.in, h);
            EXPECT_FALSE(text.empty()) << p.name << " h " << h;
            seen.insert(text);
            // One, 7 and 797 whole cycles later the text must be the same. With k = 11 and h = 0
            // these are hours 11, 77 and 8767, so the cycle must hold over long spans and not just
            // for one wrap.
            for (int later : {h + p.k, h + 7 * p.k, h + 797 * p.k})
                EXPECT_EQ(message(p.type, p.in, later), text) << p.name << " h " << later;
        }
        // The hot day's third text comes round twice in its six.
        const std::size_t distinct = p.name == std::string("normal hot") ? 5 : p.k;
        // The set drops repeats, so a size below the expected number means that two hours of the
        // cycle share a text.
        EXPECT_EQ(seen.size(), distinct) << p.name;
    }
    // The count above shows only that one text repeats; this pins the repeat to hours 2 and 4.
    const auto& hot = probe_named("normal hot");
    EXPECT_EQ(message(hot.type, hot.in, 2), message(hot.type, hot.in, 4));
}

TEST(AdviceCatalogue, GoodDayTenthTextEveryElevenHours)
{
    const auto& good = probe_named("good");
    // Hour 10 is the last of the 11-hour cycle, as the hours count from 0.
    const auto tenth = message(good.type, good.in, 10);
    // The leading space makes the number stand alone, so a text with "120 degrees" would not pass.
    EXPECT_NE(tenth.find(" 20 degrees"), std::string::npos) << tenth;
    for (int h : {21, 32, 43}) EXPECT_EQ(message(good.type, good.in, h), tenth) << h;
    // These are the neighbours of hours 10 and 21, which shows that the text lasts a single hour.
    for (int h : {9, 11, 20, 22}) EXPECT_NE(message(good.type, good.in, h), tenth) << h;
}

// Many rows meet the conditions of several cases at once, so the one that wins shows the order.
// The first row is rainy, drizzly, humid and hot, and must come out as rain.
TEST(AdviceCatalogue, TestsOfEachDayTypeInOrderAtTheirBounds)
{
    // Pairs of rows sit on either side of a bound. Humidity 51 is humid but 50 is not, wind 10 is
    // windy but 9.9 is not, and pressure 1150.1 is very high but 1150 is not.
    const struct {
        day_type type;
        inputs in;
        const char* expected_case;
    } cases[] = {
        {day_type::normal_day, {.T = 30, .H = 80, .R = 1, .D = 1}, "normal rain"},
        {day_type::normal_day, {.T = 30, .H = 80, .D = 1}, "normal drizzle"},
        {day_type::normal_day, {.T = 3, .H = 99, .D = 1}, "normal drizzle"},
        {day_type::normal_day, {.T = 30, .H = 51}, "normal humid"},
        {day_type::normal_day, {.T = 30, .H = 50}, "normal hot"},
        {day_type::normal_day, {.T = 20.1}, "normal hot"},
        {day_type::normal_day, {.T = 9.9}, "normal cold"},
        {day_type::tricky_day, {.T = 1, .Th = 1}, "tricky icy"},
        {day_type::tricky_day, {.T = 1.1, .R = 1, .Th = 1, .S = 1, .W = 12}, "tricky storm"},
        {day_type::tricky_day, {.T = 30, .R = 1, .S = 1, .W = 12}, "tricky rain"},
        {day_type::tricky_day, {.T = 30, .S = 1, .W = 12}, "tricky snow"},
        {day_type::tricky_day, {.T = 30, .W = 10}, "tricky windy"},
        {day_type::tricky_day, {.T = 25.1, .H = 99, .W = 9.9}, "tricky blazing"},
        {day_type::tricky_day, {.T = 30, .H = 70}, "tricky blazing"},
        {day_type::tricky_day, {.T = 18.1, .H = 60.1, .P = 1200}, "tricky hot humid"},
        {day_type::tricky_day, {.T = 18, .H = 61, .P = 1150.1}, "tricky pressure high"},
        {day_type::tricky_day, {.T = 18.1, .H = 60, .P = 1150}, "tricky otherwise"},
        {day_type::tricky_day, {.T = 8, .P = 949.9}, "tricky pressure low"},
        {day_type::tricky_day, {.T = 8, .P = 950}, "tricky chilly"},
        {day_type::tricky_day, {.T = 8.1, .H = 96}, "tricky otherwise"},
        {day_type::tricky_day, {.T = 9, .H = 95}, "tricky otherwise"},
        {day_type::tricky_day, {.T = 18, .H = 95}, "tricky otherwise"},
        {day_type::normal_night, {.T = 40, .H = 99, .R = 1, .Th = 1, .W = 30, .P = 900}, "night"},
    };
    for (const auto& c : cases) {
        const auto& p = probe_named(c.expected_case);
        // Hour 0 is used because the first texts of the cases listed here do not change with the
        // temperature: "normal hot" reads the same at 30 as at the probe's 22. The last case of a
        // normal day does name it, so it is checked by full wording below.
        EXPECT_EQ(message(c.type, c.in, 0), message(p.type, p.in, 0)) << c.expected_case << " T " << c.in.T;
    }
    // The last line of a normal day names the temperature.
    EXPECT_EQ(message(day_type::normal_day, {.T = 20, .H = 50}, 0),
              "It's going to reach 20 degrees today. Stay cool with a cold pack and plenty of water.");
    // Ten degrees is the lower edge, since 9.9 already counts as cold. This case has a single
    // text, so hour 3 gives the same one as hour 0.
    EXPECT_EQ(message(day_type::normal_day, {.T = 10}, 3),
              "It's going to reach 10 degrees today. Stay cool with a cold pack and plenty of water.");
}

// Halves round away from zero: 21.5 becomes 22, 0.5 becomes 1 and -3.5 becomes -4.  A value of
// -0.4 must read "0", without a minus sign.
TEST(AdviceCatalogue, FixedWordingWithTheTemperatureInWholeDegrees)
{
    const struct {
        day_type type;
        inputs in;
        int h;
        // The match is exact to the last character, including the space that ends the humid night
        // text.
        const char* expected;
    } cases[] = {
        {day_type::good_day, {.T = 21.6, .H = 5}, 5,
         "It's going to be 22 degrees today -- perfect for a walk or some light exercise."},
        {day_type::normal_day, {.T = 21.6}, 2,
         "It's going to reach 22 degrees today. Stay cool with a cold pack and plenty of water."},
        {day_type::normal_day, {.T = 21.6}, 4,
         "It's going to reach 22 degrees today. Stay cool with a cold pack and plenty of water."},
        {day_type::normal_day, {.T = -3.4}, 2,
         "It's going to drop to -3 degrees today. Soothe achy joints with a heat pack and gentle exercise."},
        {day_type::normal_night, {}, 5,
         "It's going to be humid tonight, so switch on the dehumidifier an hour before bed. "},
        {day_type::normal_night, {.T = 21.6}, 7, "The temperature is going to drop to 22 degrees tonight so wrap up warm!"},
        {day_type::normal_night, {.T = -3.4}, 7, "The temperature is going to drop to -3 degrees tonight so wrap up warm!"},
        {day_type::normal_night, {.T = 21.5}, 7, "The temperature is going to drop to 22 degrees tonight so wrap up warm!"},
        {day_type::normal_night, {.T = -3.5}, 7, "The temperature is going to drop to -4 degrees tonight so wrap up warm!"},
        {day_type::normal_night, {.T = -0.4}, 7, "The temperature is going to drop to 0 degrees tonight so wrap up warm!"},
        {day_type::normal_night, {.T = 0.5}, 7, "The temperature is going to drop to 1 degrees tonight so wrap up warm!"},
    };
    for (const auto& c : cases) EXPECT_EQ(message(c.type, c.in, c.h), c.expected) << c.in.T << " h " << c.h;
}

TEST(AdviceCatalogue, HourBeforeTheYearStaysInTheTable)
{
    const auto& rain = probe_named("tricky rain");
    // The remainder of a negative number is negative in C++, so -1 % 10 is -1 and would fall
    // before the table. The expected place is -1 + 10 = 9, the last of the ten rain texts.
    EXPECT_EQ(message(rain.type, rain.in, -1), message(rain.type, rain.in, 9));
}

} // namespace
} // namespace sky::weather
