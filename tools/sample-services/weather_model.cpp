/*
 * Computes weather on demand from hashes, keeping only a cache between calls. climate_temperature
 * gives a base from latitude, season and local hour, assignment decides which city gets which
 * showcase row in a slot, and at draws the other values from a Dice before finish derives rain,
 * snow, gusts and the rest. A city's draws form one sequence per slot, so adding or reordering a
 * draw changes those after it. Cities must be passed as references to the catalogue's own
 * elements, because time zones and showcases are found by position.
 */
#include "weather_model.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Scrambles 64 bits so that neighbouring inputs, such as consecutive slots, give unrelated
// results. The arithmetic is unsigned and wraps by design; without the first addition, 0 would map
// to 0 for good.
quint64 mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A stream of deterministic numbers for one (seed, slot, key).
class Dice {
public:
    // Hashes the three parts in turn, so equal parts repeat the same stream and a change in one of
    // them starts another.
    Dice(quint64 seed, qint64 slot, quint64 key)
        : state_(mix(mix(mix(seed) ^ static_cast<quint64>(slot)) ^ key)) {}
    quint64 next() { return state_ = mix(state_); }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to a fraction from
    // 0 up to but not including 1.
    double real(double lo, double hi) { return lo + (hi - lo) * ((next() >> 11) * 0x1.0p-53); }
    // Both ends are included, and hi must not be below lo: hi = lo - 1 would make the divisor
    // zero.
    int integer(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<quint64>(hi - lo + 1)); }

private:
    quint64 state_;
};

double round2(double v) { return std::round(v * 100) / 100; } // two decimals, as the service writes

// Weather that the app should see somewhere in every slot. Temperatures are the app's
// (kelvin minus 273) and stay clear of its thresholds.
struct Showcase {
    const char* name;
    std::vector<int> codes;
    // Used twice: assignment looks for cities whose base temperature lies in this range, and at
    // clamps the final temperature to it.
    double t_lo, t_hi;       // °C
    int h_lo, h_hi;          // humidity %
    int c_lo, c_hi;          // clouds %
    double w_lo, w_hi;       // wind m/s
    int p_lo, p_hi;          // hPa
};

// The row order is the order in which showcases are handed out, and the row index is what
// assignment stores.
const std::vector<Showcase>& showcases()
{
    // Each comment: the class and day type the app derives.
    static const std::vector<Showcase> table = {
        {"thunderstorm", {212}, 20, 30, 82, 94, 75, 100, 6, 9, 990, 1006},     // thunderstorm, Tricky
        {"snow", {602}, -8, -0.5, 85, 94, 90, 100, 3, 7, 1000, 1020},          // snow, Tricky
        {"mild rain", {501}, 11, 19, 80, 94, 70, 100, 3, 7, 992, 1008},        // mild rain, Tricky
        {"mild drizzle", {300}, 12, 20, 75, 90, 60, 90, 2, 6, 1000, 1015},     // mild rain, Normal
        {"mist", {701}, 5, 13, 85, 94, 40, 80, 0.5, 2.5, 1010, 1025},          // mist, Normal
        {"cold rain", {501}, 5.5, 8.5, 82, 94, 80, 100, 3, 7, 990, 1008},      // rain, Tricky
        {"cold drizzle", {300}, 5.5, 8.5, 75, 90, 70, 95, 2, 6, 1000, 1015},   // rain, Normal
        {"gale", {803}, 5, 18, 50, 80, 51, 84, 11, 16, 985, 1005},             // windy, Tricky
        {"breezy", {802}, 8, 20, 45, 75, 26, 45, 8.2, 9.6, 1005, 1020},        // windy, Normal
        {"overcast", {804}, 7, 20, 55, 85, 86, 100, 1, 5, 1005, 1022},         // cloudy, Normal
        {"good day", {800}, 16, 24, 6, 10, 0, 10, 1, 4, 1012, 1024},           // clear, Good
        {"heat", {800}, 27, 36, 15, 45, 0, 10, 1, 5, 1005, 1015},              // clear, Tricky
        {"frost", {800}, -6, 3, 50, 80, 0, 10, 1, 4, 1020, 1035},              // clear (cold), Tricky
        {"fair", {801}, 11, 22, 35, 70, 11, 25, 1, 4.5, 1010, 1025},           // clear, Normal
    };
    return table;
}

