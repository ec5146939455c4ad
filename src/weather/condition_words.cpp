#include "weather/condition_words.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sky::weather {

namespace {

// The service's published list, in code order.
constexpr std::array<std::pair<int, const char*>, 55> kWords{{
    {200, "thunderstorm with light rain"},
    {201, "thunderstorm with rain"},
    {202, "thunderstorm with heavy rain"},
    {210, "light thunderstorm"},
    {211, "thunderstorm"},
    {212, "heavy thunderstorm"},
    {221, "ragged thunderstorm"},
    {230, "thunderstorm with light drizzle"},
    {231, "thunderstorm with drizzle"},
    {232, "thunderstorm with heavy drizzle"},
    {300, "light intensity drizzle"},
    {301, "drizzle"},
    {302, "heavy intensity drizzle"},
    {310, "light intensity drizzle rain"},
    {311, "drizzle rain"},
    {312, "heavy intensity drizzle rain"},
    {313, "shower rain and drizzle"},
    {314, "heavy shower rain and drizzle"},
    {321, "shower drizzle"},
    {500, "light rain"},
    {501, "moderate rain"},
    {502, "heavy intensity rain"},
    {503, "very heavy rain"},
    {504, "extreme rain"},
    {511, "freezing rain"},
    {520, "light intensity shower rain"},
    {521, "shower rain"},
    {522, "heavy intensity shower rain"},
    {531, "ragged shower rain"},
    {600, "light snow"},
    {601, "snow"},
    {602, "heavy snow"},
    {611, "sleet"},
    {612, "light shower sleet"},
    {613, "shower sleet"},
    {615, "light rain and snow"},
    {616, "rain and snow"},
    {620, "light shower snow"},
    {621, "shower snow"},
    {622, "heavy shower snow"},
    {701, "mist"},
    {711, "smoke"},
    {721, "haze"},
    {731, "sand/dust whirls"},
    {741, "fog"},
    {751, "sand"},
    {761, "dust"},
    {762, "volcanic ash"},
    {771, "squalls"},
    {781, "tornado"},
    {800, "clear sky"},
    {801, "few clouds"},
    {802, "scattered clouds"},
    {803, "broken clouds"},
    {804, "overcast clouds"},
}};

} // namespace

std::string condition_words(int code)
{
    const auto it =
        std::lower_bound(kWords.begin(), kWords.end(), code, [](const auto& entry, int c) { return entry.first < c; });
    return it != kWords.end() && it->first == code ? it->second : std::string();
}

} // namespace sky::weather
