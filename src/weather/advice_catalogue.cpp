/*
 * Picks one advice text for a kind of day, the weather and the hour. daytype_get_message gathers
 * the weather into advice_inputs, takes the table for the day type from cases_of and walks it from
 * the top; the first case whose test passes supplies the texts. The hour of the year modulo their
 * number selects one, so the advice changes from hour to hour but is the same for equal inputs.
 * compose then puts the rounded temperature in. Table order is therefore part of the logic, and
 * each table ends with a case that applies to everything.
 */
#include "weather/advice_catalogue.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

namespace sky::weather {
namespace {

// What the case tests can see. The caller's integer flags arrive here as bool, with any nonzero
// value counting as set.
struct advice_inputs {
    double T, H, W, P;
    bool R, Th, S, D;
};

using advice_test = bool (*)(const advice_inputs&);

// One case: the test that selects it and its texts in rotation order. "{T}" marks where
// the temperature goes.
struct advice_case {
    // A plain function pointer: the lambdas in the tables capture nothing, so they convert to it
    // and the tables can be constexpr.
    advice_test applies;
    // Must not be empty, because its size is the divisor that selects a text. It is just a view,
    // so the array behind it has to outlive the table.
    std::span<const std::string_view> texts;
};

// Closes each table, so the search for a case finds one whatever the weather; a row placed after
// it would never be reached.
constexpr auto always = [](const advice_inputs&) { return true; };

// ---- Good Day -------------------------------------------------------------------------

constexpr std::string_view good_day[] = {
    "It's a great day for a walk. Get out and stretch your legs!",
    "Don't miss the sunshine today. Try to get out for a stroll if you can.",
    "Try to get some fresh air and sunshine today if you can.",
    "It's a perfect day for a stroll or some light exercise.",
    "It's perfect weather for some light exercise, but remember to pace yourself.",
    "It's going to be {T} degrees today -- perfect for a walk or some light exercise.",
    "It's {T} degrees today, perfect for a stroll. Just remember to pace yourself.",
    "It's going to reach {T} degrees today -- perfect for relaxing in the garden or the park.",
    "It's going to reach {T} degrees today, so don't forget your sun cream!",
    "It's a beautiful day to relax in the garden or the park.",
    "It's {T} degrees outside -- perfect for stretching your legs in the fresh air.",
};

// One case with eleven texts, so the hour alone decides: hour 25 gives 25 % 11 = 3, the fourth
// text.
constexpr advice_case good_day_cases[] = {
    {always, good_day},
};

// ---- Normal Day -----------------------------------------------------------------------

constexpr std::string_view normal_rain[] = {
    "Rain ahead! If your joints feel stiff or achy, try some light exercise or a warm bath.",
    "Rain is on the way this morning. Soothe achy joints with some light exercise or a warm bath.",
    "Rain is on the way this afternoon. Soothe achy joints with some light exercise or a warm bath.",
};
// With a single text the remainder is 0 at any hour, so this advice does not rotate.
constexpr std::string_view normal_drizzle[] = {
    "It's nice weather for a stroll, but take your umbrella/sun cream/light jacket just in case.",
};
constexpr std::string_view normal_humid[] = {
    "It's going to be a humid day, so wear breathable clothes and stay hydrated.",
    "Humidity ahead! If your joints feel stiff, try some light exercise or a warm bath.",
    "It's humid this morning. Soothe achy joints with some light exercise or a warm bath.",
    "It's humid this afternoon. Soothe achy joints with some light exercise or a warm bath.",
};
// The third and fifth texts are the same, so that advice comes up in two hours out of six.
constexpr std::string_view normal_hot[] = {
    "It's going to be a hot day, so pop your cold pack in the fridge or freezer.",
    "It's going to be a hot day, so remember to stay hydrated.",
    "It's going to reach {T} degrees today. Stay cool with a cold pack and plenty of water.",
    "It's going to reach {T} degrees today. Soothe achy joints with a cold pack and drink lots of water.",
    "It's going to reach {T} degrees today. Stay cool with a cold pack and plenty of water.",
    "With {T} degrees on the way, soothe achy joints with a cold pack and keep lots of water to hand.",
};
constexpr std::string_view normal_cold[] = {
    "It's a little chilly today, so turn on the heating and wrap up warm.",
    "It's a cold day. A warm bath or some light exercise will keep pain and stiffness at bay.",
    "It's going to drop to {T} degrees today. Soothe achy joints with a heat pack and gentle exercise.",
};
constexpr std::string_view normal_otherwise[] = {
    "It's going to reach {T} degrees today. Stay cool with a cold pack and plenty of water.",
};

// The first match wins, so rain on a humid day at 25 degrees gives the rain texts. The last row is
// left with temperatures from 10 to 20 inclusive and humidity up to 50, without rain or drizzle.
constexpr advice_case normal_day_cases[] = {
    {[](const advice_inputs& a) { return a.R; }, normal_rain},
    {[](const advice_inputs& a) { return a.D; }, normal_drizzle},
    {[](const advice_inputs& a) { return a.H > 50; }, normal_humid},
    {[](const advice_inputs& a) { return a.T > 20; }, normal_hot},
    {[](const advice_inputs& a) { return a.T < 10; }, normal_cold},
    {always, normal_otherwise},
};

// ---- Tricky Day -----------------------------------------------------------------------

constexpr std::string_view tricky_icy[] = {
    "It's icy outside. Crank up the heating, put on your layers, and grab your hot water bottle!",
};
constexpr std::string_view tricky_storm[] = {
    "It's a stormy day. Support your joints with a warm bath or some gentle stretches.",
    "A storm is coming, so wrap up warm and keep your medication to hand.",
    "A storm is coming. Support your joints with some light exercise and a hot bath.",
    "A storm is coming. Keep your medication ready and take it with you if you have to go out.",
};
constexpr std::string_view tricky_rain[] = {
    "It's a rainy day. Relieve aches with a warm bath or some gentle stretching.",
    "Heavy rain today. Relieve aches with some light exercise or a warm bath.",
    "Heavy rain this morning. Relieve aches with some light exercise or a warm bath.",
    "Heavy rain this afternoon. Relieve aches with some light exercise or a warm bath.",
    "Heavy rain today, so keep your medication to hand.",
    "Heavy rain this morning, so keep your medication to hand.",
    "Heavy rain this afternoon, so keep your medication to hand.",
    "Heavy rain today. If you have to go out, remember to take your medication.",
    "Heavy rain this morning. If you have to go out, remember to take your medication.",
    "Heavy rain this afternoon. If you have to go out, remember to take your medication.",
};
constexpr std::string_view tricky_snow[] = {
    "It's snowing! Turn up the heating, put on your layers and grab a hot water bottle.",
    "It's snowing. If you have to go out, wrap up extra warm and watch out for ice.",
};
constexpr std::string_view tricky_windy[] = {
    "It's a windy day. Relieve aches with a warm bath or some gentle exercise.",
};
constexpr std::string_view tricky_blazing[] = {
    "The sun is blazing. Open the windows, drink lots of water, and avoid anything strenuous.",
};
constexpr std::string_view tricky_hot_humid[] = {
    "It's a hot, humid day. Wear light, breathable fabrics and stay hydrated.",
    "It's a hot, humid day. Drink plenty of water and avoid anything strenuous.",
    "It's hot and humid today, so turn on the dehumidifier and the fan.",
};
constexpr std::string_view tricky_pressure_high[] = {
    "The pressure is very high today. Support your joints with a warm bath or some gentle stretches.",
};
constexpr std::string_view tricky_pressure_low[] = {
    "The pressure is very low today. Support your joints with a warm bath or some gentle stretches.",
};
constexpr std::string_view tricky_chilly[] = {
    "It's a chilly day. Wrap up warm, grab a hot water bottle and turn up the heating.",
};

// Earlier rows narrow later ones. At 0 degrees with snow the icy text wins, so the snow texts need
// more than 1 degree. At 28 degrees and humidity 70 the blazing text wins, which leaves the hot
// and humid texts the range above 18 up to 25. The chilly text likewise covers temperatures above
// 1 up to 8.
constexpr advice_case tricky_day_cases[] = {
    {[](const advice_inputs& a) { return a.T <= 1; }, tricky_icy},
    {[](const advice_inputs& a) { return a.Th; }, tricky_storm},
    {[](const advice_inputs& a) { return a.R; }, tricky_rain},
    {[](const advice_inputs& a) { return a.S; }, tricky_snow},
    {[](const advice_inputs& a) { return a.W >= 10; }, tricky_windy},
    {[](const advice_inputs& a) { return a.T > 25; }, tricky_blazing},
    {[](const advice_inputs& a) { return a.T > 18 && a.H > 60; }, tricky_hot_humid},
    {[](const advice_inputs& a) { return a.P > 1150; }, tricky_pressure_high},
    {[](const advice_inputs& a) { return a.P < 950; }, tricky_pressure_low},
    {[](const advice_inputs& a) { return a.T <= 8; }, tricky_chilly},
    {always, tricky_pressure_low},
};

// ---- Normal Night (no weather tests) --------------------------------------------------

constexpr std::string_view normal_night[] = {
    "Rain is on the way tonight, so you might want to keep some earplugs handy.",
    "It's going to be a windy night, so you might want some earplugs.",
    "Rain is on the way tonight. Relax your joints and muscles with a warm bath and some stretches.",
    "It's going to be humid tonight, so wear light fabrics and keep the heating off.",
    "It's going to be humid tonight. Stretch before bed to help your muscles relax.",
    "It's going to be humid tonight, so switch on the dehumidifier an hour before bed. ",
    "It's going to get windy tonight, so close the window before bed.",
    "The temperature is going to drop to {T} degrees tonight so wrap up warm!",
    "The temperature is going to be {T} degrees tonight, so keep the room nice and cool.",
};

// Nine texts, so hours 8 and 17 both give the last one.
constexpr advice_case normal_night_cases[] = {
    {always, normal_night},
};

// The spans returned point at tables that live as long as the program, so callers may keep them.
// With no default label, compilers can warn when a new day type has no case.
std::span<const advice_case> cases_of(day_type type)
{
    switch (type) {
    case day_type::good_day: return good_day_cases;
    case day_type::normal_day: return normal_day_cases;
    case day_type::tricky_day: return tricky_day_cases;
    case day_type::normal_night: return normal_night_cases;
    }
    // Reached by a value that matches no enumerator; the normal day's table stands in, so the
    // result is never an empty list.
    return normal_day_cases;
}

// Whole degrees, halves away from zero; never "-0"; a value that is no number reads 0.
std::string whole_degrees(double T)
{
    double r = std::isfinite(T) ? std::round(T) : 0.0;
    // -0.3 rounds to -0.0, which compares equal to 0 and is replaced by plain 0; otherwise the
    // text would read "-0".
    if (r == 0) r = 0; // drops the sign of -0
    char buf[64];
    // Output beyond 63 characters is cut off, so even a huge value stays inside the buffer.
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string compose(std::string_view text, double T)
{
    std::string out(text);
    constexpr std::string_view mark = "{T}";
    if (const auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), whole_degrees(T));
    return out;
}

} // namespace

std::string daytype_get_message(day_type type, double T, double H, int R, int Th, int S, double W,
                                double P, int D, int hour_of_year)
{
    const advice_inputs in{T, H, W, P, R != 0, Th != 0, S != 0, D != 0};
    for (const auto& c : cases_of(type)) {
        if (!c.applies(in)) continue;
        // Made signed on purpose: with an unsigned size, a negative hour would be converted to a
        // huge positive number before the remainder is taken. With three texts, hour -1 gives -1,
        // then 2, the last text.
        const long k = static_cast<long>(c.texts.size());
        // Kept in range even for an hour before the start of the year.
        const long at = ((hour_of_year % k) + k) % k;
        return compose(c.texts[static_cast<std::size_t>(at)], T);
    }
    // Needed for a table in which no case applies; the present ones all end with a case that does.
    return {};
}

} // namespace sky::weather