// Millimetres per three hours. Single codes are tested before their group, so 212 gets 4 to 10
// while 211 falls through to 1 to 4.
double rain_for(int code, Dice& d)
{
    if (code == 212) return d.real(4, 10);
    if (code / 100 == 2) return d.real(1, 4);
    if (code / 100 == 3) return d.real(0.2, 0.6);
    if (code == 500) return d.real(0.3, 1.2);
    if (code == 501) return d.real(1.5, 4);
    if (code / 100 == 5) return d.real(4, 9);
    return 0;
}

double snow_for(int code, Dice& d)
{
    if (code == 600) return d.real(0.3, 1);
    if (code == 601) return d.real(1, 3);
    if (code / 100 == 6) return d.real(3, 8);
    return 0;
}

// The ranges for 800 to 804 don't overlap, so the cloud cover agrees with the code; rain, snow and
// mist take the default.
int clouds_for(int code, Dice& d)
{
    switch (code) {
    case 800: return d.integer(0, 10);
    case 801: return d.integer(11, 25);
    case 802: return d.integer(26, 50);
    case 803: return d.integer(51, 84);
    case 804: return d.integer(85, 100);
    default: return d.integer(60, 100);
    }
}

// Ordinary weather, weighted by what is plausible at that temperature.
int ordinary_code(double t, Dice& d)
{
    struct W { int code; int weight; };
    static const std::vector<W> cold = {{800, 30}, {801, 8}, {803, 15}, {804, 20}, {600, 12},
                                        {601, 8}, {701, 5}, {300, 2}};
    static const std::vector<W> mild = {{800, 25}, {801, 10}, {802, 10}, {803, 8}, {804, 15},
                                        {500, 12}, {501, 8}, {300, 7}, {701, 5}};
    static const std::vector<W> warm = {{800, 35}, {801, 15}, {802, 10}, {803, 8}, {804, 5},
                                        {500, 10}, {501, 6}, {211, 5}, {300, 3}, {701, 3}};
    // The snow codes 600 and 601 are in the cold table alone, so ordinary snow needs 1 °C or less.
    const auto& table = t <= 1 ? cold : t < 15 ? mild : warm;
    int total = 0;
    for (const W& w : table) total += w.weight;
    // Walks the table, taking off each weight until the pick falls inside one. In the cold table a
    // pick of 40 becomes 10 after 800 and 2 after 801, which is below 15 and gives 803.
    int pick = d.integer(0, total - 1);
    for (const W& w : table) {
        if (pick < w.weight) return w.code;
        pick -= w.weight;
    }
    return 800;
}

// Fills in what follows from the values already drawn, so codes, temperature, humidity and wind
// speed must be set before the call. Only the first code counts, and codes must not be empty.
void finish(Conditions& c, Dice& d)
{
    const int code = c.codes.front();
    c.rain_mm = round2(rain_for(code, d));
    c.snow_mm = round2(snow_for(code, d));
    c.wind_deg = d.integer(0, 359);
    c.wind_gust = round2(c.wind_speed * d.real(1.3, 1.9));
    if (code == 701) c.visibility = d.integer(10, 30) * 100;
    else if (code / 100 == 6) c.visibility = d.integer(15, 50) * 100;
    else if (code / 100 == 2 || code / 100 == 5) c.visibility = d.integer(50, 90) * 100;
    else c.visibility = 10000;
    const bool wet = c.rain_mm > 0 || c.snow_mm > 0;
    c.pop = round2(wet ? d.real(0.4, 1) : d.real(0, 0.2));
    // Wind cools and, above 27 °C, humidity over 40 per cent warms: 5 °C with 5 m/s feels like 2
    // °C. The temperature itself is rounded last, so this works on the unrounded value.
    double feels = c.temp_c;
    if (c.temp_c < 10) feels -= 0.6 * c.wind_speed;
    else if (c.temp_c > 27) feels += std::max(0, c.humidity - 40) / 15.0;
    else feels -= 0.2 * c.wind_speed;
    c.feels_like_c = round2(feels);
    c.temp_c = round2(c.temp_c);
}

} // namespace

// Keeps a reference to the catalogue, which must outlive the model and stay unchanged, since
// zones_ has one entry per city in the same order.
WeatherModel::WeatherModel(const CityCatalogue& catalogue, quint64 seed)
    : catalogue_(catalogue), seed_(seed)
{
    for (const City& c : catalogue_.cities())
        zones_.emplace_back(c.timezone.toUtf8());
}

std::vector<QString> WeatherModel::scenario_names()
{
    std::vector<QString> names;
    for (const Showcase& s : showcases())
        names.emplace_back(QString::fromLatin1(s.name));
    return names;
}

// Pointer distance from the first city. A copy of a City would give a meaningless index.
size_t WeatherModel::index_of(const City& city) const
{
    const auto& all = catalogue_.cities();
    return static_cast<size_t>(&city - all.data());
}

int WeatherModel::utc_offset(const City& city, qint64 unix_seconds) const
{
    const QTimeZone& zone = zones_[index_of(city)];
    if (zone.isValid())
        return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(unix_seconds, QTimeZone::utc()));
    // Whole hours from the longitude, 15 degrees each: 100 degrees east gives 6.67, rounded to 7
    // hours or 25200 seconds.
    return static_cast<int>(std::lround(city.longitude / 15.0)) * 3600; // nautical time
}

std::pair<qint64, qint64> WeatherModel::sun_times(const City& city, qint64 unix_seconds) const
{
    constexpr double pi = std::numbers::pi;
    // The double remainder rounds down for times before 1970 too: -1 belongs to the day starting
    // at -86400.
    const qint64 day_start = unix_seconds - (unix_seconds % 86400 + 86400) % 86400;
    const int day_of_year = QDateTime::fromSecsSinceEpoch(day_start, QTimeZone::utc()).date().dayOfYear();
    // The sun's declination in radians, swinging between 23.44 degrees north and south over the
    // year.
    const double decl = 23.44 * pi / 180 * std::sin(2 * pi * (284 + day_of_year) / 365.0);
    const double lat = city.latitude * pi / 180;
    // Near the poles the product can leave the range acos accepts. Clamped to 1 it gives a day of
    // no length, with rise equal to set; clamped to -1 it gives 24 hours of sun.
    const double cos_w = std::clamp(-std::tan(lat) * std::tan(decl), -1.0, 1.0);
    const double half_day_h = std::acos(cos_w) * 180 / pi / 15; // hours from noon
    const double noon_utc_h = 12 - city.longitude / 15;
    const qint64 rise = day_start + std::llround((noon_utc_h - half_day_h) * 3600);
    const qint64 set = day_start + std::llround((noon_utc_h + half_day_h) * 3600);
    return {rise, set};
}

bool WeatherModel::is_daylight(const City& city, qint64 unix_seconds) const
{
    // Check the neighbouring days too: far from Greenwich a day's sun spans midnight UTC.
    for (qint64 shift : {-86400LL, 0LL, 86400LL}) {
        // At 150 degrees east with a twelve-hour day, noon is 02:00 UTC and the sun is up from
        // 20:00 the evening before until 08:00. A moment at 22:00 UTC therefore matches only the
        // window of the next day.
        const auto [rise, set] = sun_times(city, unix_seconds + shift);
        if (unix_seconds >= rise && unix_seconds < set)
            return true;
    }
    return false;
}

double WeatherModel::climate_temperature(const City& city, qint64 unix_seconds) const
{
    constexpr double pi = std::numbers::pi;
    const double lat = std::abs(city.latitude);
    // At latitude 50 the annual mean is 11 °C and the seasonal swing 8.5 either way, so 15:00 in
    // mid-July comes to about 23.5 °C.
    const double annual_mean = 28 - 0.0068 * lat * lat;
    const double half_range = 0.17 * lat;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(unix_seconds, QTimeZone::utc());
    double season = std::cos(2 * pi * (utc.date().dayOfYear() - 196) / 365.25); // +1 mid-July
    if (city.latitude < 0)
        season = -season;
    const double local_h = std::fmod((unix_seconds + utc_offset(city, unix_seconds)) / 3600.0, 24.0);
    const double daily = 4 * std::cos(2 * pi * (local_h - 15) / 24); // warmest at 15:00
    return annual_mean + half_range * season + daily;
}

// Works out a slot's showcases once and caches them. The result depends only on seed, slot and
// catalogue, so emptying the cache costs time but changes nothing. The returned reference lasts
// until a later call clears the map, and since the cache has no lock, calls must not overlap
// between threads.
const std::vector<int>& WeatherModel::assignment(qint64 slot) const
{
    auto found = assignments_.find(slot);
    if (found != assignments_.end())
        return found->second;
    if (assignments_.size() > 512)
        assignments_.clear();

    const auto& cities = catalogue_.cities();
    // The same moment at uses for its base, so a city is chosen by the temperature it will start
    // from.
    const qint64 middle = slot * k_slot_seconds + k_slot_seconds / 2;
    std::vector<double> base(cities.size());
    for (size_t i = 0; i < cities.size(); ++i)
        base[i] = climate_temperature(cities[i], middle);

    std::vector<int> given(cities.size(), -1);
    const auto& table = showcases();
    // Earlier rows choose first, and a city that has one is passed over afterwards, so it holds at
    // most one showcase per slot.
    for (size_t s = 0; s < table.size(); ++s) {
        const Showcase& sc = table[s];
        std::vector<size_t> fit;
        for (size_t i = 0; i < cities.size(); ++i)
            if (given[i] < 0 && base[i] >= sc.t_lo && base[i] <= sc.t_hi)
                fit.push_back(i);
        if (fit.empty()) {
            // Nobody's climate fits today: take one of the three nearest (a cold snap, a heat wave).
            std::vector<size_t> free;
            for (size_t i = 0; i < cities.size(); ++i)
                if (given[i] < 0) free.push_back(i);
            // Degrees outside the row's range: a base of 22 is 5 away from a range of 27 to 36.
            // The stable sort keeps ties in catalogue order, so the choice is repeatable.
            auto distance = [&](size_t i) {
                return std::max({0.0, sc.t_lo - base[i], base[i] - sc.t_hi});
            };
            std::stable_sort(free.begin(), free.end(),
                             [&](size_t a, size_t b) { return distance(a) < distance(b); });
            free.resize(std::min<size_t>(free.size(), 3));
            fit = free;
        }
        if (fit.empty())
            break; // fewer cities than showcases
        Dice d(seed_, slot, 0x5c0000 + s);
        given[fit[d.next() % fit.size()]] = static_cast<int>(s);
    }
    return assignments_.emplace(slot, std::move(given)).first->second;
}

Conditions WeatherModel::at(const City& city, qint64 unix_seconds) const
{
    // Rounds down for negative times as well: -1 to -10800 fall in slot -1 and -10801 in slot -2.
    // Plain division would merge the slots on both sides of zero.
    const qint64 slot = unix_seconds >= 0 ? unix_seconds / k_slot_seconds
                                          : -((-unix_seconds - 1) / k_slot_seconds) - 1;
    const qint64 middle = slot * k_slot_seconds + k_slot_seconds / 2;
    const double base = climate_temperature(city, middle);
    Dice d(seed_, slot, static_cast<quint64>(city.geonameid));
    const int showcase = assignment(slot)[index_of(city)];

    Conditions c;
    if (showcase >= 0) {
        const Showcase& sc = showcases()[static_cast<size_t>(showcase)];
        c.scenario = QString::fromLatin1(sc.name);
        c.codes = sc.codes;
        // The clamp is what makes a cold snap or heat wave: a base of 22 in a row of 27 to 36
        // comes out as 27.
        c.temp_c = std::clamp(base + d.real(-1.5, 1.5), sc.t_lo, sc.t_hi);
        c.humidity = d.integer(sc.h_lo, sc.h_hi);
        c.clouds = d.integer(sc.c_lo, sc.c_hi);
        c.wind_speed = round2(d.real(sc.w_lo, sc.w_hi));
        c.pressure = d.integer(sc.p_lo, sc.p_hi);
    } else {
        c.scenario = QStringLiteral("ordinary");
        c.temp_c = base + d.real(-1.5, 1.5);
        // The code is picked from the varied temperature, not the base, so it suits the
        // temperature reported.
        const int code = ordinary_code(c.temp_c, d);
        c.codes = {code};
        const bool wet = code < 800 && code != 701;
        c.humidity = wet ? d.integer(75, 94) : d.integer(35, 85);
        c.clouds = clouds_for(code, d);
        c.wind_speed = round2(d.real(0.5, 7.5));
        c.pressure = wet ? d.integer(988, 1010) : d.integer(1005, 1030);
    }
    finish(c, d);
    return c;
}
